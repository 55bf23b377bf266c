#include "ui/components/MapMessage.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <string>

namespace velmora::ui::components {

namespace {

using Json = nlohmann::json;

// A member's value as text, for primitives only (strings as their content, numbers as written).
std::optional<std::string> content(const Json& message, const char* name) {
    const auto member = message.find(name);
    if (member == message.end() || member->is_null() || member->is_structured())
        return std::nullopt;
    if (member->is_string())
        return member->get<std::string>();
    return member->dump();
}

template <typename T>
std::optional<T> parseWhole(const std::string& text) {
    T value{};
    const char* begin = text.data();
    const char* end = begin + text.size();
    // A leading plus is accepted as numbers are usually read, but not before a minus.
    if (begin != end && *begin == '+' && (begin + 1 == end || begin[1] != '-'))
        ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (begin == end || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::optional<qint64> readWhole(const Json& message, const char* name) {
    const auto text = content(message, name);
    if (!text)
        return std::nullopt;
    return parseWhole<qint64>(*text);
}

std::optional<double> readCoordinate(const Json& message, const char* name) {
    const auto text = content(message, name);
    if (!text)
        return std::nullopt;
    const auto value = parseWhole<double>(*text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::optional<MapMessage> readClick(const Json& message) {
    const auto id = readWhole(message, "id");
    const auto showing = readWhole(message, "seq");
    if (!id || !showing)
        return std::nullopt;
    return map_message::Click{*id, *showing};
}

// The page reports the camera's centre unwrapped: past the antimeridian (Chukotka) its longitude runs
// beyond ±180, which names the same place wrapped. A latitude off the earth is no position at all,
// and the screens would take it for the user's chosen point.
std::optional<MapMessage> readIdle(const Json& message) {
    const auto lat = readCoordinate(message, "lat");
    const auto lon = readCoordinate(message, "lon");
    const auto showing = readWhole(message, "seq");
    if (!lat || !lon || std::abs(*lat) > 90 || !showing)
        return std::nullopt;
    return map_message::Idle{*lat, std::abs(*lon) <= 180 ? *lon : std::remainder(*lon, 360.0), *showing};
}

std::optional<MapMessage> readDrawn(const Json& message) {
    const auto showing = readWhole(message, "seq");
    if (!showing)
        return std::nullopt;
    return map_message::Drawn{*showing};
}

}  // namespace

std::optional<MapMessage> readMapMessage(const QString& text) {
    const Json message = Json::parse(text.toStdString(), nullptr, false);
    if (!message.is_object())
        return std::nullopt;
    const auto type = message.find("t");
    if (type == message.end() || !type->is_string())
        return std::nullopt;
    const auto& name = type->get_ref<const std::string&>();
    if (name == "ready")
        return map_message::Ready{};
    if (name == "click")
        return readClick(message);
    if (name == "idle")
        return readIdle(message);
    if (name == "drawn")
        return readDrawn(message);
    return std::nullopt;
}

}  // namespace velmora::ui::components
