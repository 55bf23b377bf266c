#include "ui/screens/requester/Lifetime.h"

#include "model/Timestamp.h"
#include "strings/Strings.h"
#include "ui/components/Numbers.h"

namespace velmora::ui::screens {

namespace {

std::optional<QDateTime> at(const std::optional<QString>& text) {
    return text ? model::parseTimestamp(*text) : std::nullopt;
}

bool reached(const std::optional<QString>& moment, const QDateTime& now) {
    const std::optional<QDateTime> when = at(moment);
    return when && *when <= now;
}

}  // namespace

Lifetime lifetime(const model::RequestDto& request, const QDateTime& now, const QTimeZone& zone) {
    const std::optional<QDateTime> expires = at(request.expiresAt);
    if (!expires)
        return {};
    const QTime local = expires->toTimeZone(zone).time();
    return {
        .expiryLine = Strings::format(QStringLiteral("my.expiresAt"),
                                      components::pad2(local.hour()) + u':' + components::pad2(local.minute())),
        .canExtend = reached(request.extendAvailableAt, now),
        .canCallPros = !request.prosCalled && reached(request.prosAvailableAt, now),
    };
}

}  // namespace velmora::ui::screens
