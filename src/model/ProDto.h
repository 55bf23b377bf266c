/*
 * Describes professional helpers in two records: one as listed by the service, one as the user's
 * application to be listed. Each pairs its members with wire names in a describe overload chosen
 * by RecordTag. The two overlap but are independent types, so a change to a shared field has to be
 * made in both.
 */
#pragma once

#include "model/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::model {

// A professional helper as the service lists them.
struct ProDto {
    qint64 id = 0;
    QString name{};
    QString kind{};
    QString phone{};
    std::optional<qint32> distanceM{};
    std::optional<QString> note{};
    QList<QString> services{};
    // Optional here, unlike in ProApplyDto: a listed helper may have no position, and either
    // coordinate can be empty alone.
    std::optional<double> lat{};
    std::optional<double> lon{};
    bool connected = false;

    bool operator==(const ProDto&) const = default;
};

constexpr auto describe(RecordTag<ProDto>) {
    using R = ProDto;
    return std::tuple{required("id", &R::id),
                      required("name", &R::name),
                      required("kind", &R::kind),
                      required("phone", &R::phone),
                      field("distanceM", &R::distanceM),
                      field("note", &R::note),
                      field("services", &R::services),
                      field("lat", &R::lat),
                      field("lon", &R::lon),
                      field("connected", &R::connected)};
}

// The user's application to be listed as a professional helper.
struct ProApplyDto {
    QString name{};
    QString kind{};
    QString phone{};
    // Plain doubles starting at 0, so a position never filled in looks the same as the real point
    // 0, 0; set both before sending.
    double lat = 0;
    double lon = 0;
    std::optional<QString> note{};

    bool operator==(const ProApplyDto&) const = default;
};

constexpr auto describe(RecordTag<ProApplyDto>) {
    using R = ProApplyDto;
    // Only note may be left out; the position is required along with the name, kind and phone.
    return std::tuple{required("name", &R::name), required("kind", &R::kind), required("phone", &R::phone),
                      required("lat", &R::lat),   required("lon", &R::lon),   field("note", &R::note)};
}

}  // namespace velmora::model
