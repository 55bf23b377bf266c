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

private:
    quint64 issued_ = 0;
    quint64 applied_ = 0;
};

}  // namespace velmora::async
