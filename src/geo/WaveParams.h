/*
 * Nests three plain value types, a list of waves inside each terrain and two terrains inside the
 * whole tuning, and pairs their members with JSON keys. The describe overloads hold that pairing
 * as tuples of key and member pointer, and the tag argument picks the overload by type, without an
 * instance. A member needs both its declaration and its row in the matching tuple: one left out of
 * the tuple would still count in comparisons but have no key. Nothing here checks ranges or
 * computes with the values.
 */
#pragma once

#include "model/OrderedMap.h"
#include "model/Record.h"

#include <QList>
#include <QString>

namespace velmora::geo {

// The service's dispatch tuning. The client only carries it with the reference base; the defaults
// are the service's own.

// One dispatch wave.
struct WaveSpec {
    qint32 radiusM{};
    QString equipment = QStringLiteral("strict");
    qint32 maxRecipients = 15;

    bool operator==(const WaveSpec&) const = default;
};

// The waves and travel speed of one kind of terrain.
struct TerrainParams {
    // Order is part of the value: two lists with the same waves in a different order compare
    // unequal.
    QList<WaveSpec> waves{};
    double speedKmh{};

    // The speed is compared as an exact double, with no tolerance, so 40.0 and 40.0001 make two
    // terrains differ.
    bool operator==(const TerrainParams&) const = default;
};

// A default-constructed value is not a complete tuning: the scalar settings below have their
// defaults, but both terrains start with no waves and a speed of 0.
struct WaveParams {
    TerrainParams city{};
    TerrainParams rural{};
    qint32 densityRadiusM = 3000;
    qint32 densityThreshold = 5;
    qint32 rerankTop = 10;
    qint32 rewardSuspiciousRub = 3000;
    double etaFactor = 1.3;
    qint32 emptyDensityThreshold = 1;
    qint32 remindBeforeMin = 10;
    qint32 prosManualMin = 5;
    qint32 prosAutoMin = 20;
    qint32 sweepSec = 120;
    // For each key, what can tow it; keys keep the order of the JSON object.
    model::OrderedMap<QList<QString>> towBy{};
    QList<QString> urgentPlaces{};
    qint32 cityMinPopulation = 20000;
    qint32 cityRadiusBaseM = 2000;
    double cityRadiusPerSqrtM = 8.0;

    bool operator==(const WaveParams&) const = default;
};

// The key strings are separate from the member names, so renaming a member leaves the JSON as it
// was, while editing a string changes the format.
constexpr auto describe(model::RecordTag<WaveSpec>) {
    using model::field, model::required;
    using R = WaveSpec;
    return std::tuple{
        required("radiusM", &R::radiusM),
        field("equipment", &R::equipment),
        field("maxRecipients", &R::maxRecipients),
    };
}

constexpr auto describe(model::RecordTag<TerrainParams>) {
    using model::required;
    using R = TerrainParams;
    return std::tuple{
        required("waves", &R::waves),
        required("speedKmh", &R::speedKmh),
    };
}

// Only the two terrains are required. The other rows use field, including towBy and urgentPlaces,
// whose starting value is simply empty.
constexpr auto describe(model::RecordTag<WaveParams>) {
    using model::field, model::required;
    using R = WaveParams;
    return std::tuple{
        required("city", &R::city),
        required("rural", &R::rural),
        field("densityRadiusM", &R::densityRadiusM),
        field("densityThreshold", &R::densityThreshold),
        field("rerankTop", &R::rerankTop),
        field("rewardSuspiciousRub", &R::rewardSuspiciousRub),
        field("etaFactor", &R::etaFactor),
        field("emptyDensityThreshold", &R::emptyDensityThreshold),
        field("remindBeforeMin", &R::remindBeforeMin),
        field("prosManualMin", &R::prosManualMin),
        field("prosAutoMin", &R::prosAutoMin),
        field("sweepSec", &R::sweepSec),
        field("towBy", &R::towBy),
        field("urgentPlaces", &R::urgentPlaces),
        field("cityMinPopulation", &R::cityMinPopulation),
        field("cityRadiusBaseM", &R::cityRadiusBaseM),
        field("cityRadiusPerSqrtM", &R::cityRadiusPerSqrtM),
    };
}

using model::qHash;

}  // namespace velmora::geo
