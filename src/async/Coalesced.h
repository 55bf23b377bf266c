#pragma once

#include "async/TaskScope.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace velmora::async {

// A refresh asked for again and again (once per event of a burst), run one call at a time in a
// scope: while a call is in flight, any number of asks add one more call behind it, since the answer
// under way may predate what they announced; an ask while that one waits adds nothing. What the last
// ask announced is always asked for after it. The call reports its own failures.
class Coalesced {
public:
    using Call = std::function<QCoro::Task<>()>;

    Coalesced(TaskScope& scope, Call call) : scope_(scope), call_(std::move(call)) {}

    void ask();

private:
    QCoro::Task<> drain();

    TaskScope& scope_;
    Call call_;
    bool waiting_ = false;
    Job draining_;
};

}  // namespace velmora::async
