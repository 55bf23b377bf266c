#pragma once

#include "support/EventLoop.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace velmora::test {

// Runs the event loop until the task ends and gives its result or rethrows its
// failure (QCoro::waitFor would hang on a failing task).
template <class T>
T runTask(QCoro::Task<T> task, int limitMs = kPatienceMs) {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Stored> value;
    std::exception_ptr failure;
    bool done = false;
    auto watch = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                value = true;
            } else {
                value = co_await task;
            }
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    };
    const auto watcher = watch();
    if (!runUntil([&] { return done; }, limitMs))
        throw std::runtime_error("the task did not end");
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>)
        return std::move(*value);
}

}  // namespace velmora::test
