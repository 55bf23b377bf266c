/*
 * Wraps a coroutine body in a scope job that turns whatever failure it catches into one text for a
 * callback.
 */
#include "ui/screens/account/ReportedTask.h"

#include <optional>

#include "api/ApiException.h"

namespace velmora::ui::screens {

async::Job launchReported(async::TaskScope& scope, std::function<QCoro::Task<>()> body,
                          std::function<void(const QString&)> onFailure) {
    return scope.launch([body = std::move(body), onFailure = std::move(onFailure)]() -> QCoro::Task<> {
        // Stays unset on success, so an empty message still counts as a failure below.
        std::optional<QString> failure;
        try {
            co_await body();
        } catch (const api::ApiException& e) {
            failure = e.payload().message;
        } catch (const std::exception&) {
            failure = QString();
        }
        if (failure)
            onFailure(*failure);
    });
}

}  // namespace velmora::ui::screens
