#include "async/TaskScope.h"

#include "async/Wait.h"

namespace velmora::async {

bool Job::isActive() const { return !child_.expired(); }

void Job::cancel() {
    if (const auto child = child_.lock())
        child->cancel();
}

TaskScope::~TaskScope() {
    closing_ = true;
    cancel();
    for (const auto& child : std::as_const(children_))
        child->forgetScope();
}

Job TaskScope::launch(std::function<QCoro::Task<>()> body) {
    if (closing_)
        return {};
    auto child = std::make_shared<ChildContext>(this);
    children_.append(child);
    Job job(child);
    Activation running(child.get());
    supervise(std::move(child), std::move(body));
    return job;
}

void TaskScope::cancel() {
    const auto children = children_;
    for (const auto& child : children)
        child->cancel();
}

// Holds the body (and so its captures) for as long as the child runs.
QCoro::Task<> TaskScope::supervise(std::shared_ptr<ChildContext> child, std::function<QCoro::Task<>()> body) {
    try {
        co_await body();
    } catch (...) {
        // A failing child ends alone; cancellation is not a failure to report.
    }
    child->finish();
}

void TaskScope::forget(ChildContext* child) {
    children_.removeIf([child](const auto& held) { return held.get() == child; });
}

QCoro::Task<> TaskScope::delay(int ms) {
    Wait wait;
    wait.wakeAfter(ms);
    co_await wait;
}

}  // namespace velmora::async
