#pragma once

#include "async/TaskScope.h"
#include "data/EventRefresh.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace velmora::data {

// The refreshes that events ask for, coalesced: at most one call in flight, and of each kind at most
// one more waiting behind it. An event whose kind is already waiting adds nothing, since the waiting
// call starts after the event and so sees what it announced; one whose kind is in flight adds one
// more call, since the answer under way may predate it. A burst of events so costs a few calls
// however long it is, and what the last event announced is always asked for after it.
//
// The kinds are asked in the order active, inbox, user, each at most once a round, so a kind that
// keeps being asked for never holds up the others.
class RefreshQueue {
public:
    using Refresh = std::function<QCoro::Task<>()>;
    struct Refreshes {
        Refresh active;
        Refresh inbox;
        Refresh me;
    };

    explicit RefreshQueue(Refreshes refreshes) : refreshes_(std::move(refreshes)) {}

    void ask(const EventRefresh& refresh);
    // Drops what waits and stops the call in flight, so nothing of a session that ended is written.
    void cancel();

private:
    QCoro::Task<> drain();

    Refreshes refreshes_;
    EventRefresh waiting_;
    async::Job draining_;
    async::TaskScope scope_;  // last, so the call in flight unwinds while the rest is alive
};

}  // namespace velmora::data
