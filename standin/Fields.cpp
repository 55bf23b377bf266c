/*
 * Reads typed values out of a JSON object and turns a bad field into a bad-request error that
 * names it. A getter works in two steps: present() or required() finds the value, then a read
 * function checks its type and converts it. The optional getters forgive only absence; a value of
 * the wrong type throws there too.
 */
#include "standin/Fields.h"

#include <cmath>
#include <limits>

#include "standin/ApiError.h"

namespace velmora::standin {
namespace {

// Never returns, so the readers can go straight on to the conversion after a failed check.
[[noreturn]] void wrongType(const char* key, const char* expected) {
  throw badRequest(std::string("Поле ") + key + " должно быть " + expected);
}

std::int64_t readInt64(const Json& value, const char* key) {
  // Unsigned values are checked first, because one above the signed maximum, such as
  // 9223372036854775808, would turn negative in the cast.
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      wrongType(key, "целым числом");
    }
    return static_cast<std::int64_t>(value.get<std::uint64_t>());
  }
  // A number written with a fraction is refused even when it is whole: 5 passes, 5.0 does not.
  if (!value.is_number_integer()) wrongType(key, "целым числом");
  return value.get<std::int64_t>();
}

std::int32_t readInt32(const Json& value, const char* key) {
  std::int64_t wide = readInt64(value, key);
  // Read at full width first, so 2147483648 is reported as out of range and not cut down to a
  // negative number.
  if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max()) {
    wrongType(key, "32-битным целым числом");
  }
  return static_cast<std::int32_t>(wide);
}

double readReal(const Json& value, const char* key) {
  // Whole numbers are accepted as well, so a latitude may be sent as 55.
  if (!value.is_number() || !std::isfinite(value.get<double>())) wrongType(key, "числом");
  return value.get<double>();
}

std::string readText(const Json& value, const char* key) {
  if (!value.is_string()) wrongType(key, "строкой");
  return value.get<std::string>();
}

}  // namespace

const Json* Fields::present(const char* key) const {
  auto found = object_.find(key);
  // An explicit null counts as absent, so required() refuses it and the optional getters return
  // none. The pointer leads into the held JSON and is valid only as long as that is.
  return found == object_.end() || found->is_null() ? nullptr : &*found;
}

const Json& Fields::required(const char* key) const {
  const Json* value = present(key);
  if (!value) throw badRequest(std::string("Не хватает поля ") + key);
  return *value;
}

std::string Fields::text(const char* key) const { return readText(required(key), key); }

std::optional<std::string> Fields::optionalText(const char* key) const {
  const Json* value = present(key);
  return value ? std::optional(readText(*value, key)) : std::nullopt;
}

double Fields::real(const char* key) const { return readReal(required(key), key); }

std::optional<double> Fields::optionalReal(const char* key) const {
  const Json* value = present(key);
  return value ? std::optional(readReal(*value, key)) : std::nullopt;
}

std::int64_t Fields::int64(const char* key) const { return readInt64(required(key), key); }

std::optional<std::int64_t> Fields::optionalInt64(const char* key) const {
  const Json* value = present(key);
  return value ? std::optional(readInt64(*value, key)) : std::nullopt;
}

std::int32_t Fields::int32(const char* key) const { return readInt32(required(key), key); }

std::optional<std::int32_t> Fields::optionalInt32(const char* key) const {
  const Json* value = present(key);
  return value ? std::optional(readInt32(*value, key)) : std::nullopt;
}

// The fallback covers only an absent or null field; the text "true" is still an error.
bool Fields::flag(const char* key, bool fallback) const { return optionalFlag(key).value_or(fallback); }

std::optional<bool> Fields::optionalFlag(const char* key) const {
  const Json* value = present(key);
  if (!value) return std::nullopt;
  if (!value->is_boolean()) wrongType(key, "true или false");
  return value->get<bool>();
}

std::vector<std::string> Fields::texts(const char* key, bool isRequired) const {
  // Required means present, not filled: an empty list passes. An absent optional list also comes
  // back empty, so the caller cannot tell the two apart.
  const Json* value = isRequired ? &required(key) : present(key);
  std::vector<std::string> list;
  if (!value) return list;
  if (!value->is_array()) wrongType(key, "списком строк");
  // One item that is not a string, null included, rejects the whole list.
  for (const Json& item : *value) list.push_back(readText(item, key));
  return list;
}

const Json* Fields::object(const char* key) const {
  const Json* value = present(key);
  if (value && !value->is_object()) wrongType(key, "объектом");
  return value;
}

Point Fields::point() const {
  // Latitude is read first, so when both are missing the error names "lat". The range check needs
  // both values and comes last.
  Point p{real("lat"), real("lon")};
  if (!isValidPoint(p)) throw badRequest("Координаты вне допустимых пределов");
  return p;
}

}  // namespace velmora::standin
