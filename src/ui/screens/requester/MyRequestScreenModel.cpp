#include "ui/screens/requester/MyRequestScreenModel.h"

#include "ui/screens/ActionNames.h"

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
#include "ui/screens/requester/AssistantSectionModel.h"
#include "ui/screens/requester/CancelSectionModel.h"
#include "ui/screens/requester/ContactLinks.h"
#include "ui/screens/requester/Lifetime.h"
#include "ui/screens/requester/RequestBlocks.h"

namespace velmora::ui::screens {

namespace {

bool is(const std::optional<model::RequestDto>& r, model::RequestState state) { return r && r->state == state; }

// The actions whose later success takes back their own failure's text.
const QString kExtend = QStringLiteral("extend");
const QString kCallPros = QStringLiteral("callPros");
const QString kChoose = QStringLiteral("choose");
const QString kUnchoose = QStringLiteral("unchoose");
const QString kAsk = QStringLiteral("ask");
const QString kSolved = QStringLiteral("solvedRemotely");
const QString kCancel = QStringLiteral("cancel");
const QString kShare = QStringLiteral("share");

}  // namespace

MyRequestScreenModel::MyRequestScreenModel(QObject* parent)
    : ScreenModel(parent),
      assistant_(new AssistantSectionModel([this](const QString& question) { ask(question); }, this)),
      cancellation_(new CancelSectionModel([this](const QString& reason) { cancel(reason); }, this)) {
    loadsOnEntry();
}

// The load's failure handler and the clock touch this model's members: they must stop first.
MyRequestScreenModel::~MyRequestScreenModel() { scope().cancel(); }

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
    // The first load is the id's own; the active request's key starts from what it is now, so a
    // request that is already active is not fetched twice on entry.
    lastKey_ = activeKey();
    connect(&repo(), &data::Repo::activeChanged, this, &MyRequestScreenModel::onActiveChanged);
    connect(&repo(), &data::Repo::eventReceived, this, &MyRequestScreenModel::onEvent);
    reload();
    tick();
}

MyRequestScreenModel::ActiveKey MyRequestScreenModel::activeKey() const {
    const std::optional<model::RequestDto>& a = repo().active();
    if (!a)
        return {};
    return {a->id, a->state, a->wave, a->responses.size()};
}

void MyRequestScreenModel::onActiveChanged() {
    const ActiveKey key = activeKey();
    if (key == lastKey_)
        return;
    const bool left = std::get<0>(lastKey_) == id_ && std::get<0>(key) != id_;
    lastKey_ = key;
    // A request that leaves the active set while shown open has closed elsewhere (the other side
    // completed, the search ran out): without one more load the screen would wait on a state that is
    // over.
    if (std::get<0>(key) == id_ || (left && r_ && !model::isClosed(r_->state)))
        reload();
}

// Back after a gap in the events, the active request's key may read the same while a response was
// withdrawn or a track point came meanwhile; a closed request's copy is final. A new point of the
// helper's way changes nothing the key follows either, yet it moves the helper's marker: without a
// load of its own the map would show where the helper was when chosen.
void MyRequestScreenModel::onEvent(const model::SseEventDto& event) {
    if (data::startsStream(event.type) && r_ && !model::isClosed(r_->state))
        reload();
    else if (event.type == u"track.point" && event.requestId == id_ && r_ && r_->chosen)
        run([this, call = order_.applied()]() -> QCoro::Task<> { co_await loadTrack(call); });
}

void MyRequestScreenModel::reload() {
    run(action::load, [this, call = order_.ticket()]() -> QCoro::Task<> { co_await load(call); });
}

QCoro::Task<> MyRequestScreenModel::load(quint64 call) {
    api::VelmoraApi& api = repo().api();
    std::optional<model::RequestDto> loaded;
    try {
        loaded = co_await api.request(id_);
    } catch (const api::ApiException&) {
        setLoadFailed();
        throw;
    }
    if (!apply(call, *loaded))
        co_return;
    repo().setActive(*loaded);
    QList<model::AiMessage> dialog;
    try {
        dialog = co_await api.aiDialog(id_);
    } catch (const api::ApiException&) {
        // The dialogue is an extra; without it the block shows no lines.
    }
    if (!order_.current(call))
        co_return;
    assistant_->setDialog(std::move(dialog));
    if (loaded->chosen)
        co_await loadTrack(call);
}

QCoro::Task<> MyRequestScreenModel::loadTrack(quint64 call) {
    const quint64 ticket = trackOrder_.ticket();
    QList<model::LatLon> track;
    try {
        for (const model::TrackPoint& point : co_await repo().api().track(id_))
            track << model::LatLon{point.lat, point.lon};
    } catch (const api::ApiException&) {
        track.clear();
    }
    if (!order_.current(call) || !trackOrder_.admit(ticket))
        co_return;
    track_ = std::move(track);
    Q_EMIT changed();
}

bool MyRequestScreenModel::apply(quint64 call, model::RequestDto request) {
    if (!order_.admit(call))
        return false;
    r_ = std::move(request);
    setLoadState(LoadState::Ready);
    talk_->setRequest(*r_);
    if (r_->state == model::RequestState::DRAFT && !std::exchange(redirected_, true))
        nav().openCreate(false, Navigation::Place::AboveMap);
    Q_EMIT changed();
    Q_EMIT clockChanged();
    return true;
}

