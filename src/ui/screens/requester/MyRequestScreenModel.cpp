#include "ui/screens/requester/MyRequestScreenModel.h"

#include <velmora/BuildConfig.h>

#include "api/ApiException.h"
#include "api/VelmoraApi.h"
#include "data/EventRefresh.h"
#include "data/Repo.h"
#include "model/DbEnum.h"
#include "platform/ExternalLinks.h"
#include "platform/PlatformServices.h"
#include "strings/Strings.h"
#include "ui/components/RequestPresentation.h"
#include "ui/components/ShownText.h"
#include "ui/components/UnsentText.h"
#include "ui/screens/requester/AssistantSectionModel.h"
#include "ui/screens/requester/CancelSectionModel.h"
#include "ui/screens/requester/ContactLinks.h"
#include "ui/screens/requester/Lifetime.h"
#include "ui/screens/requester/RequestBlocks.h"

namespace velmora::ui::screens {

namespace {

bool is(const std::optional<model::RequestDto>& r, model::RequestState state) { return r && r->state == state; }

// Where the question typed for the assistant waits while it is not sent.
const QString kQuestion = QStringLiteral("ask");

}  // namespace

MyRequestScreenModel::MyRequestScreenModel(QObject* parent)
    : ScreenModel(parent),
      reloads_(scope(), [this] { return loadAgain(); }),
      extras_(scope(), [this] { return loadExtras(); }),
      wayDownloads_(scope(), [this] { return loadTrack(); }),
      assistant_(new AssistantSectionModel([this](const QString& question) { ask(question); }, this)),
      cancellation_(new CancelSectionModel([this](const QString& reason) { cancel(reason); }, this)),
      review_(new components::ReviewForm(this)),
      responseList_(new ResponseRows(this)) {
    loadsOnEntry();
    connect(this, &MyRequestScreenModel::changed, this, &MyRequestScreenModel::showResponses);
    connect(this, &ScreenModel::waitingChanged, this, &MyRequestScreenModel::showChoosing);
}

// The load's failure handler and the clock touch this model's members: they must stop first.
MyRequestScreenModel::~MyRequestScreenModel() {
    scope().cancel();
    if (watching_)
        repo().requests().unwatch(id_);
}

QString MyRequestScreenModel::defaultTelegramPrefix() { return QString::fromUtf8(config::kTelegramPrefix); }

void MyRequestScreenModel::setOptions(Options options) { options_ = std::move(options); }

void MyRequestScreenModel::setRequestId(qint64 id) {
    if (id == id_)
        return;
    id_ = id;
    Q_EMIT requestIdChanged();
}

void MyRequestScreenModel::attached() {
    now_ = options_.now();
    talk_ = new components::RequestTalkModel(repo(), options_.now, this);
    Q_EMIT talkChanged();
    keepTyped();
    repo().requests().watch(id_);
    watching_ = true;
    connect(&repo().requests(), &data::RequestStore::requestChanged, this, &MyRequestScreenModel::onRequestChanged);
    connect(&repo().requests(), &data::RequestStore::leftActive, this, &MyRequestScreenModel::onLeftActive);
    connect(&repo().requests(), &data::RequestStore::unsettled, this, [this](qint64 id) {
        if (id == id_)
            reload();
    });
    connect(&repo(), &data::Repo::eventReceived, this, &MyRequestScreenModel::onEvent);
    reload();
    tick();
}

// The question and the review being written wait for the user's return, however the screen is left.
void MyRequestScreenModel::keepTyped() {
    review_->keepFor(repo().account(), id_);
    assistant_->setQuestion(components::unsent::text(repo().account(), kQuestion, id_));
    connect(assistant_, &AssistantSectionModel::questionChanged, this,
            [this] { components::unsent::keepText(repo().account(), kQuestion, id_, assistant_->question()); });
}

std::optional<MyRequestScreenModel::Key> MyRequestScreenModel::keyOf(const std::optional<model::RequestDto>& r) {
    if (!r)
        return std::nullopt;
    return Key{r->state, r->wave, r->responses.size()};
}

void MyRequestScreenModel::onRequestChanged(qint64 id, const QObject* origin) {
    if (id == id_)
        showHeld(origin == this);
}

void MyRequestScreenModel::showHeld(bool own) {
    const model::RequestDto* held = repo().requests().find(id_);
    if (!held || (r_ == *held && loadState() == LoadState::Ready))
        return;
    const std::optional<Key> before = keyOf(r_);
    r_ = *held;
    contact_ = contactCard(*r_, options_.telegramPrefix);
    setLoadState(LoadState::Ready);
    talk_->setRequest(*r_);
    closeGoneQuestions();
    if (r_->state == model::RequestState::DRAFT && !std::exchange(redirected_, true))
        nav().openCreate(false, Navigation::Place::AboveMap);
    Q_EMIT changed();
    Q_EMIT clockChanged();
    if (!own && keyOf(r_) != before)
        extras_.ask();
}

void MyRequestScreenModel::closeGoneQuestions() {
    unchoose_->closeUnless(r_->state == model::RequestState::CHOSEN);
    cancellation_->question()->closeUnless(cancellable());
}

// A request that leaves the active set while shown open has closed elsewhere (the other side
// completed, the search ran out): without one more load the screen would wait on a state that is
// over.
void MyRequestScreenModel::onLeftActive(qint64 id) {
    if (id == id_ && r_ && !model::isClosed(r_->state))
        reloads_.ask();
}

// Back after a gap in the events, the request may read the same while a response was withdrawn or a
// track point came meanwhile; a closed request's copy is final. While this is the active request the
// repository reads it again itself. A new point of the helper's way changes nothing of the request,
// yet it moves the helper's marker: without a load of its own the map would show where the helper
// was when chosen.
void MyRequestScreenModel::onEvent(const model::SseEventDto& event) {
    if (data::startsStream(event.type) && r_ && !model::isClosed(r_->state)) {
        const std::optional<model::RequestDto>& active = repo().active();
        if (active && active->id == id_)
            extras_.ask();
        else
            reloads_.ask();
    } else if (event.type == u"track.point" && event.requestId == id_ && r_ && r_->chosen) {
        onWayPoint(event);
    }
}

void MyRequestScreenModel::reload() {
    run(Action::Load, [this]() -> QCoro::Task<> { co_await load(); });
}

QCoro::Task<> MyRequestScreenModel::load() {
    try {
        QCoro::Task<model::RequestDto> loading =
            repo().requests().read([api = &repo().api(), id = id_] { return api->request(id); }, this);
        co_await std::move(loading);
    } catch (const api::ApiException&) {
        setLoadFailed();
        throw;
    }
    // The store tells of a change only; a copy it already held (the helper's view read it on the way
    // here) is this load's answer all the same.
    showHeld(true);
    extras_.ask();
}

QCoro::Task<> MyRequestScreenModel::loadAgain() {
    try {
        co_await load();
        succeeded(Action::Load);
    } catch (const api::ApiException& e) {
        fail(e.payload().message, Action::Load);
    }
}

QCoro::Task<> MyRequestScreenModel::loadExtras() {
    const quint64 ticket = dialogOrder_.ticket();
    QList<model::AiMessage> dialog;
    try {
        dialog = co_await repo().api().aiDialog(id_);
    } catch (const api::ApiException&) {
        // The dialogue is an extra; without it the block shows no lines.
    }
    if (dialogOrder_.admit(ticket))
        assistant_->setDialog(std::move(dialog));
    if (r_ && r_->chosen)
        wayDownloads_.ask();
}

// The point an event names is the way's newest: only an event without one sends for the whole way.
void MyRequestScreenModel::onWayPoint(const model::SseEventDto& event) {
    if (!event.lat || !event.lon) {
        wayDownloads_.ask();
        return;
    }
    way_.arrived({*event.lat, *event.lon});
    Q_EMIT changed();
}

QCoro::Task<> MyRequestScreenModel::loadTrack() {
    way_.downloading();
    QList<model::LatLon> track;
    try {
        for (const model::TrackPoint& point : co_await repo().api().track(id_))
            track << model::LatLon{point.lat, point.lon};
    } catch (const api::ApiException&) {
        way_.failed();
        Q_EMIT changed();
        co_return;
    }
    way_.downloaded(std::move(track));
    Q_EMIT changed();
}

void MyRequestScreenModel::tick() {
    scope().launch([this]() -> QCoro::Task<> {
        for (;;) {
            now_ = options_.now();
            Q_EMIT clockChanged();
            co_await async::TaskScope::delay(options_.tickMs);
        }
    });
}

void MyRequestScreenModel::write(std::function<QCoro::Task<model::RequestDto>()> call, const ScreenAction& action,
                                 bool once, std::function<void()> done) {
    auto body = [this, call = std::move(call), done = std::move(done)]() -> QCoro::Task<> {
        QCoro::Task<model::RequestDto> written = repo().requests().write(call, this);
        co_await std::move(written);
        if (done)
            done();
    };
    if (once)
        runOnce(action, std::move(body));
    else
        run(action, std::move(body));
}

void MyRequestScreenModel::extend() {
    write([api = &repo().api(), id = id_] { return api->extendRequest(id); }, Action::Extend);
}

void MyRequestScreenModel::callPros() {
    write([api = &repo().api(), id = id_] { return api->callPros(id); }, Action::CallPros);
}

void MyRequestScreenModel::choose(qint64 responseId) {
    // Named by the response, so that only its own button waits.
    write([api = &repo().api(), id = id_, responseId] { return api->choose(id, responseId); },
          {Action::Choose, QString::number(responseId)});
}

void MyRequestScreenModel::unchoose() {
    unchoose_->dismiss();
    write([api = &repo().api(), id = id_] { return api->unchoose(id); }, Action::Unchoose);
}

void MyRequestScreenModel::callHelper() {
    if (r_ && r_->contact && r_->contact->phone)
        dial(*r_->contact->phone);
}

void MyRequestScreenModel::openTelegram() {
    if (r_ && r_->contact && r_->contact->telegram)
        openLink(platform::telegramProfileUrl(options_.telegramPrefix, *r_->contact->telegram));
}

void MyRequestScreenModel::openVk() {
    if (r_ && r_->contact && r_->contact->vk)
        openLink(vkLink(*r_->contact->vk));
}

void MyRequestScreenModel::openLink(const std::optional<QString>& url) {
    if (url)
        repo().platform().openUrl(*url);
}

void MyRequestScreenModel::dial(const QString& number) {
    // Only "+" and digits reach the dialler; a number with nothing of them is not dialled at all.
    if (const std::optional<QUrl> url = platform::dialUrl(number))
        repo().platform().dial(url->path());
}

void MyRequestScreenModel::openChecklists() { nav().open(Navigation::Screen::Checklists); }

void MyRequestScreenModel::ask(const QString& question) {
    run(Action::Ask, [this, question]() -> QCoro::Task<> {
        QCoro::Task<model::AnswerResult> answered = repo().requests().write(
            [api = &repo().api(), id = id_, question] { return api->answer(id, question); }, this);
        co_await std::move(answered);
        assistant_->setQuestion({});
        const quint64 ticket = dialogOrder_.ticket();
        QList<model::AiMessage> dialog = co_await repo().api().aiDialog(id_);
        if (dialogOrder_.admit(ticket))
            assistant_->setDialog(std::move(dialog));
    });
}

void MyRequestScreenModel::solvedRemotely() {
    write([api = &repo().api(), id = id_] { return api->solvedRemotely(id); }, Action::SolvedRemotely);
}

void MyRequestScreenModel::complete(Completion::Result result) {
    write(
        [api = &repo().api(), id = id_, result = wireName(result)] { return api->complete(id, result, std::nullopt); },
        Action::Complete);
}

void MyRequestScreenModel::cancel(const QString& reason) {
    write([api = &repo().api(), id = id_, reason] { return api->cancel(id, reason); }, Action::Cancel);
}

void MyRequestScreenModel::share() {
    const QString title = r_ && r_->aiCard.title ? *r_->aiCard.title : Strings::get(QStringLiteral("appName"));
    run(Action::Share, [this, title]() -> QCoro::Task<> {
        const model::ShareDto link = co_await repo().api().share(id_);
        repo().platform().share(link.url, title);
    });
}

void MyRequestScreenModel::review(int score, const QVariant& comment) {
    std::optional<QString> text = comment.isNull() ? std::nullopt : std::optional(comment.toString());
    write([api = &repo().api(), id = id_, score, text] { return api->review(id, score, text); }, Action::Review, true,
          [this] { review_->sent(); });
}

void MyRequestScreenModel::backToMap() { nav().backTo(Navigation::Screen::Map); }

QString MyRequestScreenModel::state() const { return r_ ? model::db(r_->state) : QString(); }

RequestPhase::Phase MyRequestScreenModel::phase() const {
    return requestPhase(r_ ? std::optional(r_->state) : std::nullopt);
}

QString MyRequestScreenModel::title() const {
    return r_ && r_->aiCard.title ? components::shown::line(*r_->aiCard.title)
                                  : Strings::get(QStringLiteral("my.title"));
}

QString MyRequestScreenModel::stateLabel() const { return r_ ? components::stateLabel(*r_) : QString(); }

QColor MyRequestScreenModel::stateColor() const { return r_ ? components::stateColor(r_->state) : QColor(); }

components::MapState MyRequestScreenModel::mapState() const {
    // Only the points drawn: a long way the map shared would be copied whole at its next point.
    return r_ ? requestMap(*r_, way_.drawn()) : components::MapState{};
}

QString MyRequestScreenModel::expiryLine() const {
    return is(r_, model::RequestState::OPEN) ? lifetime(*r_, now_).expiryLine.value_or(QString()) : QString();
}

bool MyRequestScreenModel::canExtend() const {
    if (!is(r_, model::RequestState::OPEN))
        return false;
    const Lifetime l = lifetime(*r_, now_);
    return l.expiryLine && l.canExtend;
}

bool MyRequestScreenModel::canCallPros() const {
    if (!is(r_, model::RequestState::OPEN))
        return false;
    const Lifetime l = lifetime(*r_, now_);
    return l.expiryLine && l.canCallPros;
}

QList<ResponseRow> MyRequestScreenModel::responses() const {
    if (!is(r_, model::RequestState::OPEN))
        return {};
    QList<ResponseRow> rows = pendingResponses(*r_, responsesShown_);
    for (ResponseRow& row : rows)
        row.choosing = choosing_.contains(row.id);
    return rows;
}

void MyRequestScreenModel::showChoosing() {
    QStringList now = waitingRows(Action::Choose);
    if (now == choosing_)
        return;
    choosing_ = std::move(now);
    showResponses();
}

void MyRequestScreenModel::showResponses() { responseList_->setRows(responses()); }

QString MyRequestScreenModel::moreResponses() const {
    const qsizetype hidden = is(r_, model::RequestState::OPEN) ? pendingCount(*r_) - responsesShown_ : 0;
    return hidden > 0 ? Strings::format(QStringLiteral("my.moreResponses"), hidden) : QString();
}

void MyRequestScreenModel::showMoreResponses() {
    responsesShown_ += kResponsesAPage;
    Q_EMIT changed();
}

QString MyRequestScreenModel::noResponsesText() const { return r_ ? screens::noResponsesText(*r_) : QString(); }

QList<ProRow> MyRequestScreenModel::pros() const { return r_ && r_->prosCalled ? proRows(*r_) : QList<ProRow>(); }

bool MyRequestScreenModel::showNext() const { return r_ && showsNextSteps(*r_); }

bool MyRequestScreenModel::cancellable() const {
    return is(r_, model::RequestState::OPEN) || is(r_, model::RequestState::CHOSEN);
}

bool MyRequestScreenModel::closed() const { return r_ && model::isClosed(r_->state); }

QString MyRequestScreenModel::closedLine() const { return closed() ? screens::closedLine(*r_) : QString(); }

bool MyRequestScreenModel::showReview() const { return closed() && r_->chosen && !r_->myReviewGiven; }

QStringList MyRequestScreenModel::actionsNow() const {
    return r_ ? components::shown::paragraphs(r_->aiCard.actionsNow) : QStringList();
}

}  // namespace velmora::ui::screens
