#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

#include "async/TaskScope.h"
#include "model/RequestDto.h"
#include "model/SseEventDto.h"
#include "ui/components/MapState.h"
#include "ui/components/RequestTalkModel.h"
#include "ui/screens/helper/HelperCard.h"
#include "ui/screens/helper/LatestWins.h"

namespace velmora::data {
class Repo;
}

namespace velmora::ui::screens {

class TrackPoster;

// The helper's view of one request, from the response to the review. It keeps its own copy of the
// request, loaded by id, reloaded on every event that names it and replaced by the answer of each
// action; an answer is applied only when it is newer than the last one applied. While the viewer
// is the chosen helper of an active request, each new known position is posted to the track.
class HelperRequestScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen")
    Q_PROPERTY(bool loaded READ loaded NOTIFY requestChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadFailedChanged)
    Q_PROPERTY(velmora::ui::screens::HelperCard card READ card NOTIFY requestChanged)
    Q_PROPERTY(velmora::ui::components::MapState mapState READ mapState NOTIFY mapStateChanged)
    Q_PROPERTY(double centerLat READ centerLat NOTIFY requestChanged)
    Q_PROPERTY(double centerLon READ centerLon NOTIFY requestChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY commentChanged)
    Q_PROPERTY(QString code READ code NOTIFY codeChanged)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY codeChanged)
    Q_PROPERTY(bool confirmWithdraw READ confirmWithdraw NOTIFY confirmWithdrawChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    Q_PROPERTY(velmora::ui::components::RequestTalkModel* talk READ talk CONSTANT)

public:
    HelperRequestScreenModel(data::Repo& repo, qint64 id, QObject* parent = nullptr);
    ~HelperRequestScreenModel() override;

    // Loads the request and starts following events and the position; the host calls it once the
    // screen is shown.
    Q_INVOKABLE void start();
    // After a failed first load: tries again.
    Q_INVOKABLE void retry();

    Q_INVOKABLE void respond();
    Q_INVOKABLE void withdraw();
    Q_INVOKABLE void call();
    Q_INVOKABLE void writeTelegram();
    Q_INVOKABLE void openRoute();
    Q_INVOKABLE void editCode(const QString& edited);
    Q_INVOKABLE void confirmCode();
    Q_INVOKABLE void askCancelTrip();
    Q_INVOKABLE void dismissCancelTrip();
    Q_INVOKABLE void cancelTrip();
    Q_INVOKABLE void addPhotoBefore();
    Q_INVOKABLE void addPhotoAfter();
    Q_INVOKABLE void complete(const QString& result);
    // `text` is the review's comment or null.
    Q_INVOKABLE void review(int score, const QVariant& text);

    const std::optional<model::RequestDto>& request() const { return request_; }
    bool loaded() const { return request_.has_value(); }
    bool loadFailed() const { return loadFailed_; }
    HelperCard card() const;
    components::MapState mapState() const;
    double centerLat() const { return request_ ? request_->point.lat : 0; }
    double centerLon() const { return request_ ? request_->point.lon : 0; }
    QString error() const { return error_; }
    QString comment() const { return comment_; }
    void setComment(const QString& comment);
    QString code() const { return code_; }
    bool canConfirm() const;
    bool confirmWithdraw() const { return confirmWithdraw_; }
    // A write that creates or changes the request is on its way: its buttons wait for the answer.
    bool sending() const { return sending_; }
    // The conversation with the driver; only the chosen helper has one.
    components::RequestTalkModel* talk() { return &talk_; }

Q_SIGNALS:
    void requestChanged();
    void loadFailedChanged();
    void mapStateChanged();
    void errorChanged();
    void commentChanged();
    void codeChanged();
    void confirmWithdrawChanged();
    void sendingChanged();

private:
    using RequestCall = std::function<QCoro::Task<model::RequestDto>()>;

    void reload();
    void onEvent(const model::SseEventDto& event);
    // Runs a call that answers with the request and shows its answer when it is the newest.
    void load(RequestCall call);
    // The same for a write: at most one at a time, and then `after` runs.
    void send(RequestCall call, std::function<QCoro::Task<>()> after = {});
    void runQuietly(std::function<QCoro::Task<>()> body);
    void addPhoto(model::PhotoKind kind);
    void apply(quint64 ticket, model::RequestDto request);
    void fail(const std::exception_ptr& failure);
    void updateTrack();
    void setSending(bool sending);

    data::Repo& repo_;
    qint64 id_;
    std::optional<model::RequestDto> request_;
    bool loadFailed_ = false;
    QString error_;
    QString comment_;
    QString code_;
    bool confirmWithdraw_ = false;
    bool sending_ = false;
    LatestWins order_;
    components::RequestTalkModel talk_;
    std::unique_ptr<TrackPoster> track_;
    async::TaskScope scope_;  // last: the screen's calls unwind while the rest is alive
};

}  // namespace velmora::ui::screens
