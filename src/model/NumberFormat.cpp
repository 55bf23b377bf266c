/*
 * Turns a double into text in two stages: the value is reduced to its significant digits and a
 * decimal exponent, then those are laid out in plain or scientific notation. Both public functions
 * share one path and differ only in whether large and small magnitudes may go scientific. Sign,
 * zero, NaN and infinities are settled first, so the digit code sees only positive finite values.
 */
#include "model/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace velmora::model {

namespace {

struct Decimal {
    std::string digits;  // significant digits, no leading or trailing zeros beyond the first
    int exponent = 0;    // of the first digit: value = d.ddd × 10^exponent
};

// A negative precision asks for the shortest digits that read back; otherwise it is the number of
// digits after the point. 1500 prints as "1.5e+03" and gives digits "15", exponent 3.
Decimal toDecimal(double magnitude, int precision = -1) {
    char buffer[64];
    const auto result =
        precision < 0
            ? std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific)
            : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, precision);
    // to_chars writes no terminating zero, so the end comes from result.ptr.
    const std::string_view text(buffer, std::size_t(result.ptr - buffer));
    const std::size_t e = text.find('e');
    Decimal decimal;
    for (char c : text.substr(0, e)) {
        if (c != '.')
            decimal.digits += c;
    }
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0')
        decimal.digits.pop_back();
    decimal.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    return decimal;
}

// Of the decimals that read back as the value, a one-digit one gives way to the closest two-digit
// one (4.9E-324 rather than 5.0E-324).
Decimal shortestDecimal(double magnitude) {
    Decimal shortest = toDecimal(magnitude);
    if (shortest.digits.size() == 1) {
        Decimal twoDigits = toDecimal(magnitude, 1);
        // Written as an integer with a shifted exponent, so strtod meets no decimal point, which
        // depends on the locale: digits "49" with exponent -324 become "49e-325".
        const std::string text =
            twoDigits.digits + "e" + std::to_string(twoDigits.exponent - int(twoDigits.digits.size()) + 1);
        if (std::strtod(text.c_str(), nullptr) == magnitude)
            return twoDigits;
    }
    return shortest;
}

std::string plain(const Decimal& d) {
    const int count = int(d.digits.size());
    // Digits "5" with exponent -4 get three zeros after the point: "0.0005".
    if (d.exponent < 0)
        return "0." + std::string(std::size_t(-d.exponent - 1), '0') + d.digits;
    // No digits are left for the fraction: "1" with exponent 7 is padded to "10000000.0".
    // Otherwise the point falls inside, as "557522" with exponent 1 gives "55.7522".
    if (count <= d.exponent + 1)
        return d.digits + std::string(std::size_t(d.exponent + 1 - count), '0') + ".0";
    return d.digits.substr(0, std::size_t(d.exponent + 1)) + "." + d.digits.substr(std::size_t(d.exponent + 1));
}

std::string scientific(const Decimal& d) {
    const std::string fraction = d.digits.size() > 1 ? d.digits.substr(1) : "0";
    return d.digits.substr(0, 1) + "." + fraction + "E" + std::to_string(d.exponent);
}

}  // namespace

namespace {

enum class Notation { Java, Plain };

QString format(double value, Notation notation) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // signbit also catches negative zero, which a comparison with 0 would miss.
    const std::string sign = std::signbit(value) ? "-" : "";
    const double magnitude = std::fabs(value);
    // Zero lies below the plain range and would otherwise come out as "0.0E0" in Java notation.
    if (magnitude == 0)
        return QString::fromStdString(sign + "0.0");
    const Decimal decimal = shortestDecimal(magnitude);
    const bool plainRange = notation == Notation::Plain || (magnitude >= 1e-3 && magnitude < 1e7);
    return QString::fromStdString(sign + (plainRange ? plain(decimal) : scientific(decimal)));
}

}  // namespace

QString formatDouble(double value) { return format(value, Notation::Java); }

QString formatPlainDouble(double value) { return format(value, Notation::Plain); }

}  // namespace velmora::model
