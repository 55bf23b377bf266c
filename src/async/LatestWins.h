#pragma once

#include <QtGlobal>

namespace velmora::async {

// Orders overlapping calls that each answer with a whole new value: a call takes a ticket when it
// starts, and its answer is applied only when no later-started call has been applied yet, so an
// older answer that arrives last never replaces a newer one.
class LatestWins {
public:
    quint64 ticket() { return ++issued_; }

    // True (and the ticket becomes the applied one) when the answer of `ticket` is newer than the
    // last one applied.
    bool admit(quint64 ticket) {
        if (ticket <= applied_)
            return false;
        applied_ = ticket;
        return true;
    }

    // Whether `ticket`'s answer is the one applied last: what follows from it may still be shown.
    bool current(quint64 ticket) const { return ticket == applied_; }
    quint64 applied() const { return applied_; }
    // No answer of a call started so far is applied any more.
    void refuseIssued() { applied_ = issued_; }

private:
    quint64 issued_ = 0;
    quint64 applied_ = 0;
};

}  // namespace velmora::async
