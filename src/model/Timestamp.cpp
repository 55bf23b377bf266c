/*
 * Turns an ISO-8601 text into a UTC QDateTime in a single pass from left to right. parseTimestamp
 * hands one Scanner to the date, time and offset readers in turn; they share its position, so they
 * must run in the order of the text. An empty optional from one of them ends the parse, and
 * nothing is read twice.
 */
#include "model/Timestamp.h"

#include <QDate>
#include <QTime>

namespace velmora::model {

namespace {

// Walks the text left to right; every step either consumes what it expects or fails.
class Scanner {
public:
    explicit Scanner(QStringView text) : text_(text) {}

    bool atEnd() const { return pos_ == text_.size(); }
    bool peek(char16_t c) const { return pos_ < text_.size() && text_[pos_] == c; }

    bool take(char16_t c) {
        if (!peek(c))
            return false;
        ++pos_;
        return true;
    }

    // Exactly `count` ASCII digits.
    std::optional<int> number(int count) {
        // A failure part way leaves pos_ after the digits already read; the callers give up then,
        // so it is not set back.
        int value = 0;
        for (int i = 0; i < count; ++i, ++pos_) {
            if (pos_ >= text_.size() || text_[pos_] < u'0' || text_[pos_] > u'9')
                return std::nullopt;
            value = value * 10 + (text_[pos_].unicode() - u'0');
        }
        return value;
    }

    // One to nine digits after the decimal point, as milliseconds (further digits dropped).
    std::optional<int> fractionAsMillis() {
        int millis = 0;
        int count = 0;
        while (pos_ < text_.size() && text_[pos_] >= u'0' && text_[pos_] <= u'9') {
            if (count < 3)
                millis = millis * 10 + (text_[pos_].unicode() - u'0');
            ++count;
            ++pos_;
        }
        // The loop above runs past the third digit so that a tenth one is noticed here and
        // refused.
        if (count == 0 || count > 9)
            return std::nullopt;
        // Fewer than three digits are scaled up: ".25" gives 25 with a count of 2, then 250 ms.
        for (int i = count; i < 3; ++i)
            millis *= 10;
        return millis;
    }

private:
    QStringView text_;
    qsizetype pos_ = 0;
};

std::optional<QDate> readDate(Scanner& s) {
    const auto year = s.number(4);
    if (!year || !s.take(u'-'))
        return std::nullopt;
    const auto month = s.number(2);
    if (!month || !s.take(u'-'))
        return std::nullopt;
    const auto day = s.number(2);
    if (!day || !QDate::isValid(*year, *month, *day))
        return std::nullopt;
    return QDate(*year, *month, *day);
}

std::optional<QTime> readTime(Scanner& s) {
    const auto hour = s.number(2);
    if (!hour || !s.take(u':'))
        return std::nullopt;
    const auto minute = s.number(2);
    if (!minute)
        return std::nullopt;
    int second = 0;
    int millis = 0;
    // The fraction is looked for only after seconds, so "13:30.5" stops at the dot and then fails
    // in readOffset.
    if (s.take(u':')) {
        const auto sec = s.number(2);
        if (!sec)
            return std::nullopt;
        second = *sec;
        if (s.take(u'.')) {
            const auto fraction = s.fractionAsMillis();
            if (!fraction)
                return std::nullopt;
            millis = *fraction;
        }
    }
    if (!QTime::isValid(*hour, *minute, second, millis))
        return std::nullopt;
    return QTime(*hour, *minute, second, millis);
}

// Seconds east of UTC.
std::optional<int> readOffset(Scanner& s) {
    if (s.take(u'Z'))
        return 0;
    int sign = 0;
    if (s.take(u'+'))
        sign = 1;
    else if (s.take(u'-'))
        sign = -1;
    else
        return std::nullopt;
    const auto hours = s.number(2);
    if (!hours || !s.take(u':'))
        return std::nullopt;
    const auto minutes = s.number(2);
    // Up to 18 hours either way: 18:00 makes 1080 minutes and passes, 18:01 makes 1081 and fails.
    if (!minutes || *minutes > 59 || *hours * 60 + *minutes > 18 * 60)
        return std::nullopt;
    return sign * (*hours * 3600 + *minutes * 60);
}

}  // namespace

std::optional<QDateTime> parseTimestamp(QStringView text) {
    Scanner s(text);
    const auto date = readDate(s);
    if (!date || !s.take(u'T'))
        return std::nullopt;
    const auto time = readTime(s);
    if (!time)
        return std::nullopt;
    const auto offset = readOffset(s);
    // Text left over after the offset makes the whole timestamp invalid.
    if (!offset || !s.atEnd())
        return std::nullopt;
    // Local time minus its offset is UTC: 13:30 at +03:00 has an offset of 10800 seconds and
    // becomes 10:30.
    return QDateTime(*date, *time, Qt::UTC).addSecs(-*offset);
}

}  // namespace velmora::model
