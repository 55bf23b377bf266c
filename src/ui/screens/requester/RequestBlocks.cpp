/*
 * Turns a request, the helper's track and the assistant dialogue into values ready to show: map
 * state, rows and lines of text. The functions keep no state between calls and leave their
 * arguments unchanged, so they can be called in any order. Lists go through shownRows, which is
 * given a row builder from the unnamed namespace; the builder shortens free text with
 * shown::bounded, passing along the glyphs object it was handed. Whether a response still waits is
 * read from its PENDING status, which decides the cards, their count and the next steps.
 */
#include "ui/screens/requester/RequestBlocks.h"

#include "geo/Geo.h"
#include "strings/Strings.h"
#include "ui/components/Numbers.h"
#include "ui/components/OutcomeText.h"
#include "ui/components/RequestPresentation.h"
#include "ui/components/ShownRows.h"

#include <algorithm>

namespace velmora::ui::screens {

namespace {

namespace shown = components::shown;

constexpr qsizetype kDialogLines = 8;

// Shared by pendingCount and pendingResponses, so the total and the cards agree on what counts as
// waiting.
bool isPending(const model::ResponseDto& response) { return response.status == model::ResponseStatus::PENDING; }

bool helperOnTheWay(model::RequestState state) {
    return state == model::RequestState::CHOSEN || state == model::RequestState::CONFIRMED;
}

// A helper without a rating gets a dash in its place, while the count of people helped is shown
// either way.
QString ratingLine(const model::HelperView& helper) {
    const QString rating = helper.rating ? components::fixed(*helper.rating, 1) : QStringLiteral("—");
    return QStringLiteral("★ ") + rating + QStringLiteral(" · ") +
           Strings::format(QStringLiteral("my.helpedCount"), helper.helpedCount);
}

// The id goes out both as a number and as text. A missing avatar, vehicle or comment becomes an
// empty string, and the quotation marks are added only when there is a comment.
ResponseRow responseRow(const model::ResponseDto& response, shown::ScreenGlyphs& glyphs) {
    const model::HelperView& helper = response.helper;
    return ResponseRow{
        .responseId = response.id,
        .id = QString::number(response.id),
        .name = shown::bounded(helper.displayName, shown::kLine, glyphs),
        .avatarUrl = helper.avatarUrl.value_or(QString()),
        .isPro = helper.isPro,
        .ratingLine = ratingLine(helper),
        .vehicleLine = helper.vehicle ? components::vehicleLine(*helper.vehicle, glyphs) : QString(),
        .vehicleColor = helper.vehicle ? shown::bounded(helper.vehicle->color, shown::kLine, glyphs) : QString(),
        .distanceEta = components::distanceEta(response.roadDistanceM, response.etaS),
        .comment =
            response.comment ? u'«' + shown::bounded(*response.comment, shown::kParagraph, glyphs) + u'»' : QString(),
    };
}

ProRow proRow(const model::ProDto& pro, shown::ScreenGlyphs& glyphs) {
    QString line = shown::bounded(pro.kind, shown::kLine, glyphs) + QStringLiteral(" · ") +
                   geo::Geo::formatDistance(pro.distanceM);
    if (pro.connected)
        line += QStringLiteral(" · ") + Strings::get(QStringLiteral("pro.inApp"));
    return ProRow{.name = shown::bounded(pro.name, shown::kLine, glyphs),
                  .line = line,
                  .phone = shown::bounded(pro.phone, shown::kLine, glyphs)};
}

// Any role other than "user" is shown without a prefix. The prefix is added after the text is
// bounded, so it takes nothing from the paragraph's limit.
DialogLine dialogLine(const model::AiMessage& message, shown::ScreenGlyphs& glyphs) {
    const bool mine = message.role == u"user";
    const QString content = shown::bounded(message.content, shown::kParagraph, glyphs);
    return DialogLine{.text = mine ? QStringLiteral("Вы: ") + content : content, .mine = mine};
}

}  // namespace

components::MapState requestMap(const model::RequestDto& request, const QList<model::LatLon>& track) {
    components::MapState map;
    map.target = request.point;
    map.track = track;
    // The emptiness check must come first, as last() needs at least one point.
    if (!track.isEmpty() && helperOnTheWay(request.state))
        map.helpers = {{track.last().lat, track.last().lon, QStringLiteral("helper")}};
    if (request.prosCalled) {
        for (const model::ProDto& pro : request.pros) {
            // A pro with only one coordinate is left off the map but still gets a row from
            // proRows.
            if (pro.lat && pro.lon)
                map.pois << model::MapPoi{*pro.lat, *pro.lon, QStringLiteral("pro"), pro.name, pro.connected};
        }
    }
    return map;
}

qsizetype pendingCount(const model::RequestDto& request) {
    return std::count_if(request.responses.cbegin(), request.responses.cend(), isPending);
}

QList<ResponseRow> pendingResponses(const model::RequestDto& request, qsizetype limit) {
    QList<model::ResponseDto> pending;
    for (const model::ResponseDto& response : request.responses) {
        // Checked before each append: with a limit of 20 and 25 waiting, the loop ends once 20 are
        // held, and a limit of 0 gives no rows.
        if (pending.size() == limit)
            break;
        if (isPending(response))
            pending << response;
    }
    return components::shownRows(pending, components::ReadFrom::Top, responseRow);
}

QString noResponsesText(const model::RequestDto& request) {
    return Strings::get(request.prosCalled ? QStringLiteral("my.noResponses.final") : QStringLiteral("my.noResponses"));
}

QList<ProRow> proRows(const model::RequestDto& request) {
    return components::shownRows(request.pros, components::ReadFrom::Top, proRow);
}

// With no responses at all none_of is true, so calling the pros is then enough to show the next
// steps.
bool showsNextSteps(const model::RequestDto& request) {
    return request.prosCalled && std::none_of(request.responses.cbegin(), request.responses.cend(),
                                              [](const auto& r) { return r.status == model::ResponseStatus::PENDING; });
}

std::optional<model::VehicleDto> chosenVehicle(const model::RequestDto& request) {
    if (!request.chosen || !request.chosen->helper.vehicle)
        return std::nullopt;
    model::VehicleDto vehicle = *request.chosen->helper.vehicle;
    // Overwrites the plate in the copy even when there is no contact, so a plate carried by the
    // helper's own vehicle record never shows.
    vehicle.plate = request.contact ? request.contact->plate.value_or(QString()) : QString();
    return vehicle;
}

// last() must not be asked for more than the list holds, hence the min: 3 messages give all 3, and
// 12 give the fifth to the twelfth.
QList<DialogLine> dialogLines(const QList<model::AiMessage>& dialog) {
    return components::shownRows(dialog.last(std::min(dialog.size(), kDialogLines)), components::ReadFrom::Bottom,
                                 dialogLine);
}

QString closedLine(const model::RequestDto& request) {
    QString line = components::fmtReward(request.rewardRub);
    if (const std::optional<QString> outcome = components::outcomeText(request))
        line += QStringLiteral(" · ") + *outcome;
    return line;
}

}  // namespace velmora::ui::screens
