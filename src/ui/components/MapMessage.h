#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace velmora::ui::components {

namespace map_message {
struct Ready {
    bool operator==(const Ready&) const = default;
};
// `showing` is the number of the screen's turn with the map the page reported it in.
struct Click {
    qint64 id = 0;
    qint64 showing = 0;
    bool operator==(const Click&) const = default;
};
struct Idle {
    double lat = 0;
    double lon = 0;
    qint64 showing = 0;
    bool operator==(const Idle&) const = default;
};
struct Drawn {
    qint64 showing = 0;
    bool operator==(const Drawn&) const = default;
};
}  // namespace map_message

using MapMessage = std::variant<map_message::Ready, map_message::Click, map_message::Idle, map_message::Drawn>;

// Reads a message the map page posted. The page is outside code: anything that is not exactly one of
// the known messages with readable members gives none, and so does a camera latitude beyond ±90. A
// tap or a camera stop that does not say which showing it belongs to gives none too: it cannot be
// told from one of an earlier screen's.
// A camera longitude beyond ±180 is wrapped into that range.
std::optional<MapMessage> readMapMessage(const QString& text);

}  // namespace velmora::ui::components
