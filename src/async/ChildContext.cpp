#include "async/ChildContext.h"

#include "async/Cancelled.h"
#include "async/TaskScope.h"
#include "async/Wait.h"

namespace velmora::async {

namespace {
thread_local ChildContext* currentChild = nullptr;
}

ChildContext::ChildContext(TaskScope* scope) : scope_(scope) {}

ChildContext* ChildContext::current() { return currentChild; }

void ChildContext::throwIfCancelled() const {
    if (cancelled_)
        throw Cancelled{};
}

void ChildContext::cancel() {
    if (cancelled_)
        return;
    cancelled_ = true;
    // Waking a wait resumes its coroutine right here, which may end or start
    // other waits of this child: walk a snapshot and skip the ones gone since.
    const auto pending = waits_;
    for (Wait* wait : pending) {
        if (waits_.contains(wait))
            wait->cancelWait();
    }
}

void ChildContext::attach(Wait* wait) { waits_.append(wait); }

void ChildContext::detach(Wait* wait) { waits_.removeOne(wait); }

void ChildContext::finish() {
    if (scope_)
        scope_->forget(this);
    scope_ = nullptr;
}

Activation::Activation(ChildContext* child) : previous_(currentChild) { currentChild = child; }

Activation::~Activation() { currentChild = previous_; }

}  // namespace velmora::async
