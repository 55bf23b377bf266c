#pragma once

#include "async/Cancelled.h"
#include "async/ChildContext.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>
#include <memory>

namespace velmora::async {

// A handle to one child of a TaskScope. Empty (never active) when default-built
// or when launched into a scope that is being destroyed.
class Job {
public:
    Job() = default;

    bool isActive() const;
    // Cancels this child only; its siblings go on.
    void cancel();

private:
    friend class TaskScope;
    explicit Job(std::weak_ptr<ChildContext> child) : child_(std::move(child)) {}

    std::weak_ptr<ChildContext> child_;
};

// Supervised, cancellable coroutines on the calling thread's event loop.
//
//     scope.launch([this]() -> QCoro::Task<> {
//         const auto me = co_await api.me();   // aborted if the scope is cancelled
//         co_await TaskScope::delay(3000);      // wakes early on cancel
//         ...
//     });
//
// - A child's failure is caught and ends only that child. Cancelled is never
//   reported; other failures are dropped too, without a word (this module has
//   no log), so a body that wants to show or log an error catches it itself.
// - cancel() marks every child cancelled and wakes every pending wait of them:
//   a network reply is aborted (never deleted), a delay wakes early. A woken
//   child throws Cancelled from its wait; a cancelled child that reaches a new
//   wait throws Cancelled there without waiting. This runs synchronously, so
//   when cancel() returns every child that sat in such a wait has unwound.
//   The scope stays usable: later launches run normally.
// - The destructor cancels and detaches from every child, so a child can never
//   resume into a dead scope. Its owner keeps the scope as its last member (or
//   cancels it first in its destructor) so that unwinding children still see
//   the owner's other members alive.
//
// How a wait knows its child: while a child's code runs synchronously (its
// start inside launch(), and every stretch after a Wait wakes it), its
// ChildContext is current on the thread; a Wait binds to the current child
// when it is built. Every cancellable wait is built on Wait (delay() here, the
// service client's network waits), and coroutines awaited by a child inherit
// the context as long as they wait through Wait too. A bare QCoro wait (a
// signal, a QTimer, a raw QNetworkReply) resumes the child outside its context:
// waits and calls after it are not cancellable, so children must not use them.
//
// The body is a callable returning QCoro::Task<>; it is kept alive until the
// child ends, so the lambda's captures stay valid across suspensions.
class TaskScope {
public:
    TaskScope() = default;
    ~TaskScope();
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;

    Job launch(std::function<QCoro::Task<>()> body);
    void cancel();

    // Children that have not ended yet.
    qsizetype activeCount() const { return children_.size(); }

    // Suspends for `ms` milliseconds; inside a child it wakes early on cancel
    // and then throws Cancelled.
    static QCoro::Task<> delay(int ms);

private:
    friend class ChildContext;
    static QCoro::Task<> supervise(std::shared_ptr<ChildContext> child, std::function<QCoro::Task<>()> body);
    void forget(ChildContext* child);

    QList<std::shared_ptr<ChildContext>> children_;
    bool closing_ = false;
};

}  // namespace velmora::async
