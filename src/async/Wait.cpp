#include "async/Wait.h"

namespace velmora::async {

Wait::Wait(std::function<void()> onCancel) : onCancel_(std::move(onCancel)) {
    if (ChildContext* child = ChildContext::current())
        child_ = child->shared_from_this();
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { wake(); });
}

Wait::~Wait() { disarm(); }

void Wait::wakeAfter(int ms) {
    timer_.setInterval(ms);
    timed_ = true;
}

bool Wait::ready() {
    if (child_)
        child_->throwIfCancelled();
    return alreadyDone_;
}

void Wait::suspend(std::coroutine_handle<> handle) {
    handle_ = handle;
    if (child_)
        child_->attach(this);
    if (timed_)
        timer_.start();
}

void Wait::resume() {
    disarm();
    if (child_)
        child_->throwIfCancelled();
}

void Wait::wake() {
    if (!handle_)
        return;
    const auto handle = std::exchange(handle_, {});
    disarm();
    // The resumed code may end this wait's coroutine and with it this object:
    // nothing of `this` is touched after resume().
    const auto child = child_;
    Activation running(child.get());
    handle.resume();
}

void Wait::cancelWait() {
    // The cancel action usually wakes the wait through its signals, which may
    // end this object: run a copy, and touch `this` again only if still pending.
    const auto child = child_;
    if (const auto action = onCancel_)
        action();
    if (child->waits_.contains(this))
        wake();
}

void Wait::disarm() {
    for (const auto& connection : std::as_const(connections_))
        QObject::disconnect(connection);
    connections_.clear();
    timer_.stop();
    if (child_)
        child_->detach(this);
}

}  // namespace velmora::async
