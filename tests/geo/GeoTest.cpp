/*
 * Pins the texts for distances and travel times with tables of inputs on both sides of each
 * rounding step and change of unit.
 */
#include "geo/Geo.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmora::geo {
namespace {

using namespace Qt::StringLiterals;

struct TextCase {
    std::optional<qint32> value;
    QString text;
};

// The raw metres choose the form before rounding: 9950 is below 10000, so it keeps its decimal and
// reads "10,0 км", while 10000 reads "10 км". Halves round up, as 1050 to 1,1, and negatives stay
// in metres.
TEST(Geo, FormatDistance) {
    const TextCase cases[] = {
        {std::nullopt, u"—"_s},
        {-5, u"-5 м"_s},
        {0, u"0 м"_s},
        {999, u"999 м"_s},
        {1000, u"1,0 км"_s},
        {1049, u"1,0 км"_s},
        {1050, u"1,1 км"_s},
        {1250, u"1,3 км"_s},
        {1949, u"1,9 км"_s},
        {1950, u"2,0 км"_s},
        {9949, u"9,9 км"_s},
        {9950, u"10,0 км"_s},
        {9999, u"10,0 км"_s},
        {10000, u"10 км"_s},
        {10499, u"10 км"_s},
        {10500, u"11 км"_s},
        {123456, u"123 км"_s},
        {std::numeric_limits<qint32>::max(), u"2147484 км"_s},
        {std::numeric_limits<qint32>::min(), u"-2147483648 м"_s},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(Geo::formatDistance(c.value), c.text) << c.value.value_or(-1);
}

// Below an hour, minutes round half up and never fall under one: 89 gives 1, 90 gives 2, 3570
// gives 60. From 3600 seconds on, leftover seconds are dropped, so 3659 is still 1 ч 0 мин.
TEST(Geo, FormatEta) {
    const TextCase cases[] = {
        {std::nullopt, u"—"_s},
        {-30, u"~1 мин"_s},
        {0, u"~1 мин"_s},
        {59, u"~1 мин"_s},
        {89, u"~1 мин"_s},
        {90, u"~2 мин"_s},
        {149, u"~2 мин"_s},
        {150, u"~3 мин"_s},
        {3569, u"~59 мин"_s},
        {3570, u"~60 мин"_s},
        {3599, u"~60 мин"_s},
        {3600, u"~1 ч 0 мин"_s},
        {3659, u"~1 ч 0 мин"_s},
        {3660, u"~1 ч 1 мин"_s},
        {5400, u"~1 ч 30 мин"_s},
        {86400, u"~24 ч 0 мин"_s},
        {std::numeric_limits<qint32>::max(), u"~596523 ч 14 мин"_s},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(Geo::formatEta(c.value), c.text) << c.value.value_or(-1);
}

}  // namespace
}  // namespace velmora::geo
