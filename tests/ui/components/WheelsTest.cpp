/*
 * Checks the arithmetic of scrolling wheels that pick hours and minutes, and the WheelState object
 * that reports what they settle on. A value first becomes a start row, clamped to the ends; at
 * rest, the row is compared with the value and reported only if they differ. Minutes go through an
 * extra conversion, as their wheel turns in steps of five. WheelState reads its range and value at
 * componentComplete(), so these must be set earlier.
 */
#include "ui/components/WheelState.h"
#include "ui/components/Wheels.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace Qt::StringLiterals;
namespace components = velmora::ui::components;
namespace wheel = velmora::ui::components::wheel;
namespace minuteWheel = velmora::ui::components::minuteWheel;
using components::WheelState;

namespace {

TEST(FormatHms, PadsEachPartAndLetsHoursGrow) {
    // 100000 s is 27 h (97200 s), 46 min (2760 s) and 40 s. Negative input shows as zero, down to
    // the lowest qint64, which has no positive counterpart. The last case has more hours than a
    // 32-bit int can hold.
    const std::pair<qint64, const char*> cases[] = {
        {0, "00:00:00"},
        {59, "00:00:59"},
        {3661, "01:01:01"},
        {90000, "25:00:00"},
        {360000, "100:00:00"},
        {-5, "00:00:00"},
        {3725, "01:02:05"},
        {100000, "27:46:40"},
        {std::numeric_limits<qint64>::min(), "00:00:00"},
        {8'639'999'999'999, "2399999999:59:59"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(components::formatHms(seconds), QString::fromLatin1(text)) << seconds;
}

TEST(Wheel, HighlightsTheNextRowOnlyPastHalfARow) {
    // Rows are 40 high. At 20, exactly half, the first row stays lit, and at 20.5 the next takes
    // over. Likewise 60 is still row 1 and 61 is row 2. Scrolling above the top stays on row 0.
    const std::pair<qreal, int> cases[] = {
        {0, 0}, {20, 0}, {20.5, 1}, {21, 1}, {40, 1}, {60, 1}, {61, 2}, {-15, 0},
    };
    for (const auto& [scrolled, row] : cases)
        EXPECT_EQ(wheel::centredRow(scrolled, 40), row) << scrolled;
}

TEST(Wheel, StartsOnTheValueOrTheNearerEnd) {
    const struct {
        int value, first, count, row;
    } cases[] = {{5, 0, 24, 5}, {30, 0, 24, 23}, {-3, 0, 24, 0}, {1, 0, 12, 1}, {14, 0, 12, 11}, {7, 5, 10, 2}};
    // The row is counted from the first value: 7 on a wheel that starts at 5 is row 2.
    for (const auto& c : cases)
        EXPECT_EQ(wheel::startRow(c.value, c.first, c.count), c.row) << c.value;
}

struct DurationCase {
    const char* name;
    int hours;
    int minutes;
    int hourRow;
    int minuteRow;
    std::optional<int> hourReport;    // what the hour wheel says on its first showing
    std::optional<int> minuteReport;  // and the minute wheel, in minutes
};

// The hour wheel over 0..23 and the minute wheel over rows 0..11, first shown and at rest.
TEST(DurationWheels, StartPositionsAndFirstReports) {
    const DurationCase cases[] = {
        {"2 h 7 min shows 05 and says nothing", 2, 7, 2, 1, std::nullopt, std::nullopt},
        {"3725 s (1 h 2 min) shows 01:00 and says nothing", 1, 2, 1, 0, std::nullopt, std::nullopt},
        {"100000 s (27 h 46 min) snaps the hours to 23", 27, 46, 23, 9, 23, std::nullopt},
        {"30 h snaps to 23", 30, 0, 23, 0, 23, std::nullopt},
        {"70 min snaps to 55", 1, 70, 1, 11, std::nullopt, 55},
        {"a step is kept", 0, 55, 0, 11, std::nullopt, std::nullopt},
    };
    for (const DurationCase& c : cases) {
        // Values are compared as rows, not minutes. 7 min is row 1, shown as 05, and the two lost
        // minutes cause no report. 70 min gives a row beyond 11, so the wheel starts on row 11 and
        // reports it, which is 55 min.
        const int minuteValue = minuteWheel::rowOf(c.minutes);
        EXPECT_EQ(wheel::startRow(c.hours, 0, 24), c.hourRow) << c.name;
        EXPECT_EQ(wheel::startRow(minuteValue, 0, minuteWheel::kRows), c.minuteRow) << c.name;
        EXPECT_EQ(wheel::restingReport(c.hourRow, 0, 24, c.hours), c.hourReport) << c.name;
        const auto minuteRowReport = wheel::restingReport(c.minuteRow, 0, minuteWheel::kRows, minuteValue);
        EXPECT_EQ(minuteRowReport ? std::optional(minuteWheel::minutesOf(*minuteRowReport)) : std::nullopt,
                  c.minuteReport)
            << c.name;
    }
}

TEST(WheelState, ReportsOnlyAChangeAndKeepsReportingWhileTheCallerIgnoresIt) {
    WheelState state;
    state.classBegin();
    // Set by name through the meta-object, as QML does, and before componentComplete(), which
    // fixes the start row.
    state.setProperty("first", 0);
    state.setProperty("last", 23);
    state.setProperty("value", 2);
    state.componentComplete();
    EXPECT_EQ(state.startRow(), 2);
    QSignalSpy reports(&state, &WheelState::report);
    state.settle(state.startRow());
    EXPECT_TRUE(reports.isEmpty());
    // Settling compares with the current value, not with the last report. The value is still 2, so
    // row 3 is reported twice and falls silent once the caller has set 3.
    state.settle(3);
    state.settle(3);
    ASSERT_EQ(reports.size(), 2) << "the caller did not pass 3 back";
    EXPECT_EQ(reports[0][0].toInt(), 3);
    state.setProperty("value", 3);
    state.settle(3);
    EXPECT_EQ(reports.size(), 2);
    state.setProperty("value", 10);
    EXPECT_EQ(state.startRow(), 2) << "a later value does not move the wheel";
}

TEST(WheelState, AValueOutsideTheRangeReportsTheNearerEndAtOnce) {
    WheelState state;
    state.setProperty("first", 0);
    state.setProperty("last", 11);
    state.setProperty("value", 14);
    state.componentComplete();
    // The spy is attached after completion, so the one report it sees comes from settling and not
    // from the start.
    QSignalSpy reports(&state, &WheelState::report);
    state.settle(state.startRow());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0][0].toInt(), 11);
    // 470 is 11.75 rows of 40, which would round to row 12 without the clamp.
    EXPECT_EQ(state.centredRow(11 * 40 + 30, 40), 11) << "never past the last row";
}

}  // namespace

