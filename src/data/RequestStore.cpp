/*
 * Orders answers about requests by one counter that ticks at each send and each arrival, so
 * comparing two marks tells which came first. A call takes its mark, awaits the service and hands
 * the answer to an apply method, which judges it against the marks in heard_ and updates the held
 * copies and the active slot through store and setActive. Signals go out only after the state they
 * announce is written.
 */
#include "data/RequestStore.h"

#include "model/DbEnum.h"

namespace velmora::data {

namespace {

const model::RequestDto& changedIn(const model::RequestDto& answer) { return answer; }
const model::RequestDto& changedIn(const model::AnswerResult& answer) { return answer.request; }

}  // namespace

bool involves(const model::RequestDto& request) {
    const bool underWay = model::isActive(request.state);
    return (request.isMine && (underWay || request.state == model::RequestState::DRAFT)) ||
           (request.isChosenHelper && underWay);
}

QCoro::Task<model::RequestDto> RequestStore::write(Call<model::RequestDto> call, const QObject* origin) {
    return written(std::move(call), origin, Hold::IfWatched);
}

QCoro::Task<model::AnswerResult> RequestStore::write(Call<model::AnswerResult> call, const QObject* origin) {
    return written(std::move(call), origin, Hold::IfWatched);
}

QCoro::Task<model::RequestDto> RequestStore::create(Call<model::RequestDto> call, const QObject* origin) {
    return written(std::move(call), origin, Hold::ForCaller);
}

template <typename Answer>
QCoro::Task<Answer> RequestStore::written(Call<Answer> call, const QObject* origin, Hold hold) {
    // The mark comes before the call because a QCoro task starts running at once. If the call
    // throws, nothing is applied.
    const quint64 sent = sending();
    QCoro::Task<Answer> writing = call();
    Answer answer = co_await std::move(writing);
    // Watching must precede applying: store keeps no copy of an unwatched request, and the id is
    // known only from the answer.
    if (hold == Hold::ForCaller)
        watch(changedIn(answer).id);
    applyWrite(sent, changedIn(answer), origin);
    co_return answer;
}

QCoro::Task<model::RequestDto> RequestStore::read(Call<model::RequestDto> call, const QObject* origin) {
    const quint64 sent = sending();
    QCoro::Task<model::RequestDto> reading = call();
    model::RequestDto answer = co_await std::move(reading);
    applyRead(sent, answer, origin);
    co_return answer;
}

QCoro::Task<> RequestStore::readActive(Call<std::optional<model::RequestDto>> call) {
    const quint64 sent = sending();
    QCoro::Task<std::optional<model::RequestDto>> reading = call();
    applyActiveRead(sent, co_await std::move(reading));
}

void RequestStore::applyRead(quint64 sent, const model::RequestDto& request, const QObject* origin) {
    const quint64 arrived = ++clock_;
    if (!fresh(request.id, sent)) {
        // Say a read is sent at 1, a write at 2, and the write's answer arrives at 3, setting the
        // basis to 3. The read's answer is then dropped, as 1 is not above 3, and unsettled goes
        // out because written, 3, is above 1.
        settleDropped(request.id, sent);
        return;
    }
    heard_[request.id].answered = arrived;
    follow(request, sent, origin);
}

void RequestStore::applyWrite(quint64 sent, const model::RequestDto& request, const QObject* origin) {
    const quint64 arrived = ++clock_;
    Heard& heard = heard_[request.id];
    // Compared before the next line overwrites answered. With a write sent at 1 and another answer
    // applied at 3, the two crossed.
    const bool crossed = heard.answered > sent;
    heard.answered = heard.written = arrived;
    follow(request, arrived, origin);
    if (crossed)
        Q_EMIT unsettled(request.id);
}

void RequestStore::applyActiveRead(quint64 sent, std::optional<model::RequestDto> request) {
    const quint64 arrived = ++clock_;
    // The request the answer names, else the one held as active; 0 stands for neither.
    const qint64 about = request ? request->id : active_ ? active_->id : 0;
    if (sent <= activeBasis_ || (request && !fresh(request->id, sent))) {
        if (about != 0)
            settleDropped(about, sent);
        return;
    }
    // The request it no longer names is one it answers about too.
    for (const qint64 id : {about, active_ ? active_->id : 0})
        if (id != 0)
            heard_[id].answered = arrived;
    if (request)
        store(*request, sent);
    setActive(std::move(request), sent);
}

void RequestStore::settleDropped(qint64 id, quint64 sent) {
    if (heard_.value(id).written > sent)
        Q_EMIT unsettled(id);
}

void RequestStore::clear() {
    held_.clear();
    heard_.clear();
    // The fresh tick makes any active read sent before now too old to fill the slot again. Watcher
    // counts stay, since their holders still call unwatch.
    setActive(std::nullopt, ++clock_);
}

void RequestStore::watch(qint64 id) {
    if (++watchers_[id] == 1 && active_ && active_->id == id)
        held_.insert(id, *active_);
}

void RequestStore::unwatch(qint64 id) {
    if (--watchers_[id] > 0)
        return;
    watchers_.remove(id);
    held_.remove(id);
}

// The pointer is into held_, so use it before anything can change that hash.
const model::RequestDto* RequestStore::find(qint64 id) const {
    const auto it = held_.constFind(id);
    return it == held_.cend() ? nullptr : &*it;
}

void RequestStore::store(const model::RequestDto& request, quint64 basis, const QObject* origin) {
    // Recorded even for an unwatched request, so an older read is still refused later.
    heard_[request.id].basis = basis;
    if (!watchers_.contains(request.id))
        return;
    const auto it = held_.find(request.id);
    if (it != held_.end() && *it == request)
        return;
    held_.insert(request.id, request);
    Q_EMIT requestChanged(request.id, origin);
}

void RequestStore::follow(const model::RequestDto& request, quint64 basis, const QObject* origin) {
    store(request, basis, origin);
    if (active_ && active_->id == request.id)
        setActive(involves(request) ? std::optional(request) : std::nullopt, basis, true);
    else if (!active_ && involves(request))
        setActive(request, basis);
}

void RequestStore::setActive(std::optional<model::RequestDto> request, quint64 basis, bool told) {
    // Moves on even when the value is equal, so older active reads stay refused.
    activeBasis_ = basis;
    if (active_ == request)
        return;
    // If 7 is active and an active read names 9, leftActive(7) follows; when an answer about 7
    // itself ends it, told suppresses that.
    const std::optional<qint64> left =
        active_ && !told && (!request || request->id != active_->id) ? std::optional(active_->id) : std::nullopt;
    active_ = std::move(request);
    Q_EMIT activeChanged();
    if (left)
        Q_EMIT leftActive(*left);
}

}  // namespace velmora::data
