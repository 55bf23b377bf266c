#pragma once

#include "async/Coalesced.h"
#include "async/LatestWins.h"
#include "data/DecimalId.h"
#include "model/Model.h"
#include "ui/components/MapState.h"
#include "ui/components/Question.h"
#include "ui/components/RequestTalkModel.h"
#include "ui/components/ReviewForm.h"
#include "ui/screens/Completion.h"
#include "ui/screens/ScreenModel.h"
#include "ui/screens/requester/ContactCard.h"
#include "ui/screens/requester/HelperWay.h"
#include "ui/screens/requester/ProRow.h"
#include "ui/screens/requester/RequestPhase.h"
#include "ui/screens/requester/ResponseRow.h"

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <tuple>

namespace velmora::ui::screens {

class AssistantSectionModel;
class CancelSectionModel;

// The requester's view of one of their requests, from publication to review. It shows the
// repository's copy of the request (data::RequestStore), where every answer the service gives about
// it lands by the store's freshness rule: the screen's own loads and writes, and the repository's
// refreshes of the active request, which keep this one current while it is under way.
//
// Where it departs from a view whose every call may overwrite the last:
// - an answer is applied by the store's rule, so a reload that read older state never hides a
//   write's answer, and overlapping loads never show an older request;
// - its own writes reload nothing: their answers are the whole request. The dialogue and the way
//   are asked again when someone else changes the request's state, wave or number of responses;
// - a failed first load shows its error and a retry instead of waiting for ever;
// - a request that leaves the repository's active set while shown open is loaded once more, so a
//   completion by the other side or an expiry reaches the screen; viewing a closed request leaves
//   the active one as it is;
// - the way is loaded one call at a time, a burst of points costing one in flight and one waiting;
// - a question closes with the block it asks about;
// - a review is not sent twice: its button waits while it is on its way. Everything else runs side
//   by side, and the error line stays until a newer failure replaces it.
class MyRequestScreenModel : public velmora::ui::screens::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    // Decimal text, as the route holds it: QML has no 64-bit integer, and a number rounds past 2^53.
    Q_PROPERTY(QString requestId READ requestIdText WRITE setRequestIdText NOTIFY requestIdChanged)
    Q_PROPERTY(QString state READ state NOTIFY changed)
    Q_PROPERTY(velmora::ui::screens::RequestPhase::Phase phase READ phase NOTIFY changed)
    // Ended one way or another (done, solved remotely, expired or cancelled).
    Q_PROPERTY(bool closed READ closed NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString stateLabel READ stateLabel NOTIFY changed)
    Q_PROPERTY(QColor stateColor READ stateColor NOTIFY changed)
    Q_PROPERTY(bool unverified READ unverified NOTIFY changed)
    Q_PROPERTY(double pointLat READ pointLat NOTIFY changed)
    Q_PROPERTY(double pointLon READ pointLon NOTIFY changed)
    Q_PROPERTY(velmora::ui::components::MapState mapState READ mapState NOTIFY changed)
    Q_PROPERTY(QString expiryLine READ expiryLine NOTIFY clockChanged)
    Q_PROPERTY(bool canExtend READ canExtend NOTIFY clockChanged)
    Q_PROPERTY(bool canCallPros READ canCallPros NOTIFY clockChanged)
    Q_PROPERTY(velmora::ui::screens::ContactCard contact READ contact NOTIFY changed)
    Q_PROPERTY(velmora::ui::components::Question* unchooseQuestion READ unchooseQuestion CONSTANT)
    Q_PROPERTY(velmora::ui::components::RequestTalkModel* talk READ talk NOTIFY talkChanged)
    // Keyed rows: a card stays while the list around it changes, and while its choice waits.
    Q_PROPERTY(velmora::ui::components::KeyedListModel* responses READ responseList CONSTANT)
    // The responses past those shown, as the button that shows more says it ("Ещё 480"); empty
    // when every one shows.
    Q_PROPERTY(QString moreResponses READ moreResponses NOTIFY changed)
    Q_PROPERTY(QString noResponsesText READ noResponsesText NOTIFY changed)
    Q_PROPERTY(QList<velmora::ui::screens::ProRow> pros READ pros NOTIFY changed)
    Q_PROPERTY(bool showNext READ showNext NOTIFY changed)
    Q_PROPERTY(QString closedLine READ closedLine NOTIFY changed)
    Q_PROPERTY(bool showReview READ showReview NOTIFY changed)
    Q_PROPERTY(velmora::ui::components::ReviewForm* reviewForm READ reviewForm CONSTANT)
    // Spelled as QML's list<string>: the QML checks take QStringList for another type.
    Q_PROPERTY(QList<QString> actionsNow READ actionsNow NOTIFY changed)
    Q_PROPERTY(velmora::ui::screens::AssistantSectionModel* assistant READ assistant CONSTANT)
    Q_PROPERTY(bool completedByMe READ completedByMe NOTIFY changed)
    Q_PROPERTY(velmora::ui::screens::CancelSectionModel* cancellation READ cancellation CONSTANT)
    // Whether the cancel block shows: its question closes once this turns false.
    Q_PROPERTY(bool cancellable READ cancellable NOTIFY changed)

public:
    // What the screen runs, as its buttons wait for them; a later success takes back its own failure.
    enum class Action {
        Load,
        Extend,
        CallPros,
        Choose,
        Unchoose,
        Ask,
        SolvedRemotely,
        Complete,
        Cancel,
        Share,
        Review
    };
    Q_ENUM(Action)

    struct Options {
        std::function<QDateTime()> now = &QDateTime::currentDateTimeUtc;
        int tickMs = 15000;  // the lifetime block's clock
        QString telegramPrefix = defaultTelegramPrefix();
    };

