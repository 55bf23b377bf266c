/*
 * Runs a helper's dealings with one request, using the repository's request store as the source of
 * what is shown. Loads and action answers go into the store, and showHeld copies the held version
 * into request_, rebuilds the card and emits the signals. Actions that answer with a request share
 * send, while a photo upload keeps its answer in uploaded_. The talk and track objects exist only
 * after attached has run, so setters that can be called earlier test talk_ first. Typed text is
 * kept per account and request.
 */
#include "ui/screens/helper/HelperRequestScreenModel.h"

#include <velmora/BuildConfig.h>

#include <QMap>

#include <algorithm>
#include <utility>

#include "api/ApiException.h"
#include "api/VelmoraApi.h"
#include "data/EventRefresh.h"
#include "data/Repo.h"
#include "model/TextRules.h"
#include "platform/ExternalLinks.h"
#include "platform/PlatformServices.h"
#include "strings/Strings.h"
#include "ui/components/UnsentText.h"
#include "ui/screens/helper/MeetCode.h"
#include "ui/screens/helper/TrackPoster.h"

namespace velmora::ui::screens {

namespace {

QString telegramPrefix() { return QString::fromUtf8(config::kTelegramPrefix); }

// A comment of blanks alone is sent as none. Only the sent copy is trimmed, and the field keeps
// what was typed.
std::optional<QString> commentToSend(const QString& comment) {
    QString trimmed = model::text::trim(comment);
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

// Whoever else sees the request (another helper, the requester through a link) sees no conversation.
model::RequestDto talkingAbout(model::RequestDto request) {
    request.chatAvailable = request.chatAvailable && request.isChosenHelper;
    return request;
}

// Where the comment and the code typed wait while they are not sent.
const QString kComment = QStringLiteral("respond");
const QString kCode = QStringLiteral("confirm");

}  // namespace

HelperRequestScreenModel::HelperRequestScreenModel(QObject* parent)
    : ScreenModel(parent), review_(new components::ReviewForm(this)), refreshes_(scope(), [this] { return load(); }) {
    loadsOnEntry();
}

// Coroutines in the scope use this object, so they are cancelled first, while its members still
// exist. A model that was never attached has no watched_ and so does not touch the repository
// here.
HelperRequestScreenModel::~HelperRequestScreenModel() {
    scope().cancel();
    track_.reset();
    if (watched_)
        repo().requests().unwatch(*watched_);
}

// Before attachment only the id is stored, and attached does the rest with it. Afterwards a new id
// needs its own watch, track poster and typed text before the load starts.
void HelperRequestScreenModel::setRequestId(qint64 id) {
    if (id == id_)
        return;
    id_ = id;
    Q_EMIT requestIdChanged();
    if (!talk_)
        return;
    watch(id_);
    track_ = std::make_unique<TrackPoster>(repo().api(), id_);
    showTyped();
    reload();
}

// The new watch is taken before the old one is released, which leaves no gap between them.
// watched_ remembers the id that the destructor has to release.
void HelperRequestScreenModel::watch(qint64 id) {
    data::RequestStore& store = repo().requests();
    store.watch(id);
    if (watched_)
        store.unwatch(*watched_);
    watched_ = id;
}

// The talk and the track poster are built before any signal is connected or load started, because
// showHeld uses both without a null check.
void HelperRequestScreenModel::attached() {
    talk_ = std::make_unique<components::RequestTalkModel>(repo());
    track_ = std::make_unique<TrackPoster>(repo().api(), id_);
    Q_EMIT talkChanged();
    watch(id_);
    showTyped();
    connect(&repo().requests(), &data::RequestStore::requestChanged, this, &HelperRequestScreenModel::onRequestChanged);
    connect(&repo().requests(), &data::RequestStore::leftActive, this, &HelperRequestScreenModel::onLeftActive);
    connect(&repo().requests(), &data::RequestStore::unsettled, this, [this](qint64 id) {
        if (id == id_)
            refreshes_.ask();
    });
    connect(&repo(), &data::Repo::eventReceived, this, &HelperRequestScreenModel::onEvent);
    // The card's chips are built from the knowledge base, so the card is rebuilt before the signal
    // makes QML read it again.
    connect(&repo(), &data::Repo::knowledgeChanged, this, [this] {
        updateCard();
        Q_EMIT requestChanged();
    });
    connect(&repo(), &data::Repo::positionChanged, this, [this] {
        Q_EMIT mapStateChanged();
        updateTrack();
    });
    reload();
    // The latest event counts too, however old: it may name a change this screen has not seen.
    if (const std::optional<model::SseEventDto>& latest = repo().events(); latest && latest->requestId == id_)
        refreshes_.ask();
}

// While this is the user's active request, the repository reads it again on the events that call
// for it, and the answer reaches this screen through the store.
void HelperRequestScreenModel::onEvent(const model::SseEventDto& event) {
    // An event about another request is dropped, except one that starts the stream, which counts
    // whatever request it names.
    if (event.requestId != id_ && !data::startsStream(event.type))
        return;
    const std::optional<model::RequestDto>& active = repo().active();
    if (!(data::refreshFor(event.type).active && active && active->id == id_))
        refreshes_.ask();
}

// The trip ended elsewhere (the driver completed, the search ran out) or was taken from this helper:
// the repository's refresh no longer names it, so the screen learns how it went on by itself.
void HelperRequestScreenModel::onLeftActive(qint64 id) {
    if (id == id_ && request_ && !model::isClosed(request_->state))
        refreshes_.ask();
}

// Goes past refreshes_, so it does not wait behind a coalesced read.
void HelperRequestScreenModel::reload() {
    scope().launch([this] { return load(); });
}

QCoro::Task<> HelperRequestScreenModel::load() {
    try {
        // The id is copied into the call, so a change of id_ during the read does not alter which
        // request is fetched.
        QCoro::Task<model::RequestDto> card =
            repo().requests().read([api = &repo().api(), id = id_] { return api->helperCard(id); }, this);
        co_await std::move(card);
        // The store tells of a change only; a copy it already held is this load's answer all the same.
        showHeld();
        succeeded(Action::Load);
    } catch (const async::Cancelled&) {
        // Passed on so that the catch-all below does not show a cancelled load as a failed one.
        throw;
    } catch (...) {
        failLoad(std::current_exception());
    }
}

// The answer is not used here: the write puts it into the store, whose change signal leads to
// showHeld. An exception from the write leaves the body before `after` is reached and is left to
// run or runOnce.
void HelperRequestScreenModel::send(RequestCall call, const ScreenAction& action, bool once, Body after) {
    Body body = [this, call = std::move(call), after = std::move(after)]() -> QCoro::Task<> {
        QCoro::Task<model::RequestDto> written = repo().requests().write(call, this);
        co_await std::move(written);
        if (after)
            co_await after();
    };
    if (once)
        runOnce(action, std::move(body));
    else
        run(action, std::move(body));
}

void HelperRequestScreenModel::onRequestChanged(qint64 id) {
    if (id == id_)
        showHeld();
}

void HelperRequestScreenModel::showHeld() {
    const model::RequestDto* held = repo().requests().find(id_);
    // An equal copy is skipped only when the state is already Ready. After a failed load the same
    // copy may come back, and it must still get through to set Ready again.
    if (!held || (request_ == *held && loadState() == LoadState::Ready))
        return;
    // Worked out before request_ is overwritten. A different id counts as first too, and later
    // refreshes of the same request do not navigate again.
    const bool first = !request_ || request_->id != id_;
    request_ = *held;
    setLoadState(LoadState::Ready);
    talk_->setRequest(talkingAbout(*request_));
    // Must come before the question is checked, which reads card_.phase, and before the signals
    // that make QML read the card.
    updateCard();
    // The question belongs to the cancel-trip button, which only a trip not yet met shows.
    cancelTrip_->closeUnless(card_.phase == HelperPhase::Chosen && request_->state == model::RequestState::CHOSEN);
    Q_EMIT requestChanged();
    Q_EMIT photosChanged();
    Q_EMIT mapStateChanged();
    updateTrack();
    // The viewer's own request: its requester's view replaces this one.
    if (first && request_->isMine)
        nav().openRequest(id_, Navigation::Place::InPlace);
}

// Only a service failure carries a message; any other kind is reported with an empty one.
void HelperRequestScreenModel::failLoad(const std::exception_ptr& failure) {
    QString message;
    try {
        std::rethrow_exception(failure);
    } catch (const api::ApiException& e) {
        message = e.payload().message;
    } catch (...) {}
    setLoadFailed();
    fail(message, Action::Load);
}

// Called for a changed request and for a new position, since either alters what the poster is
// given. Without a request there is no role or state to pass on.
void HelperRequestScreenModel::updateTrack() {
    if (request_)
        track_->update({request_->isChosenHelper, request_->state, repo().position()});
}

// Knowledge can arrive before the first load, and the card is then the default one.
void HelperRequestScreenModel::updateCard() {
    card_ = request_ ? helperCard(*request_, repo().knowledge(), telegramPrefix()) : HelperCard{};
}

components::MapState HelperRequestScreenModel::mapState() const {
    components::MapState state;
    state.me = repo().position();
    if (request_)
        state.target = request_->point;
    return state;
}

// Sets the members directly, since setComment and editCode would write the restored text straight
// back to where it came from.
void HelperRequestScreenModel::showTyped() {
    review_->keepFor(repo().account(), id_);
    comment_ = components::unsent::text(repo().account(), kComment, id_);
    code_ = components::unsent::text(repo().account(), kCode, id_);
    Q_EMIT commentChanged();
    Q_EMIT codeChanged();
}

void HelperRequestScreenModel::setComment(const QString& comment) {
    if (comment == comment_)
        return;
    comment_ = comment;
    // Without a repository there is no account to keep the text under, so until then it lives in
    // comment_ alone.
    if (talk_)
        components::unsent::keepText(repo().account(), kComment, id_, comment_);
    Q_EMIT commentChanged();
}

// The id and comment are copied now, so later typing does not change the call. The inbox is
// refreshed only after the response is accepted, and a second tap during the first call is
// refused.
void HelperRequestScreenModel::respond() {
    api::VelmoraApi* api = &repo().api();
    // The local variable hides the accessor of the same name, hence the explicit this.
    data::Repo* repo = &this->repo();
    send([api, id = id_, comment = commentToSend(comment_)] { return api->respond(id, comment); }, Action::Respond,
         true, [repo]() -> QCoro::Task<> { co_await repo->refreshInbox(); });
}

void HelperRequestScreenModel::withdraw() {
    api::VelmoraApi* api = &repo().api();
    send([api, id = id_] { return api->withdraw(id); }, Action::Withdraw);
}

void HelperRequestScreenModel::call() {
    if (request_ && request_->contact && request_->contact->phone)
        repo().platform().dial(*request_->contact->phone);
}

void HelperRequestScreenModel::writeTelegram() {
    if (!request_ || !request_->contact || !request_->contact->telegram)
        return;
    // A name that gives no profile link opens nothing, matching the card's canWriteTelegram.
    if (auto url = platform::telegramProfileUrl(telegramPrefix(), *request_->contact->telegram))
        repo().platform().openUrl(*url);
}

void HelperRequestScreenModel::openRoute() {
    if (request_)
        repo().platform().openUrl(platform::routePlannerUrl(QString::fromUtf8(config::kRoutePlanner), request_->point));
}

void HelperRequestScreenModel::editCode(const QString& edited) {
    const QString code = meetCodeInput(edited);
    // Told also when unchanged, so the field shows the kept digits instead of the refused edit.
    code_ = code;
    if (talk_)
        components::unsent::keepText(repo().account(), kCode, id_, code_);
    Q_EMIT codeChanged();
}

bool HelperRequestScreenModel::canConfirm() const { return code_.size() == kMeetCodeLength; }

void HelperRequestScreenModel::confirmCode() {
    // Repeated here because QML can call this whatever canConfirm says.
    if (code_.size() != kMeetCodeLength)
        return;
    api::VelmoraApi* api = &repo().api();
    send([api, id = id_, code = code_] { return api->confirmCode(id, code); }, Action::Confirm);
}

// Giving up a trip is the same service call as withdrawing a response, so its progress and failure
// come under Action::Withdraw.
void HelperRequestScreenModel::cancelTrip() {
    cancelTrip_->dismiss();
    withdraw();
}

void HelperRequestScreenModel::addPhotoBefore() { addPhoto(model::PhotoKind::BEFORE); }
void HelperRequestScreenModel::addPhotoAfter() { addPhoto(model::PhotoKind::AFTER); }

// Nothing is reloaded after an upload: the next event naming the request shows what became of it.
// The upload's own answer says that it arrived.
void HelperRequestScreenModel::addPhoto(model::PhotoKind kind) {
    pickPhoto(Action::Photo, [this, kind](QByteArray jpeg) {
        api::VelmoraApi* api = &repo().api();
        run(Action::Photo, [this, api, id = id_, kind, bytes = std::move(jpeg)]() -> QCoro::Task<> {
            QCoro::Task<model::PhotoDto> upload = api->uploadPhoto(id, kind, bytes, QStringLiteral("photo.jpg"));
            // Appended only once the service has answered, so a failed upload is not counted.
            uploaded_.append(co_await std::move(upload));
            Q_EMIT photosChanged();
        });
    });
}

QString HelperRequestScreenModel::photosLine() const {
    // Keyed by id so that a photo both uploaded here and listed in the request counts once. With
    // uploads 5 (before) and 6 (after) and a request listing 5 and a REQUEST photo 4, the map
    // holds 5 and 6, giving one before and one after.
    QMap<qint64, model::PhotoKind> arrived;
    for (const model::PhotoDto& photo : uploaded_ + (request_ ? request_->photos : QList<model::PhotoDto>{})) {
        if (photo.kind != model::PhotoKind::REQUEST)
            arrived.insert(photo.id, photo.kind);
    }
    if (arrived.isEmpty())
        return {};
    // Iterating a QMap yields its values, so this compares kinds rather than ids.
    const auto count = [&](model::PhotoKind kind) { return int(std::count(arrived.begin(), arrived.end(), kind)); };
    return Strings::format(QStringLiteral("helper.photosArrived"), count(model::PhotoKind::BEFORE),
                           count(model::PhotoKind::AFTER));
}

void HelperRequestScreenModel::complete(Completion::Result result) {
    api::VelmoraApi* api = &repo().api();
    send([api, id = id_, result = wireName(result)] { return api->complete(id, result, std::nullopt); },
         Action::Complete);
}

void HelperRequestScreenModel::review(int score, const QVariant& text) {
    api::VelmoraApi* api = &repo().api();
    // A null value sends no comment, whereas an empty string is still sent as one.
    std::optional<QString> comment = text.isNull() ? std::nullopt : std::optional(text.toString());
    // The form is told only after the service has accepted the review, so a failed call does not
    // mark it as sent.
    send([api, id = id_, score, comment] { return api->review(id, score, comment); }, Action::Review, true,
         [form = review_]() -> QCoro::Task<> {
             form->sent();
             co_return;
         });
}

}  // namespace velmora::ui::screens
