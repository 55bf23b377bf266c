#pragma once

// Changes to the signed-in user's own profile, and the links to the user's outside channels.

#include "model/Enumerations.h"
#include "model/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::model {

// A partial change of the profile: only the keys that are set are sent.
struct MePatch {
    std::optional<QString> displayName{};
    std::optional<QString> phone{};
    std::optional<bool> consent{};

    bool operator==(const MePatch&) const = default;
};

constexpr auto describe(RecordTag<MePatch>) {
    using R = MePatch;
    return std::tuple{field("displayName", &R::displayName), field("phone", &R::phone), field("consent", &R::consent)};
}

// The presence mode with the point, lifetime or interval that goes with it.
struct PresenceUpdate {
    PresenceMode mode = PresenceMode::OFF;
    std::optional<double> lat{};
    std::optional<double> lon{};
    std::optional<qint32> ttlSec{};
    std::optional<qint32> intervalSec{};
    std::optional<double> homeLat{};
    std::optional<double> homeLon{};
    std::optional<QString> onDutyUntil{};

    bool operator==(const PresenceUpdate&) const = default;
};

constexpr auto describe(RecordTag<PresenceUpdate>) {
    using R = PresenceUpdate;
    return std::tuple{required("mode", &R::mode),
                      field("lat", &R::lat),
                      field("lon", &R::lon),
                      field("ttlSec", &R::ttlSec),
                      field("intervalSec", &R::intervalSec),
                      field("homeLat", &R::homeLat),
                      field("homeLon", &R::homeLon),
                      field("onDutyUntil", &R::onDutyUntil)};
}

// The whole new list of equipment or readiness codes.
struct CodesDto {
    QList<QString> codes{};

    bool operator==(const CodesDto&) const = default;
};

constexpr auto describe(RecordTag<CodesDto>) {
    using R = CodesDto;
    return std::tuple{required("codes", &R::codes)};
}

// Registers a remote push token.
struct DeviceTokenDto {
    QString platform{};
    QString token{};

    bool operator==(const DeviceTokenDto&) const = default;
};

constexpr auto describe(RecordTag<DeviceTokenDto>) {
    using R = DeviceTokenDto;
    return std::tuple{required("platform", &R::platform), required("token", &R::token)};
}

// The link that enables notifications through Telegram.
struct TelegramLinkDto {
    QString url{};

    bool operator==(const TelegramLinkDto&) const = default;
};

constexpr auto describe(RecordTag<TelegramLinkDto>) {
    using R = TelegramLinkDto;
    return std::tuple{required("url", &R::url)};
}

}  // namespace velmora::model
