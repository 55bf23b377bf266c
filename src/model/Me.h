/*
 * Holds the signed-in user's profile as plain value records, with Me at the top nesting the
 * presence, channel, statistics and vehicle records. Beside a record stands a constexpr describe
 * overload, selected by its RecordTag, that pairs wire names with member pointers. A member added
 * to a record needs an entry there too: the defaulted equality picks it up by itself, the tuple
 * does not.
 */
#pragma once

#include "model/Enumerations.h"
#include "model/LatLon.h"
#include "model/Record.h"
#include "model/VehicleDto.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::model {

// Streaming that names no interval of its own sends a point every two minutes.
inline constexpr qint32 kDefaultStreamIntervalSec = 120;

// How the user takes requests now.
struct PresenceDto {
    PresenceMode mode = PresenceMode::OFF;
    // Two separate optionals, so one can be set without the other; test both before using them as
    // a point. Empty differs from 0, which is a real coordinate.
    std::optional<double> lat{};
    std::optional<double> lon{};
    std::optional<QString> expiresAt{};
    // Stays empty when no interval is named; kDefaultStreamIntervalSec is not filled in here, so
    // the reader of this field has to apply it.
    std::optional<qint32> intervalSec{};
    std::optional<LatLon> home{};
    std::optional<QString> onDutyUntil{};

    bool operator==(const PresenceDto&) const = default;
};

constexpr auto describe(RecordTag<PresenceDto>) {
    using R = PresenceDto;
    return std::tuple{field("mode", &R::mode),
                      field("lat", &R::lat),
                      field("lon", &R::lon),
                      field("expiresAt", &R::expiresAt),
                      field("intervalSec", &R::intervalSec),
                      field("home", &R::home),
                      field("onDutyUntil", &R::onDutyUntil)};
}

// The user's helping statistics.
struct StatsDto {
    qint32 helpedCount = 0;
    // Empty means no rating, which compares unequal to a rating of 0.
    std::optional<double> rating{};
    qint32 reviewsCount = 0;

    bool operator==(const StatsDto&) const = default;
};

constexpr auto describe(RecordTag<StatsDto>) {
    using R = StatsDto;
    return std::tuple{field("helpedCount", &R::helpedCount), field("rating", &R::rating),
                      field("reviewsCount", &R::reviewsCount)};
}

// The user's notification channels.
struct LinksDto {
    bool hasTelegram = false;
    bool tgReachable = false;
    bool hasVk = false;
    bool vkReachable = false;

    bool operator==(const LinksDto&) const = default;
};

constexpr auto describe(RecordTag<LinksDto>) {
    using R = LinksDto;
    return std::tuple{field("hasTelegram", &R::hasTelegram), field("tgReachable", &R::tgReachable),
                      field("hasVk", &R::hasVk), field("vkReachable", &R::vkReachable)};
}

// The signed-in user as the service sees them.
struct Me {
    qint64 id = 0;
    QString displayName{};
    std::optional<QString> phone{};
    std::optional<VehicleDto> vehicle{};
    // Held separately from the single vehicle above; nothing in this record keeps the two in step,
    // so code that changes one must consider the other.
    QList<VehicleDto> vehicles{};
    QList<QString> equipment{};
    std::optional<QString> avatarUrl{};
    QList<QString> readiness{};
    PresenceDto presence{};
    LinksDto links{};
    StatsDto stats{};
    bool isTest = false;
    bool consentGiven = false;
    std::optional<qint64> proId{};
    std::optional<QString> proName{};
    std::optional<QString> proApplicationStatus{};
    bool isAdmin = false;

    bool operator==(const Me&) const = default;
};

constexpr auto describe(RecordTag<Me>) {
    using R = Me;
    // Only id and displayName are listed as required. The rest go through field, and their members
    // start out empty, false or zero.
    return std::tuple{required("id", &R::id),
                      required("displayName", &R::displayName),
                      field("phone", &R::phone),
                      field("vehicle", &R::vehicle),
                      field("vehicles", &R::vehicles),
                      field("equipment", &R::equipment),
                      field("avatarUrl", &R::avatarUrl),
                      field("readiness", &R::readiness),
                      field("presence", &R::presence),
                      field("links", &R::links),
                      field("stats", &R::stats),
                      field("isTest", &R::isTest),
                      field("consentGiven", &R::consentGiven),
                      field("proId", &R::proId),
                      field("proName", &R::proName),
                      field("proApplicationStatus", &R::proApplicationStatus),
                      field("isAdmin", &R::isAdmin)};
}

}  // namespace velmora::model
