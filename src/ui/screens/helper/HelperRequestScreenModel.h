#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

#include "async/Coalesced.h"
#include "data/DecimalId.h"
#include "model/RequestDto.h"
#include "model/SseEventDto.h"
#include "ui/components/MapState.h"
#include "ui/components/Question.h"
#include "ui/components/RequestTalkModel.h"
#include "ui/components/ReviewForm.h"
#include "ui/screens/Completion.h"
#include "ui/screens/ScreenModel.h"
#include "ui/screens/helper/HelperCard.h"

namespace velmora::ui::screens {

class TrackPoster;

// The helper's view of one request, from the response to the review. It shows the repository's copy
// of the request (data::RequestStore), loaded by id alone (a share link's token was read before the
// route opened), read again on every event that names it unless the repository's refresh of the
// active request brings it anyway, and replaced by the answer of each action by the store's
// freshness rule. The reads an event burst asks for are coalesced: one in flight, one waiting.
// Actions run side by side; only the response and the review, which create something, wait for
// their own first call. While the viewer is the chosen helper of an active request, each new known
// position is posted to the track. A requester who lands here on their own request (an old link, a
// route built before the request was known as theirs) is sent on to the requester's view instead of
// being offered a response to it. The cancel-trip question closes with its block.
class HelperRequestScreenModel : public velmora::ui::screens::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    // Decimal text, as the route holds it: QML has no 64-bit integer, and a number rounds past 2^53.
    Q_PROPERTY(QString requestId READ requestIdText WRITE setRequestIdText NOTIFY requestIdChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY requestChanged)
    Q_PROPERTY(velmora::ui::screens::HelperCard card READ card NOTIFY requestChanged)
    Q_PROPERTY(velmora::ui::components::MapState mapState READ mapState NOTIFY mapStateChanged)
    Q_PROPERTY(double centerLat READ centerLat NOTIFY requestChanged)
    Q_PROPERTY(double centerLon READ centerLon NOTIFY requestChanged)
    // The response's comment, kept for the helper's return to the request until the session ends.
    Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY commentChanged)
    Q_PROPERTY(velmora::ui::components::ReviewForm* reviewForm READ reviewForm CONSTANT)
    // The meet code as far as typed; like the comment, it waits for the helper's return to the request.
    Q_PROPERTY(QString code READ code NOTIFY codeChanged)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY codeChanged)
    Q_PROPERTY(velmora::ui::components::Question* cancelTripQuestion READ cancelTripQuestion CONSTANT)
    // How many photos before and after the help have reached the service; empty before the first.
    Q_PROPERTY(QString photosLine READ photosLine NOTIFY photosChanged)
    // The conversation with the driver; null until the model is attached, and only the chosen
    // helper's shows anything.
    Q_PROPERTY(velmora::ui::components::RequestTalkModel* talk READ talk NOTIFY talkChanged)

public:
    // What the screen runs, as its buttons wait for them; a later success takes back its own failure.
    enum class Action { Load, Respond, Withdraw, Confirm, Photo, Complete, Review };
    Q_ENUM(Action)

    explicit HelperRequestScreenModel(QObject* parent = nullptr);
    ~HelperRequestScreenModel() override;

    Q_INVOKABLE void respond();
    Q_INVOKABLE void withdraw();
    Q_INVOKABLE void call();
    Q_INVOKABLE void writeTelegram();
    Q_INVOKABLE void openRoute();
    Q_INVOKABLE void editCode(const QString& edited);
    Q_INVOKABLE void confirmCode();
    Q_INVOKABLE void cancelTrip();
    Q_INVOKABLE void addPhotoBefore();
    Q_INVOKABLE void addPhotoAfter();
    Q_INVOKABLE void complete(velmora::ui::screens::Completion::Result result);
    // `text` is the review's comment or null.
    Q_INVOKABLE void review(int score, const QVariant& text);

    qint64 requestId() const { return id_; }
    void setRequestId(qint64 id);
    QString requestIdText() const { return QString::number(id_); }
    void setRequestIdText(const QString& id) { setRequestId(data::parseDecimalId(id).value_or(0)); }
    const std::optional<model::RequestDto>& request() const { return request_; }
    bool loaded() const { return request_.has_value(); }
    const HelperCard& card() const { return card_; }
    components::MapState mapState() const;
    double centerLat() const { return request_ ? request_->point.lat : 0; }
    double centerLon() const { return request_ ? request_->point.lon : 0; }
    QString comment() const { return comment_; }
    void setComment(const QString& comment);
    components::ReviewForm* reviewForm() const { return review_; }
    QString code() const { return code_; }
    bool canConfirm() const;
    components::Question* cancelTripQuestion() const { return cancelTrip_; }
    QString photosLine() const;
    components::RequestTalkModel* talk() { return talk_.get(); }

Q_SIGNALS:
    void requestIdChanged();
    void requestChanged();
    void mapStateChanged();
    void commentChanged();
    void codeChanged();
    void talkChanged();
    void photosChanged();

protected:
    void attached() override;
    void reload() override;

private:
    using RequestCall = std::function<QCoro::Task<model::RequestDto>()>;

    void onEvent(const model::SseEventDto& event);
    void onRequestChanged(qint64 id);
    // Shows the store's copy of the request, unless it is the one shown already.
    void showHeld();
    void onLeftActive(qint64 id);
    // Reads the request into the store. Its failure is shown, and before the request was ever shown
    // it offers a retry.
    QCoro::Task<> load();
    // Runs `action`, a call that answers with the request, through `run`; a `once` action is refused
    // while its first call runs; `after` follows a success.
    void send(RequestCall call, const ScreenAction& action, bool once = false, Body after = {});
    void addPhoto(model::PhotoKind kind);
    void failLoad(const std::exception_ptr& failure);
    void updateCard();
    void updateTrack();
    void watch(qint64 id);
    // Shows what the helper left typed in this request's forms.
    void showTyped();

    qint64 id_ = 0;
    std::optional<qint64> watched_;
    std::optional<model::RequestDto> request_;
    HelperCard card_;  // built once per change: QML reads it once per property
    QString comment_;
    components::ReviewForm* review_;
    QString code_;
    components::Question* cancelTrip_ = new components::Question(this);
    // The photos this screen uploaded: the request held here learns of them only with its next reload.
    QList<model::PhotoDto> uploaded_;
    async::Coalesced refreshes_;
    std::unique_ptr<components::RequestTalkModel> talk_;
    std::unique_ptr<TrackPoster> track_;
};

}  // namespace velmora::ui::screens
