#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "standin/Geo.h"
#include "standin/State.h"

namespace velmora::standin {

// Strict reading of the keys of a received JSON object: a wrong type, a fraction in an integer or an
// out-of-range number is a 400 naming the key; a missing or null key of an optional field is none.
class Fields {
 public:
  explicit Fields(const Json& object) : object_(object) {}

  std::string text(const char* key) const;
  std::optional<std::string> optionalText(const char* key) const;
  double real(const char* key) const;
  std::optional<double> optionalReal(const char* key) const;
  std::int64_t int64(const char* key) const;
  std::optional<std::int64_t> optionalInt64(const char* key) const;
  std::int32_t int32(const char* key) const;
  std::optional<std::int32_t> optionalInt32(const char* key) const;
  bool flag(const char* key, bool fallback) const;
  std::optional<bool> optionalFlag(const char* key) const;
  std::vector<std::string> texts(const char* key, bool required) const;
  const Json* object(const char* key) const;  // none when absent or null

  Point point() const;  // "lat" and "lon", checked to be on the globe

 private:
  const Json* present(const char* key) const;
  const Json& required(const char* key) const;

  const Json& object_;
};

}  // namespace velmora::standin
