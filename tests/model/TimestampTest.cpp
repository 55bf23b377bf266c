/*
 * Pins the timestamp grammar: a full date, a capital T, hours and minutes with optional seconds
 * and fraction, then Z or a signed hh:mm offset. Text that fits becomes a UTC date-time; other
 * text yields an empty optional.
 */
#include "model/Timestamp.h"

#include <gtest/gtest.h>

using velmora::model::parseTimestamp;

TEST(Timestamp, ReadsDateTimesWithAnOffsetAsUtcInstants) {
    // Offsets are subtracted to reach this instant: 15:00 at +03:00 and 07:30 at -04:30 are both
    // 12:00 UTC, and midnight at +12:00 falls back to the day before. Fractions are cut to
    // milliseconds, so .123456789 gives 123.
    const QDateTime noonUtc(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);
    const struct {
        const char* text;
        QDateTime expected;
    } cases[] = {
        {"2026-12-15T12:00:00Z", noonUtc},
        {"2026-12-15T15:00:00+03:00", noonUtc},
        {"2026-12-15T07:30:00-04:30", noonUtc},
        {"2026-12-15T12:00Z", noonUtc},
        {"2026-12-16T00:00:00+12:00", noonUtc},
        {"2026-12-15T12:00:00.250Z", noonUtc.addMSecs(250)},
        {"2026-12-15T12:00:00.5+00:00", noonUtc.addMSecs(500)},
        {"2026-12-15T12:00:00.123456789Z", noonUtc.addMSecs(123)},
        {"2024-02-29T23:59:59-00:00", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59), Qt::UTC)},
    };
    for (const auto& c : cases) {
        const auto parsed = parseTimestamp(QString::fromLatin1(c.text));
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
        // QDateTime equality compares instants, so a result still carrying its offset would pass
        // the line above.
        EXPECT_EQ(parsed->timeSpec(), Qt::UTC) << c.text;
    }
}

TEST(Timestamp, AnythingElseIsAbsent) {
    // Nine fraction digits are accepted, ten are not. Second 60 and hour 24 are refused too, not
    // rolled over.
    for (const char* text : {
             "",
             "2026-12-15T12:00:00",        // no offset
             "2026-12-15",                 // no time
             "2026-12-15 12:00:00Z",       // space for T
             "2026-12-15t12:00:00z",       // lower case
             "2026-12-15T12:00:00+0300",   // basic-format offset
             "2026-12-15T12:00:00+03",     // hours only
             "2026-12-15T12:00:00+19:00",  // beyond any zone
             "2026-12-15T12:00:00+03:60",
             "2026-02-30T12:00:00Z",  // no such day
             "2026-13-01T12:00:00Z",
             "2026-12-15T24:00:00Z",
             "2026-12-15T12:60:00Z",
             "2026-12-15T12:00:60Z",
             "2026-12-15T12:00:00.Z",  // empty fraction
             "2026-12-15T12:00:00.1234567890Z",
             "2026-12-15T12:00:00Z ",  // trailing blank
             " 2026-12-15T12:00:00Z",
             "26-12-15T12:00:00Z",
             "2026-12-15T1:00:00Z",
             "1765800000",
         })
        EXPECT_EQ(parseTimestamp(QString::fromLatin1(text)), std::nullopt) << text;
}
