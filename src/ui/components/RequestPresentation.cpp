/*
 * Turns request, vehicle and profile values into the texts, colours and URLs a view shows. State
 * and urgency labels are looked up under a key joined from a prefix and the enum's name, so those
 * names and the string table must stay in step. The two vehicleLine overloads share one helper and
 * differ in whose glyph allowance they spend.
 */
#include "ui/components/RequestPresentation.h"
#include "ui/components/ShownText.h"

#include <algorithm>

#include "geo/Geo.h"
#include "geo/VehicleHints.h"
#include "model/DbEnum.h"
#include "model/TextRules.h"
#include "platform/ExternalLinks.h"
#include "strings/Strings.h"
#include "ui/theme/Brand.h"
#include "ui/theme/Hex.h"

namespace velmora::ui::components {

QString stateLabel(const model::RequestDto& request) {
    switch (request.state) {
        case model::RequestState::CHOSEN:
            return Strings::get(request.isChosenHelper ? QStringLiteral("my.state.chosen.helper")
                                                       : QStringLiteral("my.state.chosen"));
        case model::RequestState::OPEN:
            // The responses still waiting for the driver: the ones the responses block lists.
            if (const auto waiting = std::count_if(request.responses.cbegin(), request.responses.cend(),
                                                   [](const model::ResponseDto& response) {
                                                       return response.status == model::ResponseStatus::PENDING;
                                                   }))
                return Strings::format(QStringLiteral("my.state.responses"), waiting);
            // With nothing pending the count is 0, which fails the condition, and the plain label
            // is used. Of three responses with two pending, the text is given 2.
            [[fallthrough]];
        default:
            return Strings::get(QStringLiteral("my.state.") + model::db(request.state));
    }
}

QColor stateColor(model::RequestState state) {
    switch (state) {
        case model::RequestState::OPEN:
            return QColor(0x15, 0x65, 0xC0);
        case model::RequestState::CHOSEN:
        case model::RequestState::CONFIRMED:
        case model::RequestState::DONE:
            return theme::Success();
        default:
            return theme::Muted();
    }
}

QString urgencyLabel(model::Urgency urgency) {
    return Strings::get(QStringLiteral("create.urgency.") + model::db(urgency));
}

QColor urgencyColor(model::Urgency urgency) {
    switch (urgency) {
        case model::Urgency::LOW:
            return theme::Success();
        case model::Urgency::MEDIUM:
            return theme::Warning();
        case model::Urgency::HIGH:
            return theme::Danger();
    }
    // Reached by a value that no case names; without a default label the compiler can warn when a
    // new enumerator is left out.
    return theme::Muted();
}

QString fmtReward(std::optional<qint32> rub) {
    if (!rub || *rub == 0)
        return Strings::get(QStringLiteral("common.free"));
    return Strings::format(QStringLiteral("common.rub"), *rub);
}

QString distanceEta(std::optional<qint32> metres, std::optional<qint32> seconds) {
    return Strings::format(QStringLiteral("helper.distance"), geo::Geo::formatDistance(metres),
                           geo::Geo::formatEta(seconds));
}

namespace {

// Each part is cut to the line's length before they are joined, so a long text costs no more than
// a line's worth of work.
QString joinedVehicleLine(const model::VehicleDto& vehicle, const QString& extra, shown::ScreenGlyphs& glyphs) {
    const auto part = [](const QString& text) { return shown::line(text); };
    const QString line = part(vehicle.make) + u' ' + part(vehicle.model) + QStringLiteral(", ") + part(vehicle.color) +
                         u' ' + part(vehicle.plate);
    // Trimming comes before extra is joined, so an empty plate leaves no blank between the two and
    // trim does not touch a separator that extra begins with. Parts that each fit may be too long
    // together, hence the second bound.
    return shown::bounded(model::text::trim(line) + part(extra), shown::kLine, glyphs);
}

}  // namespace

QString vehicleLine(const model::VehicleDto& vehicle, const QString& extra) {
    // A line on its own gets a fresh allowance, which ends with the call.
    shown::ScreenGlyphs own;
    return joinedVehicleLine(vehicle, extra, own);
}

QString vehicleLine(const model::VehicleDto& vehicle, shown::ScreenGlyphs& glyphs) {
    return joinedVehicleLine(vehicle, QString(), glyphs);
}

std::optional<QColor> vehicleColor(QStringView name) {
    const auto hex = geo::VehicleHints::hexFor(name);
    return hex ? std::optional(theme::hex(*hex)) : std::nullopt;
}

std::optional<QString> reviewComment(const QString& text) {
    const QString trimmed = model::text::trim(text);
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

QString avatarInitial(const QString& name) {
    if (name.isEmpty())
        return {};
    // A character such as U+1F600 takes two UTF-16 units, and cutting after the first would leave
    // half of it. Upper-casing may lengthen the result: "ß" gives "SS".
    const qsizetype length = name.size() > 1 && name[0].isHighSurrogate() && name[1].isLowSurrogate() ? 2 : 1;
    return name.first(length).toUpper();
}

QUrl avatarSource(const QString& url, const QUrl& service) {
    // Strict parsing rejects a malformed address instead of repairing it. An empty text also gives
    // an invalid URL, so it ends as the empty URL before mayOpenExternally is asked.
    const QUrl address(url, QUrl::StrictMode);
    return address.isValid() && platform::mayOpenExternally(address, service) ? address : QUrl();
}

}  // namespace velmora::ui::components
