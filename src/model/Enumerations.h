#pragma once

// The closed enumerations of the service's records, each with its wire-name table.

#include "model/DbEnum.h"

namespace velmora::model {

// The status of one helper's response to a request.
enum class ResponseStatus { PENDING, CHOSEN, REJECTED, WITHDRAWN };

template <>
struct EnumTable<ResponseStatus> {
    static constexpr std::string_view name = "ResponseStatus";
    static constexpr auto entries = std::to_array<WireEntry<ResponseStatus>>({
        {ResponseStatus::PENDING, "pending"},
        {ResponseStatus::CHOSEN, "chosen"},
        {ResponseStatus::REJECTED, "rejected"},
        {ResponseStatus::WITHDRAWN, "withdrawn"},
    });
};

// The kind of client application that signs in.
enum class ClientKind { ANDROID, IOS, WEB, TG_MINI, VK_MINI };

template <>
struct EnumTable<ClientKind> {
    static constexpr std::string_view name = "ClientKind";
    static constexpr auto entries = std::to_array<WireEntry<ClientKind>>({
        {ClientKind::ANDROID, "android"},
        {ClientKind::IOS, "ios"},
        {ClientKind::WEB, "web"},
        {ClientKind::TG_MINI, "tg_mini"},
        {ClientKind::VK_MINI, "vk_mini"},
    });
};

// Where a help request stands in its life.
enum class RequestState { DRAFT, OPEN, CHOSEN, CONFIRMED, DONE, SOLVED_REMOTELY, EXPIRED, CANCELLED };

template <>
struct EnumTable<RequestState> {
    static constexpr std::string_view name = "RequestState";
    static constexpr auto entries = std::to_array<WireEntry<RequestState>>({
        {RequestState::DRAFT, "draft"},
        {RequestState::OPEN, "open"},
        {RequestState::CHOSEN, "chosen"},
        {RequestState::CONFIRMED, "confirmed"},
        {RequestState::DONE, "done"},
        {RequestState::SOLVED_REMOTELY, "solved_remotely"},
        {RequestState::EXPIRED, "expired"},
        {RequestState::CANCELLED, "cancelled"},
    });
};

// How a user makes themselves available to receive requests.
enum class PresenceMode { OFF, HOME, HERE, STREAM };

template <>
struct EnumTable<PresenceMode> {
    static constexpr std::string_view name = "PresenceMode";
    static constexpr auto entries = std::to_array<WireEntry<PresenceMode>>({
        {PresenceMode::OFF, "off"},
        {PresenceMode::HOME, "home"},
        {PresenceMode::HERE, "here"},
        {PresenceMode::STREAM, "stream"},
    });
};

// The assistant's judgement of a request's description.
enum class Moderation { OK, OFFTOPIC, SUSPICIOUS };

template <>
struct EnumTable<Moderation> {
    static constexpr std::string_view name = "Moderation";
    static constexpr auto entries = std::to_array<WireEntry<Moderation>>({
        {Moderation::OK, "ok"},
        {Moderation::OFFTOPIC, "offtopic"},
        {Moderation::SUSPICIOUS, "suspicious"},
    });
};

// The kind of vehicle; the vehicle form offers the entries in this order.
enum class VehicleType { CAR, MOTO, TRUCK };

template <>
struct EnumTable<VehicleType> {
    static constexpr std::string_view name = "VehicleType";
    static constexpr auto entries = std::to_array<WireEntry<VehicleType>>({
        {VehicleType::CAR, "car"},
        {VehicleType::MOTO, "moto"},
        {VehicleType::TRUCK, "truck"},
    });
};

// How urgent a failure is.
enum class Urgency { LOW, MEDIUM, HIGH };

template <>
struct EnumTable<Urgency> {
    static constexpr std::string_view name = "Urgency";
    static constexpr auto entries = std::to_array<WireEntry<Urgency>>({
        {Urgency::LOW, "low"},
        {Urgency::MEDIUM, "medium"},
        {Urgency::HIGH, "high"},
    });
};

// How sure the assistant is of its failure classification.
enum class Confidence { LOW, MEDIUM, HIGH };

template <>
struct EnumTable<Confidence> {
    static constexpr std::string_view name = "Confidence";
    static constexpr auto entries = std::to_array<WireEntry<Confidence>>({
        {Confidence::LOW, "low"},
        {Confidence::MEDIUM, "medium"},
        {Confidence::HIGH, "high"},
    });
};

// What a photo of a request shows.
enum class PhotoKind { REQUEST, BEFORE, AFTER };

template <>
struct EnumTable<PhotoKind> {
    static constexpr std::string_view name = "PhotoKind";
    static constexpr auto entries = std::to_array<WireEntry<PhotoKind>>({
        {PhotoKind::REQUEST, "request"},
        {PhotoKind::BEFORE, "before"},
        {PhotoKind::AFTER, "after"},
    });
};

// Why a closed request ended.
enum class Outcome { HELPED, SOLVED_REMOTELY, EXPIRED, CANCELLED };

template <>
struct EnumTable<Outcome> {
    static constexpr std::string_view name = "Outcome";
    static constexpr auto entries = std::to_array<WireEntry<Outcome>>({
        {Outcome::HELPED, "helped"},
        {Outcome::SOLVED_REMOTELY, "solved_remotely"},
        {Outcome::EXPIRED, "expired"},
        {Outcome::CANCELLED, "cancelled"},
    });
};

// The vehicle's transmission.
enum class Gearbox { MANUAL, AUTO, ROBOT, CVT };

template <>
struct EnumTable<Gearbox> {
    static constexpr std::string_view name = "Gearbox";
    static constexpr auto entries = std::to_array<WireEntry<Gearbox>>({
        {Gearbox::MANUAL, "manual"},
        {Gearbox::AUTO, "auto"},
        {Gearbox::ROBOT, "robot"},
        {Gearbox::CVT, "cvt"},
    });
};

// The driven wheels.
enum class Drive { FWD, RWD, AWD };

template <>
struct EnumTable<Drive> {
    static constexpr std::string_view name = "Drive";
    static constexpr auto entries = std::to_array<WireEntry<Drive>>({
        {Drive::FWD, "fwd"},
        {Drive::RWD, "rwd"},
        {Drive::AWD, "awd"},
    });
};

// The vehicle's source of power.
enum class Fuel { PETROL, DIESEL, ELECTRIC, HYBRID };

template <>
struct EnumTable<Fuel> {
    static constexpr std::string_view name = "Fuel";
    static constexpr auto entries = std::to_array<WireEntry<Fuel>>({
        {Fuel::PETROL, "petrol"},
        {Fuel::DIESEL, "diesel"},
        {Fuel::ELECTRIC, "electric"},
        {Fuel::HYBRID, "hybrid"},
    });
};

// Whether a point lies in a city or outside.
enum class Terrain { CITY, RURAL };

template <>
struct EnumTable<Terrain> {
    static constexpr std::string_view name = "Terrain";
    static constexpr auto entries = std::to_array<WireEntry<Terrain>>({
        {Terrain::CITY, "city"},
        {Terrain::RURAL, "rural"},
    });
};

// Published and not yet closed: open, chosen or confirmed.
constexpr bool isActive(RequestState state) {
    return state == RequestState::OPEN || state == RequestState::CHOSEN || state == RequestState::CONFIRMED;
}

// Ended one way or another; a draft is neither active nor closed.
constexpr bool isClosed(RequestState state) {
    return state == RequestState::DONE || state == RequestState::SOLVED_REMOTELY || state == RequestState::EXPIRED ||
           state == RequestState::CANCELLED;
}

}  // namespace velmora::model
