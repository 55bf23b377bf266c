/*
 * Ties enumerators to their wire names by position. The macro gives an enum a constexpr array of
 * names, wire() indexes it with the enumerator's value, and fromWire() searches it and turns the
 * index back into an enumerator. Both directions therefore depend on the enumerators and the names
 * being listed in the same order. isActive and isClosed divide the request states into draft,
 * active and closed.
 */
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

// The closed vocabularies of the interface with their wire names.
namespace velmora::standin {

enum class RequestState { DRAFT, OPEN, CHOSEN, CONFIRMED, DONE, SOLVED_REMOTELY, EXPIRED, CANCELLED };
enum class ResponseStatus { PENDING, CHOSEN, REJECTED, WITHDRAWN };
enum class PresenceMode { OFF, HOME, HERE, STREAM };
enum class PhotoKind { REQUEST, BEFORE, AFTER };
enum class Urgency { LOW, MEDIUM, HIGH };
enum class Confidence { LOW, MEDIUM, HIGH };
enum class Moderation { OK, OFFTOPIC, SUSPICIOUS };
// Shares some names with RequestState but not the numbers: SOLVED_REMOTELY is 1 here and 5 there,
// so a cast between the two would change the meaning.
enum class Outcome { HELPED, SOLVED_REMOTELY, EXPIRED, CANCELLED };

// Left without a definition, so using an enum that has no names fails at compile time.
template <typename E>
struct WireNames;

#define VELMORA_WIRE_NAMES(E, ...)                                                       \
  template <>                                                                            \
  struct WireNames<E> {                                                                  \
    static constexpr std::array names{__VA_ARGS__};                                      \
  };

// A new enumerator needs its name at the same position. One inserted in the middle of only one
// list shifts the pairs after it, and a missing last name makes wire() read past the array.
VELMORA_WIRE_NAMES(RequestState, "draft", "open", "chosen", "confirmed", "done", "solved_remotely", "expired",
                   "cancelled")
VELMORA_WIRE_NAMES(ResponseStatus, "pending", "chosen", "rejected", "withdrawn")
VELMORA_WIRE_NAMES(PresenceMode, "off", "home", "here", "stream")
VELMORA_WIRE_NAMES(PhotoKind, "request", "before", "after")
VELMORA_WIRE_NAMES(Urgency, "low", "medium", "high")
VELMORA_WIRE_NAMES(Confidence, "low", "medium", "high")
VELMORA_WIRE_NAMES(Moderation, "ok", "offtopic", "suspicious")
VELMORA_WIRE_NAMES(Outcome, "helped", "solved_remotely", "expired", "cancelled")
#undef VELMORA_WIRE_NAMES

template <typename E>
std::string_view wire(E value) {
  return WireNames<E>::names[static_cast<std::size_t>(value)];
}

template <typename E>
std::optional<E> fromWire(std::string_view name) {
  const auto& names = WireNames<E>::names;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Compares the characters, not the pointers, and minds the case: "open" gives OPEN, "Open"
    // gives none.
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

inline bool isActive(RequestState s) {
  return s == RequestState::OPEN || s == RequestState::CHOSEN || s == RequestState::CONFIRMED;
}

// Defined by exclusion, so a newly added state counts as closed until isActive names it.
inline bool isClosed(RequestState s) { return s != RequestState::DRAFT && !isActive(s); }

}  // namespace velmora::standin
