/*
 * Reads a hexadecimal string into an opaque QColor, digit by digit through one 64-bit number whose
 * lowest 24 bits become the colour.
 */
#include "ui/theme/Hex.h"

#include <stdexcept>

namespace velmora::ui::theme {

namespace {

int digitValue(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

}  // namespace

QColor hex(QStringView text) {
    const QStringView digits = text.startsWith(u'#') ? text.sliced(1) : text;
    constexpr qsizetype kMaxDigits = 16;  // what fits one 64-bit number
    // The length limit keeps the shifts below from pushing leading digits out of the number.
    if (digits.isEmpty() || digits.size() > kMaxDigits)
        throw std::invalid_argument("not a hexadecimal colour: " + text.toString().toStdString());
    quint64 value = 0;
    for (QChar c : digits) {
        const int digit = digitValue(c);
        if (digit < 0)
            throw std::invalid_argument("not a hexadecimal colour: " + text.toString().toStdString());
        // Each digit moves the earlier ones up four bits: "D8" gives 13, then 13 * 16 + 8 = 216.
        value = value << 4 | quint64(digit);
    }
    // Short text counts as a number with leading zeros: "#FFF" is 0x000FFF, not white.
    return QColor::fromRgb(QRgb(0xFF000000u | (value & 0xFFFFFFu)));
}

}  // namespace velmora::ui::theme
