/*
 * Checks the screen on which the user picks a point by moving the map under a fixed centre. The
 * start point, the camera's target, the device marker and the chosen centre are separate values,
 * and the tests watch which of them an event changes. The choice follows cameraIdle alone, and
 * confirm leaves it in the repository together with the purpose, then goes back. GPS answers come
 * from a queue in the fake platform and arrive through the event loop.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "qml/RecordingNavigation.h"
#include "strings/Strings.h"
#include "support/QtPrinters.h"
#include "support/RepoHarness.h"
#include "support/RunTask.h"
#include "ui/screens/map/MapDefaults.h"
#include "ui/screens/map/MapPickerScreenModel.h"

using namespace velmora;
using model::LatLon;
using ui::screens::DEFAULT_CENTER;
using ui::screens::MapPickerScreenModel;

namespace {

class MapPickerTest : public ::testing::Test, protected test::RepoHarness {
protected:
    // Purpose and initial point go in before the repository, which supplies the known position as
    // the fallback start.
    std::unique_ptr<MapPickerScreenModel> makePicker(QString purpose, std::optional<LatLon> initial = std::nullopt) {
        auto picker = std::make_unique<MapPickerScreenModel>();
        picker->setPurpose(purpose);
        picker->setInitialPoint(initial);
        picker->setRepo(&repo);
        return picker;
    }

    // Queues a single fix and has the repository fetch it, which makes it the known position for
    // screens built later.
    void knowPosition(LatLon p) {
        platform.positions = {p};
        test::runTask(repo.locate());
    }

    static LatLon start(const MapPickerScreenModel& picker) { return {picker.startLat(), picker.startLon()}; }
};

TEST_F(MapPickerTest, StartsAtTheGivenPointElseTheKnownPositionElseTheDefault) {
    // This picker must be built before knowPosition, as the repository would otherwise already
    // have a position to offer.
    auto none = makePicker("here");
    EXPECT_EQ(start(*none), DEFAULT_CENTER);
    knowPosition({59.9, 30.3});
    auto known = makePicker("here");
    EXPECT_EQ(start(*known), LatLon(59.9, 30.3));
    auto given = makePicker("here", LatLon{55.1, 37.2});
    EXPECT_EQ(start(*given), LatLon(55.1, 37.2));
    EXPECT_EQ(given->center(), LatLon(55.1, 37.2));
    EXPECT_EQ(given->zoom(), 15.0);
}

TEST_F(MapPickerTest, ConfirmHandsOverTheLastRestingCentreUnderItsPurpose) {
    auto picker = makePicker("home", LatLon{55.1, 37.2});
    test::RecordingNavigation nav;
    picker->setNav(&nav);
    // No cameraIdle has come yet, so the choice is still the initial point.
    picker->confirm();
    ASSERT_TRUE(repo.picked());
    EXPECT_EQ(*repo.picked(), (data::Picked{"home", {55.1, 37.2}}));
    EXPECT_EQ(nav.asked(), QStringList{"back"}) << "the picker closes";

    picker->cameraIdle(55.3, 37.4);
    picker->confirm();
    EXPECT_EQ(*repo.picked(), (data::Picked{"home", {55.3, 37.4}}));
    // An unconsumed result is replaced by the next confirm, whatever its purpose; the word goes
    // through unchecked.
    auto other = makePicker("elsewhere");
    other->confirm();
    EXPECT_EQ(repo.picked()->purpose, u"elsewhere");
}

TEST_F(MapPickerTest, GpsFixMovesTheCameraButNotTheChoice) {
    auto picker = makePicker("request", LatLon{55.1, 37.2});
    platform.positions = {LatLon{55.5, 37.5}};
    picker->useGps();
    // The fix arrives asynchronously. focusKey goes from 0 to 1 with it and so tells when to look.
    ASSERT_TRUE(test::runUntil([&] { return picker->focusKey() == 1; }));
    EXPECT_EQ(picker->focus(), LatLon(55.5, 37.5));
    EXPECT_EQ(picker->mapState().focus, LatLon(55.5, 37.5));
    EXPECT_EQ(picker->mapState().focusKey, 1);
    // The device's marker goes with the fix; the map has not come to rest there yet.
    EXPECT_EQ(picker->mapState().me, LatLon(55.5, 37.5));
    picker->confirm();
    // Only a cameraIdle at the new place would change the choice, and none was sent.
    EXPECT_EQ(repo.picked()->point, LatLon(55.1, 37.2));
}

TEST_F(MapPickerTest, FailedGpsShowsItsTextForGoodAndMovesNothing) {
    auto picker = makePicker("here");
    // The queue serves one entry per useGps: first no fix, then a good one.
    platform.positions = {std::nullopt, LatLon{55.5, 37.5}};
    picker->useGps();
    const QString failed = Strings::get(QStringLiteral("pick.gpsFailed"));
    ASSERT_TRUE(test::runUntil([&] { return picker->gpsError() == failed; }));
    EXPECT_EQ(picker->focusKey(), 0);
    EXPECT_FALSE(picker->focus());
    picker->useGps();
    ASSERT_TRUE(test::runUntil([&] { return picker->focusKey() == 1; }));
    // The later success moves the camera but does not clear the error text.
    EXPECT_EQ(picker->gpsError(), failed);
    EXPECT_EQ(picker->center(), DEFAULT_CENTER);
}

TEST_F(MapPickerTest, RouteArgumentsGiveThePurposeAndAStartPointOnlyWithBothCoordinates) {
    // A map with only lat counts as no point at all, rather than as a point with lon 0. An invalid
    // QVariant and one holding nullptr, the form a QML null takes, are also read as no point.
    struct Case {
        QVariant initial;
        LatLon start;
    };
    const Case cases[] = {
        {QVariantMap{{"lat", 55.1}, {"lon", 37.2}}, {55.1, 37.2}},
        {QVariantMap{{"lat", 55.1}}, DEFAULT_CENTER},
        {QVariant(), DEFAULT_CENTER},
        {QVariant::fromValue(nullptr), DEFAULT_CENTER},
    };
    for (const auto& c : cases) {
        MapPickerScreenModel picker;
        // This is the purpose before any is set.
        EXPECT_EQ(picker.purpose(), u"here");
        picker.setInitial(c.initial);
        picker.setRepo(&repo);
        EXPECT_EQ(start(picker), c.start);
    }
}

TEST_F(MapPickerTest, APositionArrivingLaterMovesOnlyTheOwnMarker) {
    auto picker = makePicker("here");
    QSignalSpy changed(picker.get(), &MapPickerScreenModel::mapStateChanged);
    knowPosition({55.6, 37.7});
    // One new position gives exactly one change signal. With focusKey still 0 the camera has no
    // new target, so a user already choosing a point is not pulled away.
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(picker->mapState().me, LatLon(55.6, 37.7));
    EXPECT_EQ(picker->mapState().focusKey, 0);
    EXPECT_EQ(start(*picker), DEFAULT_CENTER);
}

}  // namespace
