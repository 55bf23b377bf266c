#pragma once

#include <optional>

#include "standin/Dispatch.h"
#include "standin/Store.h"

namespace velmora::standin {

// Turns the stored state into the records of the interface, as the given user is to see them: a request
// shows its meet code only to its requester, contacts only to the two sides, distances from the viewer.
class Views {
 public:
  Views(Store& store, const ReferenceBase& reference, const Dispatch& dispatch);

  Json me(const User& user) const;
  Json request(const Request& request, const User& viewer) const;
  Json inbox(const User& viewer) const;
  Json history(const User& viewer) const;
  Json chat(const User& user) const;
  Json aiDialog(const Request& request) const;
  Json messages(const Request& request, const User& viewer) const;
  Json track(const Request& request) const;
  Json photo(const Photo& photo) const;
  Json pro(const Pro& pro, std::optional<Point> from) const;

 private:
  Json stats(const User& user) const;
  Json presence(const Presence& presence) const;
  Json card(const AiCard& card) const;
  Json response(const Request& request, const Response& response) const;
  Json helper(const User& user) const;
  Json contact(const User& other, const std::optional<std::string>& plate) const;
  std::optional<Json> contactFor(const Request& request, const User& viewer) const;
  std::optional<Point> positionOf(const User& user) const;

  Store& store_;
  const ReferenceBase& reference_;
  const Dispatch& dispatch_;
};

const Json* currentVehicle(const User& user);
const Response* chosenResponse(const Request& request);
const Response* responseOf(const Request& request, Id helperId);
bool isChosenHelper(const Request& request, Id userId);
std::optional<TimePoint> chatClosesAt(const Request& request);
std::optional<TimePoint> extendAvailableAt(const Request& request, const ReferenceBase& reference);
std::optional<TimePoint> prosAvailableAt(const Request& request, const ReferenceBase& reference);

}  // namespace velmora::standin
