#pragma once

#include "data/RequestStore.h"

#include <QCoro/QCoroTask>

#include <utility>

namespace velmora::test {

// A call about a request that the service answers at once, for a test that hands the request store
// an answer when the call that brought it is not what the test is about. The store's task ends
// before the call through it returns, so `runTask` gives its answer without running the event loop.
template <typename Answer>
data::RequestStore::Call<Answer> answering(Answer answer) {
    return [answer = std::move(answer)]() -> QCoro::Task<Answer> { co_return answer; };
}

}  // namespace velmora::test
