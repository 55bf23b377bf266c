#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "model/LatLon.h"
#include "model/ProDto.h"

namespace velmora::ui::screens {

// What the user has typed into the professional application so far.
struct ProForm {
    QString name;
    std::optional<QString> kind;
    QString phone;
    QString note;
    std::optional<model::LatLon> base;

    bool operator==(const ProForm&) const = default;
};

// The trades a professional may apply for, in the order they are offered.
inline const QStringList kProKinds{QStringLiteral("tow"), QStringLiteral("tire"), QStringLiteral("electric"),
                                   QStringLiteral("fuel"), QStringLiteral("other")};

// The application to send, with the texts trimmed and a blank note left out; none while the
// name, the trade, the phone or the base point is missing.
std::optional<model::ProApplyDto> proApplication(const ProForm& form);

}  // namespace velmora::ui::screens