    explicit MyRequestScreenModel(QObject* parent = nullptr);
    ~MyRequestScreenModel() override;

    // Tests shorten the clock and fix the time; set before the repository.
    void setOptions(Options options);
    // The request's id never changes while the screen shows: a route to another request is another
    // screen.
    qint64 requestId() const { return id_; }
    void setRequestId(qint64 id);
    QString requestIdText() const { return QString::number(id_); }
    void setRequestIdText(const QString& id) { setRequestId(data::parseDecimalId(id).value_or(0)); }

    Q_INVOKABLE void extend();
    Q_INVOKABLE void callPros();
    Q_INVOKABLE void choose(qint64 responseId);
    Q_INVOKABLE void showMoreResponses();
    Q_INVOKABLE void unchoose();
    Q_INVOKABLE void callHelper();
    Q_INVOKABLE void openTelegram();
    Q_INVOKABLE void openVk();
    Q_INVOKABLE void dial(const QString& number);
    Q_INVOKABLE void openChecklists();
    Q_INVOKABLE void solvedRemotely();
    Q_INVOKABLE void complete(velmora::ui::screens::Completion::Result result);
    Q_INVOKABLE void share();
    Q_INVOKABLE void review(int score, const QVariant& comment);
    Q_INVOKABLE void backToMap();

    const std::optional<model::RequestDto>& request() const { return r_; }
    const QList<model::LatLon>& track() const { return way_.points(); }

    QString state() const;
    RequestPhase::Phase phase() const;
    bool closed() const;
    QString title() const;
    QString stateLabel() const;
    QColor stateColor() const;
    bool unverified() const { return r_ && r_->unverified; }
    double pointLat() const { return r_ ? r_->point.lat : 0; }
    double pointLon() const { return r_ ? r_->point.lon : 0; }
    components::MapState mapState() const;
    QString expiryLine() const;
    bool canExtend() const;
    bool canCallPros() const;
    const ContactCard& contact() const { return contact_; }
    components::Question* unchooseQuestion() const { return unchoose_; }
    components::RequestTalkModel* talk() const { return talk_; }
    QList<ResponseRow> responses() const;
    components::KeyedListModel* responseList() const { return responseList_; }
    QString moreResponses() const;
    QString noResponsesText() const;
    QList<ProRow> pros() const;
    bool showNext() const;
    QString closedLine() const;
    bool showReview() const;
    components::ReviewForm* reviewForm() const { return review_; }
    QStringList actionsNow() const;
    AssistantSectionModel* assistant() const { return assistant_; }
    bool completedByMe() const { return r_ && r_->completedByMe; }
    CancelSectionModel* cancellation() const { return cancellation_; }
    bool cancellable() const;

Q_SIGNALS:
    void requestIdChanged();
    void talkChanged();
    void changed();
    void clockChanged();

protected:
    // The screen's effects: the first load, the active-request trigger and the clock.
    void attached() override;
    void reload() override;

private:
    static QString defaultTelegramPrefix();

    // What someone else may change that calls for the dialogue and the way again.
    using Key = std::tuple<model::RequestState, qint32, qsizetype>;
    static std::optional<Key> keyOf(const std::optional<model::RequestDto>& request);

    void onRequestChanged(qint64 id, const QObject* origin);
    // Shows the store's copy of the request, unless it is the one shown already. `own`: the change is
    // this screen's own call's, which calls for nothing more.
    void showHeld(bool own);
    void onLeftActive(qint64 id);
    void onEvent(const model::SseEventDto& event);
    QCoro::Task<> load();
    // A load that events and the request's leaving the active set ask for, its failure on the error
    // line as the first load's.
    QCoro::Task<> loadAgain();
    // The dialogue, then the way when a helper is chosen.
    QCoro::Task<> loadExtras();
    void onWayPoint(const model::SseEventDto& event);
    QCoro::Task<> loadTrack();
    // Closes the questions whose blocks the request no longer shows.
    void closeGoneQuestions();
    void keepTyped();
    void tick();
    // Runs `action`, a call that writes the request, then `done`; a `once` action is refused while its
    // first call runs.
    void write(std::function<QCoro::Task<model::RequestDto>()> call, const ScreenAction& action, bool once = false,
               std::function<void()> done = {});
    void showChoosing();
    void showResponses();
    // The sections' calls, run as the screen's own actions.
    void ask(const QString& question);
    void cancel(const QString& reason);
    void openLink(const std::optional<QString>& url);

    qint64 id_ = 0;
    bool watching_ = false;
    Options options_;
    std::optional<model::RequestDto> r_;
    ContactCard contact_;  // built once per change: QML reads it once per property
    HelperWay way_;
    QDateTime now_;
    // A page of response cards at a time: each card is laid out whole, and a service may send thousands.
    static constexpr qsizetype kResponsesAPage = 20;
    qsizetype responsesShown_ = kResponsesAPage;
    QStringList choosing_;  // the responses whose choice is on its way
    bool redirected_ = false;
    // The dialogue's loads and the assistant's answers overlap; the last started is the one shown.
    async::LatestWins dialogOrder_;
    async::Coalesced reloads_;
    async::Coalesced extras_;
    async::Coalesced wayDownloads_;
    components::RequestTalkModel* talk_ = nullptr;  // made with the repository
    AssistantSectionModel* assistant_;
    CancelSectionModel* cancellation_;
    components::Question* unchoose_ = new components::Question(this);
    components::ReviewForm* review_;
    ResponseRows* responseList_;
};

}  // namespace velmora::ui::screens
