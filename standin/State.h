#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "model/Model.h"
#include "standin/Geo.h"
#include "standin/Timestamp.h"

// What the stand-in remembers: users with their profiles and chats, and help requests with everything
// that happens to them. Views (Views.h) turn these into the records each user is shown.
namespace velmora::standin {

using Id = std::int64_t;
using model::Json;
using model::Moderation;
using model::Outcome;
using model::PhotoKind;
using model::PresenceMode;
using model::RequestState;
using model::ResponseStatus;
using model::Urgency;

struct Presence {
    PresenceMode mode = PresenceMode::OFF;
    std::optional<Point> point;  // the temporary point of "here", the last streamed position of "stream"
    std::optional<TimePoint> expiresAt;
    std::optional<std::int32_t> intervalSec;
    std::optional<Point> home;
};

struct User {
    Id id = 0;
    QString login;
    QString displayName;
    std::optional<QString> phone;
    std::optional<QString> telegram;
    QList<model::VehicleDto> vehicles;  // exactly one is current while there are any
    QList<QString> readiness;
    std::optional<QString> avatarUrl;
    Presence presence;
    bool consentGiven = false;
    std::optional<QString> proApplicationStatus;
    std::optional<model::ProApplyDto> proApplication;  // the latest one
    std::optional<QString> proName;                    // set once connected as a professional
    QList<model::DeviceTokenDto> deviceTokens;
    QList<model::ChatMessage> chat;
    bool deleted = false;
};

struct Response {
    Id id = 0;
    Id helperId = 0;
    std::optional<QString> comment;
    ResponseStatus status = ResponseStatus::PENDING;
    TimePoint createdAt;
};

struct Message {
    Id id = 0;
    Id authorId = 0;
    QString kind;
    QString text;
    TimePoint at;
};

struct Review {
    Id authorId = 0;
    Id subjectId = 0;
    std::int32_t score = 5;
    std::optional<QString> text;
};

struct Request {
    Id id = 0;
    Id ownerId = 0;
    RequestState state = RequestState::DRAFT;
    std::int32_t wave = 0;
    Point point;
    QString description;
    model::AiCard card;
    QList<model::AiMessage> dialog;
    model::VehicleDto vehicle;  // the requester's vehicle as it was when the request was drafted
    std::optional<std::int32_t> rewardRub;
    std::optional<QString> meetCode;
    std::vector<Response> responses;
    std::optional<Id> chosenId;  // id of the chosen response
    QList<model::PhotoDto> photos;
    std::optional<Outcome> outcome;
    std::optional<QString> cancelReason;
    bool unverified = false;
    TimePoint createdAt;
    std::optional<TimePoint> publishedAt;
    std::optional<TimePoint> closedAt;
    std::optional<TimePoint> expiresAt;
    std::string shareToken;
    std::map<Id, QString> completions;  // user id -> "helped" or "not_helped"
    std::vector<Review> reviews;
    bool prosCalled = false;
    std::map<Id, std::int32_t> recipients;  // helpers the request was dispatched to, with the wave
    QList<model::TrackPoint> track;
    std::vector<Message> messages;
    std::set<Id> reporters;
    std::optional<TimePoint> talkClosedAt;  // a report closes the conversation for both sides at once
};

// A professional helper listed by the service.
struct Pro {
    Id id = 0;
    QString name;
    QString kind;
    QString phone;
    std::optional<QString> note;
    QList<QString> services;  // failure codes
    Point point;
    bool connected = false;
};

// A place on the map: a filling station, a tyre service, a car repair shop.
struct Place {
    Point point;
    QString kind;
    QString title;
};

}  // namespace velmora::standin
