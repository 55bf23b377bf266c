#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

#include "model/Model.h"
#include "platform/PlatformServices.h"
#include "ui/components/FailureOption.h"
#include "ui/components/MapState.h"
#include "ui/screens/ScreenModel.h"
#include "ui/screens/requester/DraftCard.h"
#include "ui/screens/requester/VehicleChoice.h"

namespace velmora::ui::screens {

// Request creation: the driver describes the failure at a point, the service analyses it into a
// draft, and the draft is refined (failure type, answers, reward, photos) until it is published or
// cancelled. The draft lives in the repository's active request, so leaving for the point picker or
// the vehicles screen and coming back finds it again; the screen shows the request store's copy, so
// a draft the active request's refresh or an event changed is the one shown. What the driver typed
// is kept as well: a plain creation's description and the draft's answer and reward for the
// signed-in account, a creation from the chat's description in that creation's saved state.
class CreateScreenModel : public velmora::ui::screens::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    // What the screen's saveState() returned when it was last covered.
    Q_PROPERTY(QVariantMap savedState MEMBER savedState_)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool vehicleMissing READ vehicleMissing NOTIFY changed)
    Q_PROPERTY(bool fromChat READ fromChat WRITE setFromChat NOTIFY changed)
    Q_PROPERTY(bool hasPoint READ hasPoint NOTIFY changed)
    Q_PROPERTY(double pointLat READ pointLat NOTIFY changed)
    Q_PROPERTY(double pointLon READ pointLon NOTIFY changed)
    Q_PROPERTY(int pointKey READ pointKey NOTIFY changed)
    Q_PROPERTY(velmora::ui::components::MapState mapState READ mapState NOTIFY changed)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QList<velmora::ui::screens::VehicleChoice> vehicleChoices READ vehicleChoices NOTIFY changed)
    Q_PROPERTY(bool speechAvailable READ speechAvailable NOTIFY changed)
    Q_PROPERTY(bool listening READ listening NOTIFY changed)
    Q_PROPERTY(bool canAnalyze READ canAnalyze NOTIFY changed)
    // A task of the screen is under way: the analysis, publishing and answering wait for it.
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY changed)
    Q_PROPERTY(velmora::ui::screens::DraftCard card READ card NOTIFY changed)
    Q_PROPERTY(QVariant knowledge READ knowledgeValue NOTIFY changed)
    Q_PROPERTY(QList<velmora::ui::components::FailureOption> failureExtras READ failureExtras CONSTANT)
    Q_PROPERTY(QString answer READ answer WRITE setAnswer NOTIFY answerChanged)
    Q_PROPERTY(bool canAnswer READ canAnswer NOTIFY changed)
    Q_PROPERTY(QString reward READ reward WRITE setReward NOTIFY rewardChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString photoCount READ photoCount NOTIFY changed)

public:
    // What the screen runs, as its buttons wait for them; a later success takes back its own failure.
    enum class Action { PickFailure, Photo, Publish, CancelDraft };
    Q_ENUM(Action)

    explicit CreateScreenModel(QObject* parent = nullptr);
    ~CreateScreenModel() override;

    Q_INVOKABLE QVariantMap saveState() const;
    Q_INVOKABLE void selectVehicle(qint64 id);
    Q_INVOKABLE void toggleDictation();
    Q_INVOKABLE void analyze();
    Q_INVOKABLE void changePoint();
    Q_INVOKABLE void openVehicles();
    Q_INVOKABLE void pickFailure(const QString& code);
    Q_INVOKABLE void sendAnswer();
    Q_INVOKABLE void addPhoto();
    Q_INVOKABLE void publish();
    Q_INVOKABLE void cancelDraft();

    bool ready() const;
    bool vehicleMissing() const;
    bool fromChat() const { return fromChat_; }
    // Read when the repository is given; later changes are ignored.
    void setFromChat(bool fromChat);
    bool hasPoint() const { return point_.has_value(); }
    double pointLat() const { return point_ ? point_->lat : 0; }
    double pointLon() const { return point_ ? point_->lon : 0; }
    int pointKey() const { return pointKey_; }
    components::MapState mapState() const;
    QString text() const;
    void setText(const QString& typed);
    QList<VehicleChoice> vehicleChoices() const;
    bool speechAvailable() const;
    bool listening() const { return listening_; }
    bool canAnalyze() const;
    bool busy() const { return running() > 0; }

    bool hasDraft() const { return draft() != nullptr; }
    DraftCard card() const;
    // The reference base for the failure picker; null until it has arrived.
    QVariant knowledgeValue() const;
    // Offered beside the failure types: a failure the reference base does not name.
    static QList<components::FailureOption> failureExtras();
    QString answer() const { return answer_; }
    void setAnswer(const QString& answer);
    bool canAnswer() const;
    QString reward() const { return reward_; }
    void setReward(const QString& edited);
    QString hint() const { return hint_; }
    QString photoCount() const;

    // The store's copy of the draft; null before the analysis made one.
    const model::RequestDto* draft() const;
    std::optional<qint64> vehicleId() const { return vehicleId_; }

Q_SIGNALS:
    void changed();
    void textChanged();
    void answerChanged();
    void rewardChanged();

protected:
    void attached() override;

private:
    void takeKnowledge();
    void locateOnce();
    void takePicked();
    void movePoint(model::LatLon point);
    void setPoint(model::LatLon point);
    // Ends the pick numbered `pick`: the latest one gives the field back to the draft's own type.
    void endPick(quint64 pick);
    // Shows draft `id`, which the store holds for this screen from now on.
    void showDraft(qint64 id);
    void takeDescription();
    void loadChatDescription();
    void takeDraftFields();
    void keepDraftFields();
    QCoro::Task<> analysis(QString description, model::LatLon point);

    bool fromChat_ = false;
    bool knowledgeTaken_ = false;
    std::optional<qint64> draftId_;  // watched in the store
    std::optional<model::LatLon> point_;
    int pointKey_ = 0;
    std::optional<QString> picked_;  // the failure type picked last, while its call is on its way
    quint64 picks_ = 0;              // failure types picked so far
    QVariantMap savedState_;
    QString text_;
    bool chatGiven_ = false;  // `text_` is the chat's lines as the service gave them
    std::optional<qint64> vehicleId_;
    bool listening_ = false;
    platform::PlatformServices::Stop stopListen_;
    QString reward_;
    QString hint_;
    QString answer_;
    QList<model::PhotoDto> photos_;
};

}  // namespace velmora::ui::screens
