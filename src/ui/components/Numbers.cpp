#include "ui/components/Numbers.h"

#include <cmath>

namespace velmora::ui::components {

QString fixed(double x, qint32 digits) {
    if (std::isnan(x))
        return QStringLiteral("NaN");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    constexpr qint32 kMaxDigits = 18;  // 10^18 is the largest power of ten in 64 bits
    const qint32 d = std::clamp(digits, 0, kMaxDigits);
    qint64 p = 1;
    for (qint32 i = 0; i < d; ++i)
        p *= 10;
    // x·p is taken in double, so 1.115 to two digits is "1.12": the product is 111.5 in double,
    // though 1.115 is stored a hair below. std::round rounds it without adding 0.5 first, which
    // would itself round 0.49999999999999994 up to 1.
    const double scaled = std::round(std::fabs(x) * static_cast<double>(p));
    if (scaled >= 9.2e18)  // beyond 64 bits: plain decimal of the rounded value
        return QString::number(x, 'f', d);
    const qint64 a = static_cast<qint64>(scaled);
    QString text = QString::number(a / p);
    if (d > 0)
        text += u'.' + QString::number(a % p).rightJustified(d, u'0');
    return x < 0 && a != 0 ? u'-' + text : text;
}

QString pad2(qint32 value) { return QString::number(value).rightJustified(2, u'0'); }

QString grouped(qint64 value) {
    QString digits = QString::number(value);
    const qsizetype first = value < 0 ? 1 : 0;
    for (qsizetype at = digits.size() - 3; at > first; at -= 3)
        digits.insert(at, QChar(0x00A0));
    return digits;
}

}  // namespace velmora::ui::components
