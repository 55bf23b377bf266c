#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

#include "async/TaskScope.h"
#include "model/Model.h"
#include "platform/PlatformServices.h"

namespace velmora::data {
class Repo;
}

namespace velmora::ui::screens {

// Request creation: the driver describes the failure at a point, the service analyses it into a
// draft, and the draft is refined (failure type, answers, reward, photos) until it is published or
// cancelled. The draft lives in the repository's active request, so leaving for the point picker or
// the vehicles screen and coming back finds it again; everything else starts afresh on entry.
class CreateScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("given by the screen host")
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool vehicleMissing READ vehicleMissing NOTIFY changed)
    Q_PROPERTY(bool fromChat READ fromChat CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool hasPoint READ hasPoint NOTIFY changed)
    Q_PROPERTY(double pointLat READ pointLat NOTIFY changed)
    Q_PROPERTY(double pointLon READ pointLon NOTIFY changed)
    Q_PROPERTY(int pointKey READ pointKey NOTIFY changed)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QVariantList vehicleChoices READ vehicleChoices NOTIFY changed)
    Q_PROPERTY(bool speechAvailable READ speechAvailable NOTIFY changed)
    Q_PROPERTY(bool listening READ listening NOTIFY changed)
    Q_PROPERTY(bool canAnalyze READ canAnalyze NOTIFY changed)
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY changed)
    Q_PROPERTY(QString draftTitle READ draftTitle NOTIFY changed)
    Q_PROPERTY(QString quotedDescription READ quotedDescription NOTIFY changed)
    Q_PROPERTY(bool offtopic READ offtopic NOTIFY changed)
    Q_PROPERTY(bool aiUnavailable READ aiUnavailable NOTIFY changed)
    Q_PROPERTY(QString failureCode READ failureCode NOTIFY changed)
    Q_PROPERTY(QString vehicleType READ vehicleType NOTIFY changed)
    Q_PROPERTY(QString urgency READ urgency NOTIFY changed)
    Q_PROPERTY(bool lowConfidence READ lowConfidence NOTIFY changed)
    Q_PROPERTY(QString equipmentNeededLine READ equipmentNeededLine NOTIFY changed)
    Q_PROPERTY(QString equipmentAltLine READ equipmentAltLine NOTIFY changed)
    Q_PROPERTY(QStringList actionsNow READ actionsNow NOTIFY changed)
    Q_PROPERTY(QStringList questionLines READ questionLines NOTIFY changed)
    Q_PROPERTY(QString answerPlaceholder READ answerPlaceholder NOTIFY changed)
    Q_PROPERTY(QString answer READ answer WRITE setAnswer NOTIFY answerChanged)
    Q_PROPERTY(bool canAnswer READ canAnswer NOTIFY changed)
    Q_PROPERTY(QString reward READ reward WRITE setReward NOTIFY rewardChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString photoCount READ photoCount NOTIFY changed)

public:
    CreateScreenModel(data::Repo& repo, bool fromChat, QObject* parent = nullptr);
    ~CreateScreenModel() override;

    // The screen's effects; the host calls it once the screen is shown.
    Q_INVOKABLE void start();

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
    bool busy() const { return running_ > 0; }
    QString error() const { return error_; }
    bool hasPoint() const { return point_.has_value(); }
    double pointLat() const { return point_ ? point_->lat : 0; }
    double pointLon() const { return point_ ? point_->lon : 0; }
    int pointKey() const { return pointKey_; }
    QString text() const { return text_; }
    void setText(const QString& text);
    QVariantList vehicleChoices() const;
    bool speechAvailable() const;
    bool listening() const { return listening_; }
    bool canAnalyze() const;

    bool hasDraft() const { return draft_.has_value(); }
    QString draftTitle() const;
    QString quotedDescription() const;
    bool offtopic() const;
    bool aiUnavailable() const;
    QString failureCode() const;
    QString vehicleType() const;
    QString urgency() const;
    bool lowConfidence() const;
    QString equipmentNeededLine() const;
    QString equipmentAltLine() const;
    QStringList actionsNow() const;
    QStringList questionLines() const;
    QString answerPlaceholder() const;
    QString answer() const { return answer_; }
    void setAnswer(const QString& answer);
    bool canAnswer() const;
    QString reward() const { return reward_; }
    void setReward(const QString& edited);
    QString hint() const { return hint_; }
    QString photoCount() const;

    const std::optional<model::RequestDto>& draft() const { return draft_; }
    std::optional<qint64> vehicleId() const { return vehicleId_; }

Q_SIGNALS:
    void changed();
    void textChanged();
    void answerChanged();
    void rewardChanged();
    // A new screen on top of this one.
    void navigateRequested(const QString& route);
    // The published request, with the home map beneath it.
    void publishedRequested(const QString& route);
    void backRequested();

private:
    void takeKnowledge();
    void locateOnce();
    void takePicked();
    void movePoint(model::LatLon point);
    void setPoint(model::LatLon point);
    void setDraft(model::RequestDto draft);
    void setError(QString error);
    void run(std::function<QCoro::Task<>()> body);
    void loadChatDescription();
    QCoro::Task<> analysis(QString description, model::LatLon point);

    data::Repo& repo_;
    bool fromChat_;
    bool started_ = false;
    bool knowledgeTaken_ = false;
    std::optional<model::RequestDto> draft_;
    std::optional<model::LatLon> point_;
    int pointKey_ = 0;
    QString text_;
    std::optional<qint64> vehicleId_;
    int running_ = 0;
    QString error_;
    bool listening_ = false;
    platform::PlatformServices::Stop stopListen_;
    QString reward_;
    QString hint_;
    QString answer_;
    QList<model::PhotoDto> photos_;
    async::TaskScope scope_;  // last: the screen's calls unwind while the rest is alive
};

}  // namespace velmora::ui::screens
