/*
 * Checks three small helpers of the map screen that need no repository or event loop: the line of
 * nearby counts, the opacity curve of the chat button's robot and the warning triangle's outline.
 * Each is a calculation from plain numbers, so inputs and expected results stand side by side.
 */
#include <gtest/gtest.h>

#include "strings/Strings.h"
#include "ui/screens/map/ChatFade.h"
#include "ui/screens/map/HazardShape.h"
#include "ui/screens/map/NearbyText.h"

using namespace velmora;
using namespace velmora::ui::screens;

namespace {

TEST(NearbyText, SaysWhatThereIsAndNothingForNeither) {
    // Zero and negative counts are treated alike: 4 and -2 give the requests-only text, -3 and -3
    // give none.
    struct Case {
        qint32 waiting, helpers;
        std::optional<QString> text;
    };
    const Case cases[] = {
        {3, 2, Strings::format(QStringLiteral("map.nearby.both"), 3, 2)},
        {0, 5, Strings::format(QStringLiteral("map.nearby.helpers"), 5)},
        {-1, 1, Strings::format(QStringLiteral("map.nearby.helpers"), 1)},
        {3, 0, Strings::format(QStringLiteral("map.nearby.requests"), 3)},
        {4, -2, Strings::format(QStringLiteral("map.nearby.requests"), 4)},
        {0, 0, std::nullopt},
        {-3, -3, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nearbyText(c.waiting, c.helpers), c.text) << c.waiting << " " << c.helpers;
    // The cases above build their expectation from the string table, so this literal pins the
    // wording and the order of the two counts.
    EXPECT_EQ(*nearbyText(3, 2), u"Рядом ждут помощи: 3 · готовы помочь: 2");
}

TEST(ChatFade, RobotAloneThenCrossFadesBothWays) {
    // The robot is fully shown up to 0.4, fades out by 0.5, stays hidden until 0.9 and returns by
    // 1.0. Each fade lasts 0.1, so 0.45 lies halfway and gives 0.5, and 0.99 gives 0.09 / 0.1 =
    // 0.9.
    const std::pair<double, double> curve[] = {
        {0.0, 1.0}, {0.39, 1.0}, {0.4, 1.0},  {0.45, 0.5}, {0.5, 0.0},
        {0.7, 0.0}, {0.9, 0.0},  {0.95, 0.5}, {0.99, 0.9}, {1.0, 1.0},
    };
    for (const auto& [phase, robot] : curve)
        EXPECT_NEAR(ChatFade::robotOpacity(phase), robot, 1e-9) << phase;
}

TEST(ChatFade, FollowsItsPhase) {
    ChatFade fade;
    EXPECT_EQ(fade.robot(), 1.0);
    fade.setPhase(0.45);
    EXPECT_NEAR(fade.robot(), 0.5, 1e-9);
    EXPECT_EQ(fade.periodMs(), 4000);
}

TEST(HazardShape, TrianglesScaleWithTheDrawingArea) {
    // The 76 dp button with its 17 dp inset leaves 42 dp.
    const QList<QPointF> outer = HazardShape::outer(42, 42);
    const QList<QPointF> inner = HazardShape::inner(42, 42);
    // The first point is repeated at the end to close the outline.
    EXPECT_EQ(outer, (QList<QPointF>{{21, 0}, {42, 42}, {0, 42}, {21, 0}}));
    ASSERT_EQ(inner.size(), 4);
    // The margin is 0.27 of the width: 0.27 * 42 = 11.34. The lower corners move in by 0.9 of it
    // sideways and 0.55 of it upwards.
    EXPECT_NEAR(inner[0].y() - outer[0].y(), 11.34, 1e-9);
    EXPECT_NEAR(inner[0].x(), 21, 1e-9);
    EXPECT_NEAR(inner[1].x(), 42 - 0.9 * 11.34, 1e-9);
    EXPECT_NEAR(inner[1].y(), 42 - 0.55 * 11.34, 1e-9);
    EXPECT_NEAR(inner[2].x(), 0.9 * 11.34, 1e-9);
    EXPECT_EQ(inner.front(), inner.back());
    // Wider than high: the margin follows the width.
    EXPECT_NEAR(HazardShape::inner(100, 50)[0].y(), 27, 1e-9);
}

}  // namespace
