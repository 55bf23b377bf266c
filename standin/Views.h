#pragma once

#include <optional>

#include "standin/Dispatch.h"
#include "standin/RequestTiming.h"
#include "standin/Store.h"

namespace velmora::standin {

// Turns the stored state into the records of the interface, as the given user is to see them: a request
// shows its meet code only to its requester, contacts only to the two sides, distances from the viewer.
class Views {
public:
    Views(Store& store, const RequestTiming& timing, const Dispatch& dispatch);

    model::Me me(const User& user) const;
    model::RequestDto request(const Request& request, const User& viewer) const;
    QList<model::InboxItem> inbox(const User& viewer) const;
    QList<model::HistoryItem> history(const User& viewer) const;
    QList<model::RequestMessageDto> messages(const Request& request, const User& viewer) const;
    model::ProDto pro(const Pro& pro, std::optional<Point> from) const;

private:
    model::StatsDto stats(const User& user) const;
    model::PresenceDto presence(const Presence& presence) const;
    model::ResponseDto response(const Request& request, const Response& response) const;
    model::HelperView helper(const User& user) const;
    model::ContactView contact(const User& other, const std::optional<QString>& plate) const;
    std::optional<model::ContactView> contactFor(const Request& request, const User& viewer) const;
    std::optional<Point> positionOf(const User& user) const;

    Store& store_;
    const RequestTiming& timing_;
    const Dispatch& dispatch_;
};

const model::VehicleDto* currentVehicle(const User& user);
const Response* chosenResponse(const Request& request);
const Response* responseOf(const Request& request, Id helperId);
bool isChosenHelper(const Request& request, Id userId);
std::optional<TimePoint> chatClosesAt(const Request& request);
std::optional<QString> isoTimestamp(const std::optional<TimePoint>& at);

}  // namespace velmora::standin
