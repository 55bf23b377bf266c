#pragma once

#include <QList>

#include <memory>

namespace velmora::async {

class TaskScope;
class Wait;

// The shared state of one child of a TaskScope. The scope, the child's
// supervising coroutine, its Job handles and every pending Wait hold it, so a
// child that resumes after its scope is gone still finds a live context
// (cancelled, detached) rather than a dangling scope.
//
// While a child's code runs synchronously, its context is "current" on the
// thread (see Activation); waits and network calls made in that stretch attach
// themselves to it.
class ChildContext : public std::enable_shared_from_this<ChildContext> {
public:
    explicit ChildContext(TaskScope* scope);
    ChildContext(const ChildContext&) = delete;
    ChildContext& operator=(const ChildContext&) = delete;

    // The child whose code is running right now, or null outside any child.
    static ChildContext* current();

    bool isCancelled() const { return cancelled_; }
    void throwIfCancelled() const;

    // Marks the child cancelled and wakes every pending wait of it (each runs
    // its cancel action first, such as aborting a network reply).
    void cancel();

private:
    friend class TaskScope;
    friend class Wait;

    void attach(Wait* wait);
    void detach(Wait* wait);
    void finish();
    void forgetScope() { scope_ = nullptr; }

    TaskScope* scope_;
    bool cancelled_ = false;
    QList<Wait*> waits_;
};

// Makes a child current for the extent of one synchronous run of its code and
// restores whatever was current before, so runs nest (a cancel issued from
// inside one child resumes another child synchronously).
class Activation {
public:
    explicit Activation(ChildContext* child);
    ~Activation();
    Activation(const Activation&) = delete;
    Activation& operator=(const Activation&) = delete;

private:
    ChildContext* previous_;
};

}  // namespace velmora::async
