#pragma once

#include "async/ChildContext.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <coroutine>
#include <functional>
#include <memory>

namespace velmora::async {

// The one suspension point that knows about TaskScope children: an awaiter
// that wakes on the first of some signals, on a time-out, or when the child
// that awaits it is cancelled. Every cancellable wait of the code base (delays,
// network replies, stream reads) is built on it.
//
// Bound to the child current when it is awaited. If that child is already
// cancelled, awaiting throws Cancelled at once; if it is cancelled while
// suspended, the cancel action runs (for a network reply: abort it, never
// delete it), the wait wakes and throws Cancelled. On every wake-up the child
// is made current again for as long as its code runs on.
//
// Use it as a named local (`Wait wait(...); co_await wait;`): it connects to
// signals with its own address, so it must not move.
class Wait {
public:
    explicit Wait(std::function<void()> onCancel = {});
    ~Wait();
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;

    // Wakes on any of `signals` of `sender`, and when `sender` is destroyed.
    template <typename Sender, typename... Signals>
    void wakeOn(const Sender* sender, Signals... signals) {
        (connections_.append(QObject::connect(sender, signals, [this] { wake(); })), ...);
        connections_.append(QObject::connect(sender, &QObject::destroyed, [this] { wake(); }));
    }

    // Wakes after `ms` milliseconds.
    void wakeAfter(int ms);

    // Skips the suspension when what it waits for has already happened.
    void skipIf(bool alreadyDone) { alreadyDone_ = alreadyDone; }

    // The awaiter refers to the Wait, which stays in place while suspended.
    struct Awaiter {
        Wait* wait;
        bool await_ready() { return wait->ready(); }
        void await_suspend(std::coroutine_handle<> handle) { wait->suspend(handle); }
        void await_resume() { wait->resume(); }
    };
    Awaiter operator co_await() & { return Awaiter{this}; }

private:
    friend class ChildContext;

    bool ready();
    void suspend(std::coroutine_handle<> handle);
    void resume();

    void wake();
    void cancelWait();
    void disarm();

    std::shared_ptr<ChildContext> child_;
    std::function<void()> onCancel_;
    QList<QMetaObject::Connection> connections_;
    QTimer timer_;
    std::coroutine_handle<> handle_;
    bool timed_ = false;
    bool alreadyDone_ = false;
};

}  // namespace velmora::async
