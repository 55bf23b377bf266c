#pragma once

#include "model/Enumerations.h"
#include "model/RequestDto.h"
#include "model/VehicleDto.h"
#include "ui/components/ShownText.h"

#include <QColor>
#include <QString>
#include <QUrl>

#include <optional>

namespace velmora::ui::components {

// The request's state as the viewer reads it: the chosen helper sees "you are on your way",
// an open request with responses counts them.
QString stateLabel(const model::RequestDto& request);
QColor stateColor(model::RequestState state);

QString urgencyLabel(model::Urgency urgency);
QColor urgencyColor(model::Urgency urgency);

// None and 0 read as free; anything else as roubles.
QString fmtReward(std::optional<qint32> rub);

// Road distance and travel time joined into one line; a missing part shows as "—".
QString distanceEta(std::optional<qint32> metres, std::optional<qint32> seconds);

// "Make Model, colour plate" trimmed at both ends, then `extra` as given; in a list, its colour emoji
// are taken from what the list may draw.
QString vehicleLine(const model::VehicleDto& vehicle, const QString& extra = {});
QString vehicleLine(const model::VehicleDto& vehicle, shown::ScreenGlyphs& glyphs);

// The colour of a named vehicle colour; none for a name the palette lacks.
std::optional<QColor> vehicleColor(QStringView name);

// The review comment as sent: trimmed, none when nothing is left.
std::optional<QString> reviewComment(const QString& text);

// The first character of a name in upper case, whole even outside the basic plane; a name
// that starts with a blank gives that blank.
QString avatarInitial(const QString& name);

// Where an avatar may be loaded from: https anywhere, plain http only from the service itself;
// an empty URL for anything else, which leaves the circle empty.
QUrl avatarSource(const QString& url, const QUrl& service);

}  // namespace velmora::ui::components