void MyRequestScreenModel::store(quint64 call, model::RequestDto request) {
    if (apply(call, request))
        repo().setActive(std::move(request));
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

void MyRequestScreenModel::write(std::function<QCoro::Task<model::RequestDto>()> call, Then then, const QString& action,
                                 bool once) {
    const quint64 id = order_.ticket();
    auto body = [this, id, call = std::move(call), then]() -> QCoro::Task<> {
        QCoro::Task<model::RequestDto> sent = call();
        keep(id, co_await std::move(sent), then);
    };
    if (once)
        runOnce(action, std::move(body));
    else
        run(action, std::move(body));
}

void MyRequestScreenModel::keep(quint64 call, model::RequestDto request, Then then) {
    switch (then) {
        case Then::Share:
            store(call, std::move(request));
            break;
        case Then::Keep:
            apply(call, std::move(request));
            break;
        case Then::ClearActive:
            apply(call, std::move(request));
            repo().setActive(std::nullopt);
            break;
    }
}

void MyRequestScreenModel::setFlag(bool& flag, bool value) {
    flag = value;
    Q_EMIT changed();
}

void MyRequestScreenModel::extend() {
    write([api = &repo().api(), id = id_] { return api->extendRequest(id); }, Then::Share, kExtend);
}

void MyRequestScreenModel::callPros() {
    write([api = &repo().api(), id = id_] { return api->callPros(id); }, Then::Share, kCallPros);
}

void MyRequestScreenModel::choose(qint64 responseId) {
    write([api = &repo().api(), id = id_, responseId] { return api->choose(id, responseId); }, Then::Share, kChoose);
}

void MyRequestScreenModel::askUnchoose() { setFlag(confirmUnchoose_, true); }

void MyRequestScreenModel::dismissUnchoose() { setFlag(confirmUnchoose_, false); }

void MyRequestScreenModel::unchoose() {
    dismissUnchoose();
    write([api = &repo().api(), id = id_] { return api->unchoose(id); }, Then::Share, kUnchoose);
}

void MyRequestScreenModel::callHelper() {
    if (r_ && r_->contact && r_->contact->phone)
        dial(*r_->contact->phone);
}

void MyRequestScreenModel::openTelegram() {
    if (r_ && r_->contact && r_->contact->telegram)
        openLink(telegramLink(options_.telegramPrefix, *r_->contact->telegram));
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
    run(kAsk, [this, call = order_.ticket(), question]() -> QCoro::Task<> {
        model::AnswerResult result = co_await repo().api().answer(id_, question);
        assistant_->setQuestion({});
        apply(call, std::move(result.request));
        QList<model::AiMessage> dialog = co_await repo().api().aiDialog(id_);
        assistant_->setDialog(std::move(dialog));
    });
}

void MyRequestScreenModel::solvedRemotely() {
    write([api = &repo().api(), id = id_] { return api->solvedRemotely(id); }, Then::ClearActive, kSolved);
}

void MyRequestScreenModel::complete(const QString& outcome) {
    write([api = &repo().api(), id = id_, outcome] { return api->complete(id, outcome, std::nullopt); }, Then::Share,
          action::complete);
}

void MyRequestScreenModel::cancel(const QString& reason) {
    write([api = &repo().api(), id = id_, reason] { return api->cancel(id, reason); }, Then::ClearActive, kCancel);
}

void MyRequestScreenModel::share() {
    const QString title = r_ && r_->aiCard.title ? *r_->aiCard.title : Strings::get(QStringLiteral("appName"));
    run(kShare, [this, title]() -> QCoro::Task<> {
        const model::ShareDto link = co_await repo().api().share(id_);
        repo().platform().share(link.url, title);
    });
}

void MyRequestScreenModel::review(int score, const QVariant& comment) {
    std::optional<QString> text = comment.isNull() ? std::nullopt : std::optional(comment.toString());
    write([api = &repo().api(), id = id_, score, text] { return api->review(id, score, text); }, Then::Keep,
          action::review, true);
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
    return r_ ? requestMap(*r_, track_) : components::MapState{};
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

ContactCard MyRequestScreenModel::contact() const {
    return r_ ? contactCard(*r_, options_.telegramPrefix) : ContactCard{};
}

QList<ResponseRow> MyRequestScreenModel::responses() const {
    return is(r_, model::RequestState::OPEN) ? pendingResponses(*r_) : QList<ResponseRow>();
}

QString MyRequestScreenModel::noResponsesText() const { return r_ ? screens::noResponsesText(*r_) : QString(); }

QList<ProRow> MyRequestScreenModel::pros() const { return r_ && r_->prosCalled ? proRows(*r_) : QList<ProRow>(); }

bool MyRequestScreenModel::showNext() const { return r_ && showsNextSteps(*r_); }

bool MyRequestScreenModel::closed() const { return r_ && model::isClosed(r_->state); }

QString MyRequestScreenModel::closedLine() const { return closed() ? screens::closedLine(*r_) : QString(); }

bool MyRequestScreenModel::showReview() const { return closed() && r_->chosen && !r_->myReviewGiven; }

QStringList MyRequestScreenModel::actionsNow() const {
    return r_ ? components::shown::paragraphs(r_->aiCard.actionsNow) : QStringList();
}

}  // namespace velmora::ui::screens
