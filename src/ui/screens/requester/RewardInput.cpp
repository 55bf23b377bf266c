/*
 * Strips the typed text to decimal digits, then reads them as a number; readReward checks no
 * characters, so it needs rewardDigits' output.
 */
#include "ui/screens/requester/RewardInput.h"

#include <QChar>
#include <QList>
#include <QStringView>

#include <limits>

namespace velmora::ui::screens {

QString rewardDigits(QStringView edited) {
    QString digits;
    for (char32_t c : edited.toUcs4()) {
        if (QChar::category(c) == QChar::Number_DecimalDigit)
            digits += QStringView(QChar::fromUcs4(c));
    }
    return digits;
}

RewardReading readReward(QStringView digits) {
    if (digits.isEmpty())
        return {};
    qint64 value = 0;
    for (char32_t c : digits.toUcs4()) {
        value = value * 10 + QChar::digitValue(c);
        // Checked after each digit, so the 64-bit value cannot overflow on long input: 2147483647
        // passes, 2147483648 is refused.
        if (value > std::numeric_limits<qint32>::max())
            return {std::nullopt, true};
    }
    return {qint32(value), false};
}

}  // namespace velmora::ui::screens
