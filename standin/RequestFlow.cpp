/*
 * Moves a help request through its states by guarded commands and tells the users concerned. A
 * command checks the caller where it is given one, then state and input, and writes only after
 * that, so a refusal leaves the request as it was. Commands that take no user, such as publish and
 * choose, do not check ownership; it has to be settled before the call, which owned() does. Events
 * are snapshots taken by eventOf() and sent through notify(), so the request is changed first and
 * announced afterwards. Searches run out only when expireDue() or endSearches() is called.
 */
#include "standin/RequestFlow.h"

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <set>

#include "standin/ApiError.h"
#include "standin/Tokens.h"
#include "standin/Views.h"

namespace velmora::standin {
namespace {

void requireState(const Request& request, std::initializer_list<RequestState> allowed) {
    if (std::find(allowed.begin(), allowed.end(), request.state) == allowed.end()) {
        throw conflict("Заявка сейчас в состоянии «" + std::string(model::wireName(request.state)) +
                       "»: это действие недоступно");
    }
}

void requireOwner(const Request& request, const User& user) {
    if (request.ownerId != user.id)
        throw forbidden("Это действие доступно только автору заявки");
}

void requireChosenHelper(const Request& request, const User& user) {
    if (!isChosenHelper(request, user.id))
        throw forbidden("Это действие доступно только выбранному помощнику");
}

// Looks only inside this request, so the id of a response to another request gives null. The
// pointer leads into request.responses and must not be kept across a change of that list.
Response* mutableResponse(Request& request, Id responseId) {
    for (Response& response : request.responses) {
        if (response.id == responseId)
            return &response;
    }
    return nullptr;
}

}  // namespace

RequestFlow::RequestFlow(Store& store, EventHub& hub, const ReferenceBase& reference, const RequestTiming& timing,
                         const Assistant& assistant, const Dispatch& dispatch)
    : store_(store), hub_(hub), reference_(reference), timing_(timing), assistant_(assistant), dispatch_(dispatch) {}

// An unknown id and another user's draft give the same error, so the answer does not reveal that
// the draft exists.
Request& RequestFlow::visible(Id id, const User& viewer) {
    Request* request = store_.request(id);
    if (!request || (request->state == RequestState::DRAFT && request->ownerId != viewer.id)) {
        throw notFound("Заявка не найдена");
    }
    return *request;
}

// visible() runs first, so another user's draft is answered with 404 and only a published request
// with 403.
Request& RequestFlow::owned(Id id, const User& viewer) {
    Request& request = visible(id, viewer);
    requireOwner(request, viewer);
    return request;
}

// Two passes, so the user's own draft or active request wins over one they help with, whatever the
// order in the store. Null when there is neither.
Request* RequestFlow::activeFor(const User& user) {
    for (Request* request : store_.requests()) {
        if (request->ownerId == user.id && (request->state == RequestState::DRAFT || model::isActive(request->state))) {
            return request;
        }
    }
    for (Request* request : store_.requests()) {
        if (model::isActive(request->state) && isChosenHelper(*request, user.id))
            return request;
    }
    return nullptr;
}

// The deadline itself already counts as expired. A chosen request is passed over but keeps its
// deadline: with expiresAt at 13:00, a helper chosen at 12:50 and dropped at 13:10, the request is
// open again and the next call expires it.
void RequestFlow::expireDue() {
    for (Request* request : store_.requests()) {
        if (request->state == RequestState::OPEN && request->expiresAt && *request->expiresAt <= store_.now())
            expire(*request);
    }
}

void RequestFlow::endSearches() {
    for (Request* request : store_.requests()) {
        if (request->state == RequestState::OPEN)
            expire(*request);
    }
}

void RequestFlow::expire(Request& request) { close(request, RequestState::EXPIRED, Outcome::EXPIRED); }

// Copies state and wave as they are now, so it has to be called after the change it reports.
Event RequestFlow::eventOf(const Request& request, const QString& type) const {
    Event event;
    event.type = type;
    event.requestId = request.id;
    event.state = request.state;
    event.wave = request.wave;
    event.at = isoTimestamp(store_.now());
    return event;
}

// Events built without eventOf(), such as "me.updated", carry no time and get it here; a time
// already set is kept.
void RequestFlow::notify(Id userId, Event event) {
    if (!event.at)
        event.at = isoTimestamp(store_.now());
    hub_.publish(userId, event);
}

// The set keeps a user who is both recipient and responder from being told twice: owner 1,
// recipients 2 and 3 and responders 3 and 4 give one event each for 1, 2, 3 and 4. Rejected and
// withdrawn responders are included.
void RequestFlow::announce(const Request& request, const QString& type) {
    std::set<Id> concerned{request.ownerId};
    for (const auto& [userId, wave] : request.recipients)
        concerned.insert(userId);
    for (const Response& response : request.responses)
        concerned.insert(response.helperId);
    Event event = eventOf(request, type);
    for (Id userId : concerned)
        notify(userId, event);
}

void RequestFlow::tellStatus(const Request& request, const Response& response, Id userId) {
    Event event = eventOf(request, QStringLiteral("response.status"));
    event.responseId = response.id;
    event.status = response.status;
    notify(userId, event);
}

// The final state is written before announce(), which sends it. The meeting code is dropped, but
// chosenId stays, because requireTalk() and review() still need the chosen helper after the end.
void RequestFlow::close(Request& request, RequestState state, std::optional<Outcome> outcome) {
    request.state = state;
    request.outcome = outcome;
    request.closedAt = store_.now();
    request.meetCode.reset();
    announce(request, QStringLiteral("request.updated"));
}

// Only the helpers returned for this wave get "dispatch.new"; the requester is told separately by
// publish() and extend().
void RequestFlow::dispatchWave(Request& request) {
    for (Id helperId : dispatch_.sendWave(store_, request))
        notify(helperId, eventOf(request, QStringLiteral("dispatch.new")));
}

// The length is measured after trimming, so "  ab  " counts as 2 and is refused. An existing draft
// does not block a new one; only an active request does.
Request& RequestFlow::createDraft(const User& owner, const model::DraftCreate& draft) {
    const QString description = draft.description.trimmed();
    if (description.size() < 3 || description.size() > kMaxText)
        throw badRequest("Опишите, что случилось, хотя бы в трёх буквах");
    const Point point{draft.lat, draft.lon};
    if (!isValidPoint(point))
        throw badRequest("Координаты вне допустимых пределов");
    for (Request* request : store_.requests()) {
        if (request->ownerId == owner.id && model::isActive(request->state)) {
            throw conflict("У вас уже есть активная заявка");
        }
    }
    const model::VehicleDto* vehicle = currentVehicle(owner);
    // A named vehicle replaces the current one. The pointer is cleared first so that an unknown id
    // ends in 404 instead of quietly using the current vehicle.
    if (draft.vehicleId) {
        vehicle = nullptr;
        for (const model::VehicleDto& each : owner.vehicles) {
            if (each.id == draft.vehicleId)
                vehicle = &each;
        }
        if (!vehicle)
            throw notFound("Автомобиль не найден");
    }
    if (!vehicle)
        throw badRequest("Сначала добавьте автомобиль");
    Request request;
    request.ownerId = owner.id;
    request.point = point;
    request.description = description;
    request.vehicle = *vehicle;
    request.createdAt = store_.now();
    // The card has to be ready before the dialog is filled, since the assistant's first line is
    // made from it.
    request.card = assistant_.assess(description, model::db(vehicle->type));
    const QString at = isoTimestamp(store_.now());
    request.dialog.append({QStringLiteral("user"), description, at});
    request.dialog.append({QStringLiteral("assistant"), assistant_.draftComment(request.card), at});
    return store_.addRequest(std::move(request));
}

// Blankness is judged on the trimmed text, but the length limit applies to the text as typed,
// which is also what gets stored.
QString RequestFlow::answer(Request& request, const QString& text) {
    requireState(request, {RequestState::DRAFT, RequestState::OPEN, RequestState::CHOSEN, RequestState::CONFIRMED});
    if (text.trimmed().isEmpty() || text.size() > kMaxText)
        throw badRequest("Ответ пустой или слишком длинный");
    // The reply is computed before the new line is appended, so the assistant gets the dialog
    // without it and the text as a separate argument.
    QString reply = assistant_.answer(request, text);
    const QString at = isoTimestamp(store_.now());
    request.dialog.append({QStringLiteral("user"), text, at});
    request.dialog.append({QStringLiteral("assistant"), reply, at});
    notify(request.ownerId, eventOf(request, QStringLiteral("ai.message")));
    return reply;
}

// OTHER is accepted without a lookup in the reference base. The codes are all checked before the
// card is replaced, so one unknown piece of equipment leaves the previous card in place.
void RequestFlow::manual(Request& request, const model::ManualCard& card) {
    requireState(request, {RequestState::DRAFT});
    if (card.failureCode != geo::Knowledge::OTHER && !reference_.failure(card.failureCode)) {
        throw badRequest("Неизвестный тип неисправности");
    }
    for (const QString& code : card.equipmentNeeded) {
        if (!reference_.hasEquipment(code))
            throw badRequest("Неизвестное снаряжение: " + code.toStdString());
    }
    request.card = assistant_.manualCard(card.failureCode, card.equipmentNeeded);
}

void RequestFlow::movePoint(Request& request, Point point) {
    requireState(request, {RequestState::DRAFT});
    if (!isValidPoint(point))
        throw badRequest("Координаты вне допустимых пределов");
    request.point = point;
}

void RequestFlow::publish(Request& request, std::optional<std::int32_t> rewardRub) {
    requireState(request, {RequestState::DRAFT});
    if (rewardRub && *rewardRub < 0)
        throw badRequest("Вознаграждение не может быть отрицательным");
    // The loop also meets this very request. It passes because it is still a draft, so the check
    // has to stay ahead of the change to OPEN.
    for (Request* other : store_.requests()) {
        if (other->ownerId == request.ownerId && model::isActive(other->state))
            throw conflict("У вас уже есть активная заявка");
    }
    request.rewardRub = rewardRub;
    // The threshold is inclusive: at 5000, a reward of 5000 is marked and 4999 is not. No reward
    // is never marked.
    request.unverified = rewardRub && *rewardRub >= reference_.waveParams().rewardSuspiciousRub;
    // State, wave and deadline are set before dispatchWave(), whose events carry the state and
    // wave.
    request.state = RequestState::OPEN;
    request.wave = 1;
    request.publishedAt = store_.now();
    request.expiresAt = store_.now() + timing_.lifetime;
    request.shareToken = randomToken(12);
    dispatchWave(request);
    notify(request.ownerId, eventOf(request, QStringLiteral("request.updated")));
}

// Only the picked response changes; other pending ones stay pending, so they can still be chosen
// if the request returns to the search. Each choice gets a new meeting code. The chosen helper
// receives "response.status" and then the general "request.updated".
void RequestFlow::choose(Request& request, Id responseId) {
    requireState(request, {RequestState::OPEN});
    Response* response = mutableResponse(request, responseId);
    if (!response)
        throw notFound("Отклик не найден");
    if (response->status != ResponseStatus::PENDING)
        throw conflict("Этот отклик уже не ждёт решения");
    response->status = ResponseStatus::CHOSEN;
    request.chosenId = response->id;
    request.state = RequestState::CHOSEN;
    request.meetCode = store_.newMeetCode();
    tellStatus(request, *response, response->helperId);
    announce(request, QStringLiteral("request.updated"));
}

void RequestFlow::unchoose(Request& request) {
    requireState(request, {RequestState::CHOSEN});
    backToSearch(request, ResponseStatus::REJECTED);
}

// The chosen response ends with `status` and the request goes back to the search, with the other pending
// responses still standing; the side that did not act learns the new status.
void RequestFlow::backToSearch(Request& request, ResponseStatus status) {
    // chosenId is read unchecked, so the request must be in CHOSEN; both callers make sure of
    // that.
    Response* response = mutableResponse(request, *request.chosenId);
    response->status = status;
    request.chosenId.reset();
    request.meetCode.reset();
    // The points came from the helper who is leaving; the next one starts with an empty track.
    request.track.clear();
    request.state = RequestState::OPEN;
    tellStatus(request, *response, status == ResponseStatus::REJECTED ? response->helperId : request.ownerId);
    announce(request, QStringLiteral("request.updated"));
}

void RequestFlow::solvedRemotely(Request& request) {
    requireState(request, {RequestState::OPEN, RequestState::CHOSEN});
    close(request, RequestState::SOLVED_REMOTELY, Outcome::SOLVED_REMOTELY);
}

// Time is added to the old deadline, not to now, so extending early loses nothing. With a lifetime
// of 60 minutes and extendBefore of 10, a search ending at 13:00 can be extended from 12:50, and
// doing so at 12:55 moves the end to 14:00.
void RequestFlow::extend(Request& request) {
    requireState(request, {RequestState::OPEN});
    auto availableAt = timing_.extendAvailableAt(request);
    if (!availableAt || store_.now() < *availableAt)
        throw conflict("Продлить поиск можно ближе к его окончанию");
    request.expiresAt = *request.expiresAt + timing_.lifetime;
    // When the wave does not advance, nobody new is dispatched, yet the deadline has still moved
    // and the requester is told.
    if (dispatch_.advanceWave(request))
        dispatchWave(request);
    notify(request.ownerId, eventOf(request, QStringLiteral("request.updated")));
}

// The wait is counted from publication, so extending the search does not restart it.
void RequestFlow::callPros(Request& request) {
    requireState(request, {RequestState::OPEN});
    auto availableAt = timing_.prosAvailableAt(request);
    if (!availableAt || store_.now() < *availableAt)
        throw conflict("Профессионалов можно позвать чуть позже");
    request.prosCalled = true;
    notify(request.ownerId, eventOf(request, QStringLiteral("request.updated")));
}

// CONFIRMED is left out: after the meeting a request ends only through complete(). An empty reason
// is accepted and leaves cancelReason untouched.
void RequestFlow::cancel(Request& request, const QString& reason) {
    requireState(request, {RequestState::DRAFT, RequestState::OPEN, RequestState::CHOSEN});
    if (reason.size() > 64)
        throw badRequest("Слишком длинная причина");
    if (!reason.isEmpty())
        request.cancelReason = reason;
    close(request, RequestState::CANCELLED, Outcome::CANCELLED);
}

// Both sides report a result. The first report is only recorded and the request stays CONFIRMED;
// the second closes it.
void RequestFlow::complete(Request& request, const User& actor, const QString& result) {
    if (actor.id != request.ownerId)
        requireChosenHelper(request, actor);
    requireState(request, {RequestState::CONFIRMED});
    if (result != "helped" && result != "not_helped")
        throw badRequest("Итог должен быть helped или not_helped");
    if (request.completions.contains(actor.id))
        throw conflict("Вы уже завершили заявку");
    request.completions[actor.id] = result;
    if (request.completions.size() < 2) {
        announce(request, QStringLiteral("request.updated"));
        return;
    }
    // Only the owner and the chosen helper can add an entry, so two entries mean both have
    // reported. The owner's word decides: "helped" from the helper and "not_helped" from the owner
    // give DONE with no outcome.
    bool helped = request.completions[request.ownerId] == u"helped";
    close(request, RequestState::DONE, helped ? std::optional(Outcome::HELPED) : std::nullopt);
    if (const Response* chosen = chosenResponse(request))
        notify(chosen->helperId, Event{.type = QStringLiteral("me.updated")});
}

// The owner may review once the request is closed in whatever way, provided a helper was chosen;
// the helper only after DONE.
void RequestFlow::review(Request& request, const User& actor, const model::ReviewDto& review) {
    const Response* chosen = chosenResponse(request);
    if (actor.id == request.ownerId) {
        if (!isClosed(request.state) || !chosen)
            throw conflict("Отзыв можно оставить после закрытия заявки");
    } else {
        requireChosenHelper(request, actor);
        if (request.state != RequestState::DONE)
            throw conflict("Отзыв можно оставить после выполнения заявки");
    }
    if (review.score < 1 || review.score > 5)
        throw badRequest("Оценка должна быть от 1 до 5");
    if (review.text && review.text->size() > kMaxText)
        throw badRequest("Слишком длинный отзыв");
    for (const Review& given : request.reviews) {
        if (given.authorId == actor.id)
            throw conflict("Вы уже оставили отзыв");
    }
    // chosen is read only for the owner, whose branch above has already refused a null one.
    Id subject = actor.id == request.ownerId ? chosen->helperId : request.ownerId;
    request.reviews.push_back({actor.id, subject, review.score, review.text});
    notify(subject, Event{.type = QStringLiteral("me.updated")});
    notify(subject, eventOf(request, QStringLiteral("request.updated")));
}

// publish() creates the token, so a draft has none to give. Closed requests still return theirs.
std::string RequestFlow::share(Request& request) {
    if (request.state == RequestState::DRAFT)
        throw conflict("Поделиться можно опубликованной заявкой");
    return request.shareToken;
}

// A helper has at most one response per request. After a rejection or withdrawal, responding again
// reuses the same entry and id with a new comment and time, and puts it back to pending.
void RequestFlow::respond(Request& request, const User& helper, const std::optional<QString>& comment) {
    if (request.ownerId == helper.id)
        throw forbidden("Нельзя откликнуться на свою заявку");
    requireState(request, {RequestState::OPEN});
    if (comment && comment->size() > kMaxText)
        throw badRequest("Слишком длинный комментарий");
    Response* response = nullptr;
    for (Response& each : request.responses) {
        if (each.helperId == helper.id)
            response = &each;
    }
    if (response && (response->status == ResponseStatus::PENDING || response->status == ResponseStatus::CHOSEN)) {
        throw conflict("Вы уже откликнулись");
    }
    if (!response) {
        request.responses.push_back({store_.nextId(), helper.id, comment, ResponseStatus::PENDING, store_.now()});
        response = &request.responses.back();
    } else {
        *response = {response->id, helper.id, comment, ResponseStatus::PENDING, store_.now()};
    }
    Event event = eventOf(request, QStringLiteral("response.new"));
    event.responseId = response->id;
    notify(request.ownerId, event);
}

// While a helper is chosen, only that helper can withdraw, which reopens the search; others with a
// pending response get a conflict until the request is open again.
void RequestFlow::withdraw(Request& request, const User& helper) {
    if (request.state == RequestState::CHOSEN && isChosenHelper(request, helper.id)) {
        backToSearch(request, ResponseStatus::WITHDRAWN);  // the chosen helper turns back before the meeting
        return;
    }
    requireState(request, {RequestState::OPEN});
    Response* response = nullptr;
    for (Response& each : request.responses) {
        if (each.helperId == helper.id)
            response = &each;
    }
    if (!response)
        throw notFound("Отклик не найден");
    if (response->status != ResponseStatus::PENDING)
        throw conflict("Этот отклик уже не ждёт решения");
    response->status = ResponseStatus::WITHDRAWN;
    tellStatus(request, *response, request.ownerId);
}

// The event carries the coordinates themselves and goes to the owner alone.
void RequestFlow::postTrack(Request& request, const User& helper, Point point) {
    requireChosenHelper(request, helper);
    requireState(request, {RequestState::CHOSEN, RequestState::CONFIRMED});
    if (!isValidPoint(point))
        throw badRequest("Координаты вне допустимых пределов");
    request.track.append({point.lat, point.lon, isoTimestamp(store_.now())});
    Event event = eventOf(request, QStringLiteral("track.point"));
    event.lat = point.lat;
    event.lon = point.lon;
    notify(request.ownerId, event);
}

void RequestFlow::requireTrackReader(const Request& request, const User& viewer) const {
    if (viewer.id != request.ownerId)
        requireChosenHelper(request, viewer);
}

// A mismatch has its own error code, which lets the client tell it from other bad requests. Once
// confirmed, the code is used up and there is no way back to the search: unchoose() and withdraw()
// both refuse this state.
void RequestFlow::confirmCode(Request& request, const User& helper, const QString& code) {
    requireChosenHelper(request, helper);
    requireState(request, {RequestState::CHOSEN});
    if (!request.meetCode || !sameSecret(code.toStdString(), request.meetCode->toStdString())) {
        throw ApiError(400, "wrong_code", "Код не подходит. Спросите код у водителя");
    }
    request.state = RequestState::CONFIRMED;
    request.meetCode.reset();
    announce(request, QStringLiteral("request.updated"));
}

// The meeting divides the two kinds: the owner adds REQUEST photos before it is confirmed, the
// chosen helper adds the others afterwards. The returned reference leads into request.photos, so
// use it before that list changes.
const model::PhotoDto& RequestFlow::addPhoto(Request& request, const User& actor, PhotoKind kind, const QString& url) {
    if (kind == PhotoKind::REQUEST) {
        requireOwner(request, actor);
        requireState(request, {RequestState::DRAFT, RequestState::OPEN, RequestState::CHOSEN});
    } else {
        requireChosenHelper(request, actor);
        requireState(request, {RequestState::CONFIRMED});
    }
    request.photos.append({store_.nextId(), kind, url});
    if (actor.id != request.ownerId)
        notify(request.ownerId, eventOf(request, QStringLiteral("request.updated")));
    return request.photos.back();
}

// The owner passes the first check even with no helper chosen, so the second is needed for them.
// It also shuts the conversation when backToSearch() clears chosenId.
void RequestFlow::requireTalk(const Request& request, const User& viewer) const {
    if (viewer.id != request.ownerId)
        requireChosenHelper(request, viewer);
    if (!request.chosenId)
        throw conflict("Переписка откроется, когда будет выбран помощник");
}

void RequestFlow::sendMessage(Request& request, const User& author, const model::SendMessageDto& message) {
    requireTalk(request, author);
    // No closing time means no limit; at the exact closing moment messages are already refused.
    auto closesAt = chatClosesAt(request);
    if (closesAt && *closesAt <= store_.now())
        throw conflict("Переписка по заявке закрыта");
    if (message.text.trimmed().isEmpty())
        throw badRequest("Пустое сообщение");
    if (message.text.size() > kMaxText)
        throw badRequest("Слишком длинное сообщение");
    if (message.kind.isEmpty() || message.kind.size() > 32)
        throw badRequest("Недопустимый вид сообщения");
    request.messages.push_back({store_.nextId(), author.id, message.kind, message.text, store_.now()});
    notify(otherSide(request, author), eventOf(request, QStringLiteral("message.new")));
}

// Either side of the conversation may report the other; the conversation then closes for both.
void RequestFlow::report(Request& request, const User& reporter) {
    requireTalk(request, reporter);
    request.reporters.insert(reporter.id);
    // A later report by the other side is recorded too but keeps the first closing time.
    if (!request.talkClosedAt)
        request.talkClosedAt = store_.now();
    notify(otherSide(request, reporter), eventOf(request, QStringLiteral("request.updated")));
}

// Needs a chosen response, since the result is dereferenced unchecked; callers go through
// requireTalk() first.
Id RequestFlow::otherSide(const Request& request, const User& one) const {
    return one.id == request.ownerId ? chosenResponse(request)->helperId : request.ownerId;
}

void RequestFlow::offerOpenRequests(const User& helper) {
    for (Request* request : dispatch_.offerOpenRequests(store_, helper)) {
        notify(helper.id, eventOf(*request, QStringLiteral("dispatch.new")));
    }
}

}  // namespace velmora::standin