// One notch of a mouse wheel moves one row, wherever the wheel's notch size would fling the list to;
// a touchpad's small steps add up to notches; the ends hold.
TEST(Wheel, ANotchTurnsOneRow) {
    const struct {
        const char* name;
        int row, unturned, angleDelta;
        wheel::Turn turned;
    } cases[] = {
        {"a notch back", 3, 0, -120, {4, 0}},
        {"a notch forward", 3, 0, 120, {2, 0}},
        {"two notches in one turn", 3, 0, -240, {5, 0}},
        {"a touchpad's step", 3, 0, -40, {3, -40}},
        {"steps that make a notch", 3, -80, -40, {4, 0}},
        {"past a notch", 3, -100, -40, {4, -20}},
        {"steps back the other way", 3, -80, 40, {3, -40}},
        {"at the last row", 23, 0, -120, {23, 0}},
        {"at the first row", 0, 0, 360, {0, 0}},
    };
    for (const auto& c : cases) {
        // A notch is 120, and a negative delta moves to a later row. Starting with -100 unturned,
        // a step of -40 makes -140: one row on, with -20 kept for the next event. At either end
        // the whole notches are used up without moving, so nothing is stored that would delay
        // turning back.
        const wheel::Turn turned = wheel::turn(c.row, 24, c.unturned, c.angleDelta);
        EXPECT_EQ(turned.row, c.turned.row) << c.name;
        EXPECT_EQ(turned.unturned, c.turned.unturned) << c.name;
    }
}
