/*
 * Pins the text that doubles are written as: formatDouble switches to an exponent for very small
 * and very large values, while formatPlainDouble writes all digits out. Tables of values and exact
 * texts fix the form, and reading the text back confirms that no precision is lost.
 */
#include "model/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using velmora::model::formatDouble;
using velmora::model::formatPlainDouble;

TEST(NumberFormat, WritesTheShortestRoundTripInJavaForm) {
    // The rows sit on both sides of the switch to an exponent: 0.001 and 9999999.0 stay plain,
    // 0.0009999 and 1.0e7 do not. At least one digit follows the point, as in "1.0E7". The
    // smallest denormal is "4.9E-324", although the shorter 5E-324 would read back as the same
    // value.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {14.0, "14.0"},
        {55.7522, "55.7522"},
        {37.6156, "37.6156"},
        {-122.5, "-122.5"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {100.0, "100.0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {0.001, "0.001"},
        {0.0009999, "9.999E-4"},
        {5.0e-4, "5.0E-4"},
        {9999999.0, "9999999.0"},
        {1.0e7, "1.0E7"},
        {1.25e7, "1.25E7"},
        {-1.0e-10, "-1.0E-10"},
        {1.0e21, "1.0E21"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E308"},
        {std::numeric_limits<double>::denorm_min(), "4.9E-324"},
        {2.0e-3, "0.002"},
        {123456.789, "123456.789"},
    };
    // Comparing texts tells -0.0 from 0.0, which are equal as numbers.
    for (const auto& c : cases)
        EXPECT_EQ(formatDouble(c.value).toStdString(), c.text);
}

TEST(NumberFormat, WritesNonFiniteValuesByName) {
    EXPECT_EQ(formatDouble(std::nan("")), "NaN");
    EXPECT_EQ(formatDouble(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(formatDouble(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(NumberFormat, TextReadsBackAsTheSameValue) {
    // The comparison is exact, with no tolerance, so one lost digit fails it.
    for (double v : {1.0 / 3, 2.0 / 3 * 1e-5, 6.02214076e23, 0.1, 42.4242424242, 1e-300, 8.5e-4})
        EXPECT_EQ(formatDouble(v).toDouble(), v) << formatDouble(v).toStdString();
}

TEST(NumberFormat, PlainFormNeverSwitchesToScientificNotation) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {5.0e-4, "0.0005"},    {-5.0e-4, "-0.0005"},  {0.0009999, "0.0009999"},
        {1.0e-7, "0.0000001"}, {1.0e7, "10000000.0"}, {1.25e7, "12500000.0"},
        {55.7522, "55.7522"},  {37.0, "37.0"},        {-0.0, "-0.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatPlainDouble(c.value).toStdString(), c.text);
        // This cannot see the sign of -0.0, which equals 0.0; the text comparison above covers it.
        EXPECT_EQ(formatPlainDouble(c.value).toDouble(), c.value) << c.text;
    }
}
