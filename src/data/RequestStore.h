#pragma once

#include "model/DraftBodies.h"
#include "model/RequestDto.h"

#include <QHash>
#include <QObject>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace velmora::data {

// The one place where what the service says about a request is written: the answers of the calls
// that change a request, every reload of one, and the active request's refresh. Screens show the
// request they are about by its id and write nothing themselves.
//
// Freshness: answers about one request may arrive in any order, and a request carries no version,
// so what the client knows is when each call was sent and when its answer arrived.
// - A write's answer (choose, respond, confirm, complete…) is applied when it arrives: the service
//   answered after doing it, so nothing read before then can be newer.
// - A read's answer is applied only when it was sent after what the held copy rests on: the send of
//   the read it came from, or the arrival of the write's answer. A reload sent before a write
//   answered, or before a later reload was sent, never brings the older state back.
// - A read and a write on their way at once may have been served in either order, and the read may
//   hold what someone else did after the write. The write's answer is kept all the same, and the
//   request's views are told to ask again: the read that asks is sent after both answers.
// The active request follows the same rule as a slot of its own.
//
// The active request is the user's involvement: their own request while it is a draft or under
// way, or the request they are the chosen helper of while it is under way. An answer about it keeps
// it current and one that ends the involvement clears it; an answer about another request never
// clears it.
class RequestStore : public QObject {
    Q_OBJECT

public:
    template <typename Answer>
    using Call = std::function<QCoro::Task<Answer>()>;

    using QObject::QObject;

    // Sends `call`, which changes a request, and applies its answer, which it returns too. `origin`,
    // the caller, is named by the change the answer makes, so it knows the change for its own.
    QCoro::Task<model::RequestDto> write(Call<model::RequestDto> call, const QObject* origin = nullptr);
    // The assistant's answer holds the request as the answered question left it.
    QCoro::Task<model::AnswerResult> write(Call<model::AnswerResult> call, const QObject* origin = nullptr);
    // A write that makes a request: its answer is held for the caller, who watches it from then on
    // and unwatches it when done.
    QCoro::Task<model::RequestDto> create(Call<model::RequestDto> call, const QObject* origin = nullptr);
    // Sends `call`, a read of a request. Its answer is applied only when fresh, and returned to the
    // caller either way: the load it ends is over whether or not the held copy changed.
    QCoro::Task<model::RequestDto> read(Call<model::RequestDto> call, const QObject* origin = nullptr);
    // Reads the user's active request, none when they have none.
    QCoro::Task<> readActive(Call<std::optional<model::RequestDto>> call);

    // The session ended: nothing of it is kept.
    void clear();

    // Screens hold the requests they show; the others are not kept. The active request is known
    // already: its watchers find it at once.
    void watch(qint64 id);
    void unwatch(qint64 id);
    const model::RequestDto* find(qint64 id) const;
    const std::optional<model::RequestDto>& active() const { return active_; }

Q_SIGNALS:
    // `origin`: whose call brought the change, none for the repository's own reads.
    void requestChanged(qint64 id, const QObject* origin);
    void activeChanged();
    // Request `id` is no longer the active one and no answer about it said how it went on (the
    // service's word on the active request no longer names it): its views ask.
    void leftActive(qint64 id);
    // Answers about request `id` crossed a write's on the way, so which of them is the later state
    // is not known: its views, and the repository when it is the active one, ask again.
    void unsettled(qint64 id);

private:
    // The rule the calls above follow: the mark of when a call about a request is sent, which its
    // answer is judged against.
    quint64 sending() { return ++clock_; }
    // Applied unless something newer is already held.
    void applyRead(quint64 sent, const model::RequestDto& request, const QObject* origin = nullptr);
    void applyWrite(quint64 sent, const model::RequestDto& request, const QObject* origin = nullptr);
    // The service's word on the user's active request, read at `sent`; none when it has none.
    void applyActiveRead(quint64 sent, std::optional<model::RequestDto> request);

    // When answers about one request came: each a tick of the clock that also marks sends.
    struct Heard {
        quint64 basis = 0;     // what the held copy rests on
        quint64 answered = 0;  // the latest answer applied
        quint64 written = 0;   // the latest write's answer
    };

    bool fresh(qint64 id, quint64 sent) const { return sent > heard_.value(id).basis; }
    // A read sent at `sent` was dropped: if for a write answered after it was sent, say so.
    void settleDropped(qint64 id, quint64 sent);
    // Whether a write's answer is held for its caller, who starts watching the request with it.
    enum class Hold { IfWatched, ForCaller };
    template <typename Answer>
    QCoro::Task<Answer> written(Call<Answer> call, const QObject* origin, Hold hold);
    void store(const model::RequestDto& request, quint64 basis, const QObject* origin = nullptr);
    void follow(const model::RequestDto& request, quint64 basis, const QObject* origin);
    // `told`: the answer that ends the involvement is about the request itself, so its views hold
    // how it went on already.
    void setActive(std::optional<model::RequestDto> request, quint64 basis, bool told = false);

    quint64 clock_ = 0;
    QHash<qint64, model::RequestDto> held_;
    QHash<qint64, int> watchers_;
    QHash<qint64, Heard> heard_;
    std::optional<model::RequestDto> active_;
    quint64 activeBasis_ = 0;
};

// Whether the request is the user's involvement: their own, a draft or under way, or one they are the
// chosen helper of, under way.
bool involves(const model::RequestDto& request);

}  // namespace velmora::data
