#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "standin/Enums.h"
#include "standin/Geo.h"
#include "standin/Timestamp.h"

// What the stand-in remembers: users with their profiles and chats, and help requests with everything
// that happens to them. Views (Views.h) turn these into the records each user is shown.
namespace velmora::standin {

using Id = std::int64_t;
using Json = nlohmann::ordered_json;

struct Presence {
  PresenceMode mode = PresenceMode::OFF;
  std::optional<Point> point;  // the temporary point of "here", the last streamed position of "stream"
  std::optional<TimePoint> expiresAt;
  std::optional<std::int32_t> intervalSec;
  std::optional<Point> home;
};

struct ChatAction {
  std::string kind;
  std::string label;
  std::optional<std::string> failureCode;
};

struct ChatLine {
  Id id = 0;
  std::string role;  // "user" or "assistant"
  std::string content;
  TimePoint at;
  std::vector<ChatAction> actions;
};

struct User {
  Id id = 0;
  std::string login;
  std::string displayName;
  std::optional<std::string> phone;
  std::optional<std::string> telegram;
  std::optional<std::string> vk;
  std::vector<Json> vehicles;  // vehicle records; exactly one has "current" true while any exist
  std::vector<std::string> readiness;
  std::optional<std::string> avatarUrl;
  Presence presence;
  bool consentGiven = false;
  bool tgReachable = false;
  std::optional<std::string> proName;
  std::optional<std::string> proApplicationStatus;
  std::vector<std::string> deviceTokens;
  std::vector<ChatLine> chat;
  bool deleted = false;
};

struct AiCard {
  std::optional<std::string> failureCode;
  std::optional<Confidence> confidence;
  std::vector<std::string> equipmentNeeded;
  std::vector<std::string> equipmentAlt;
  std::optional<Urgency> urgency;
  std::optional<std::string> urgencyReason;
  std::vector<std::string> questions;
  std::vector<std::string> actionsNow;
  Moderation moderation = Moderation::OK;
  std::optional<std::string> title;
  std::int32_t aiLevel = 1;  // below 3: the assistant's analysis is available
};

struct AiLine {
  std::string role;  // "user" or "assistant"
  std::string content;
  TimePoint at;
};

struct Response {
  Id id = 0;
  Id helperId = 0;
  std::optional<std::string> comment;
  ResponseStatus status = ResponseStatus::PENDING;
  TimePoint createdAt;
};

struct Photo {
  Id id = 0;
  PhotoKind kind = PhotoKind::REQUEST;
  std::string url;
};

struct TrackPoint {
  Point point;
  TimePoint at;
};

struct Message {
  Id id = 0;
  Id authorId = 0;
  std::string kind;
  std::string text;
  TimePoint at;
};

struct Review {
  Id authorId = 0;
  Id subjectId = 0;
  std::int32_t score = 5;
  std::optional<std::string> text;
};

struct Request {
  Id id = 0;
  Id ownerId = 0;
  RequestState state = RequestState::DRAFT;
  std::int32_t wave = 0;
  Point point;
  bool pointIsExact = true;
  std::string description;
  AiCard card;
  std::vector<AiLine> dialog;
  Json vehicle;  // the requester's vehicle as it was when the request was drafted
  std::optional<std::int32_t> rewardRub;
  std::optional<std::string> meetCode;
  std::vector<Response> responses;
  std::optional<Id> chosenId;  // id of the chosen response
  std::vector<Photo> photos;
  std::optional<Outcome> outcome;
  std::optional<std::string> cancelReason;
  bool unverified = false;
  TimePoint createdAt;
  std::optional<TimePoint> publishedAt;
  std::optional<TimePoint> closedAt;
  std::optional<TimePoint> expiresAt;
  std::string shareToken;
  std::map<Id, std::string> completions;  // user id -> "helped" or "not_helped"
  std::vector<Review> reviews;
  bool prosCalled = false;
  std::map<Id, std::int32_t> recipients;  // helpers the request was dispatched to, with the wave
  std::vector<TrackPoint> track;
  std::vector<Message> messages;
  std::set<Id> reporters;
};

// A professional helper listed by the service.
struct Pro {
  Id id = 0;
  std::string name;
  std::string kind;
  std::string phone;
  std::optional<std::string> note;
  std::vector<std::string> services;  // failure codes
  Point point;
  bool connected = false;
};

// A place on the map: a filling station, a tyre service, a car repair shop.
struct Place {
  Point point;
  std::string kind;
  std::string title;
};

}  // namespace velmora::standin
