#include "ui/screens/requester/RequestBlocks.h"

#include "geo/Geo.h"
#include "strings/Strings.h"
#include "ui/components/Numbers.h"
#include "ui/components/OutcomeText.h"
#include "ui/components/RequestPresentation.h"
#include "ui/components/ShownText.h"

#include <algorithm>

namespace velmora::ui::screens {

namespace {

constexpr qsizetype kDialogLines = 8;

bool isPending(const model::ResponseDto& response) { return response.status == model::ResponseStatus::PENDING; }

bool helperOnTheWay(model::RequestState state) {
    return state == model::RequestState::CHOSEN || state == model::RequestState::CONFIRMED;
}

QString ratingLine(const model::HelperView& helper) {
    const QString rating = helper.rating ? components::fixed(*helper.rating, 1) : QStringLiteral("—");
    return QStringLiteral("★ ") + rating + QStringLiteral(" · ") +
           Strings::format(QStringLiteral("my.helpedCount"), helper.helpedCount);
}

}  // namespace

components::MapState requestMap(const model::RequestDto& request, const QList<model::LatLon>& track) {
    components::MapState map;
    map.target = request.point;
    map.track = track;
    if (!track.isEmpty() && helperOnTheWay(request.state))
        map.helpers = {{track.last().lat, track.last().lon, QStringLiteral("helper")}};
    if (request.prosCalled) {
        for (const model::ProDto& pro : request.pros) {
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
    QList<ResponseRow> rows;
    for (const model::ResponseDto& response : request.responses) {
        if (rows.size() == limit)
            break;
        if (!isPending(response))
            continue;
        const model::HelperView& helper = response.helper;
        rows << ResponseRow{
            .responseId = response.id,
            .id = QString::number(response.id),
            .name = components::shown::line(helper.displayName),
            .avatarUrl = helper.avatarUrl.value_or(QString()),
            .isPro = helper.isPro,
            .ratingLine = ratingLine(helper),
            .vehicleLine = helper.vehicle ? components::vehicleLine(*helper.vehicle) : QString(),
            .vehicleColor = helper.vehicle ? components::shown::line(helper.vehicle->color) : QString(),
            .distanceEta = components::distanceEta(response.roadDistanceM, response.etaS),
            .comment = response.comment ? u'«' + components::shown::paragraph(*response.comment) + u'»' : QString(),
        };
    }
    return rows;
}

QString noResponsesText(const model::RequestDto& request) {
    return Strings::get(request.prosCalled ? QStringLiteral("my.noResponses.final") : QStringLiteral("my.noResponses"));
}

QList<ProRow> proRows(const model::RequestDto& request) {
    QList<ProRow> rows;
    for (const model::ProDto& pro : request.pros) {
        QString line =
            components::shown::line(pro.kind) + QStringLiteral(" · ") + geo::Geo::formatDistance(pro.distanceM);
        if (pro.connected)
            line += QStringLiteral(" · ") + Strings::get(QStringLiteral("pro.inApp"));
        rows << ProRow{
            .name = components::shown::line(pro.name), .line = line, .phone = components::shown::line(pro.phone)};
    }
    return rows;
}

bool showsNextSteps(const model::RequestDto& request) {
    return request.prosCalled && std::none_of(request.responses.cbegin(), request.responses.cend(),
                                              [](const auto& r) { return r.status == model::ResponseStatus::PENDING; });
}

std::optional<model::VehicleDto> chosenVehicle(const model::RequestDto& request) {
    if (!request.chosen || !request.chosen->helper.vehicle)
        return std::nullopt;
    model::VehicleDto vehicle = *request.chosen->helper.vehicle;
    vehicle.plate = request.contact ? request.contact->plate.value_or(QString()) : QString();
    return vehicle;
}

QList<DialogLine> dialogLines(const QList<model::AiMessage>& dialog) {
    QList<DialogLine> lines;
    for (qsizetype i = std::max<qsizetype>(0, dialog.size() - kDialogLines); i < dialog.size(); ++i) {
        const bool mine = dialog[i].role == u"user";
        const QString content = components::shown::paragraph(dialog[i].content);
        lines << DialogLine{.text = mine ? QStringLiteral("Вы: ") + content : content, .mine = mine};
    }
    return lines;
}

QString closedLine(const model::RequestDto& request) {
    QString line = components::fmtReward(request.rewardRub);
    if (const std::optional<QString> outcome = components::outcomeText(request))
        line += QStringLiteral(" · ") + *outcome;
    return line;
}

}  // namespace velmora::ui::screens
