#include <gtest/gtest.h>

#include <QFont>
#include <QQuickItem>

#include <algorithm>

#include "ShellWindow.h"
#include "api/VelmoraApi.h"
#include "app/Routes.h"
#include "data/Repo.h"
#include "e2e/Phone.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"
#include "support/RunTask.h"
#include "support/WheelTurn.h"
#include "ui/components/MapHolder.h"

// The mouse wheel in the client's window, turned a notch at a time where the user's pointer is.

using namespace velmora;

namespace {

constexpr int kNotch = 120;  // towards the screen: earlier numbers, the page up, the map closer
constexpr int kSpinMs = 80;  // between two notches of one spin of the wheel

QQuickItem* pageAround(QQuickItem* item) {
    QQuickItem* page = item->parentItem();
    while (page && !page->inherits("QQuickFlickable"))
        page = page->parentItem();
    return page;
}

qreal scrolled(const QQuickItem* page) { return page->property("contentY").toReal(); }

bool still(const QQuickItem* page) {
    return test::runUntil([page] { return !page->property("moving").toBool(); });
}

// The driver's profile with the presence's "here" tab chosen, where its duration wheels show.
void openTheDurationWheels(test::ShellWindow& phone) {
    ASSERT_TRUE(phone.openSignedIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.press(QStringLiteral("tab-profile")));
    ASSERT_TRUE(phone.reached(app::route::PROFILE));
    test::click(phone.window(),
                test::findItem(phone.item(QStringLiteral("presenceTabsSegments")), QStringLiteral("segment2")));
    ASSERT_TRUE(phone.shown(QStringLiteral("hoursWheelList")));
}

// One notch of the mouse wheel moves a duration wheel one value, so every hour can be reached, and
// the profile's page stays where it is under it.
TEST(WheelThroughTheWindow, ANotchMovesADurationWheelOneValue) {
    test::ShellWindow phone;
    ASSERT_NO_FATAL_FAILURE(openTheDurationWheels(phone));
    ASSERT_TRUE(phone.says(QStringLiteral("durationTotal"), QStringLiteral("03:00:00")));
    QQuickItem* page = pageAround(phone.item(QStringLiteral("hoursWheel")));
    ASSERT_NE(page, nullptr);
    test::scrollIntoView(phone.item(QStringLiteral("hoursWheel")));
    ASSERT_TRUE(test::nextFrame(phone.window()));
    const qreal kept = scrolled(page);

    const struct {
        const char* wheel;
        int notches;
        const char* total;
    } turns[] = {{"hoursWheel", -1, "04:00:00"},
                 {"hoursWheel", -1, "05:00:00"},
                 {"hoursWheel", 1, "04:00:00"},
                 {"minutesWheel", -1, "04:05:00"}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.total);
        test::turnWheel(phone.window(), test::middleOf(phone.item(QString::fromLatin1(turn.wheel))),
                        turn.notches * kNotch);
        EXPECT_TRUE(phone.says(QStringLiteral("durationTotal"), QString::fromLatin1(turn.total)))
            << phone.item(QStringLiteral("durationTotal"))->property("text").toString().toStdString();
        ASSERT_TRUE(still(page));
        EXPECT_EQ(scrolled(page), kept) << "the page stays under the wheel";
    }
}

// The row of the wheel's list at `index`, or null while none is made for it.
QQuickItem* rowOf(QQuickItem* list, int index) {
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
    return row;
}

QFont fontOf(const QQuickItem* text) { return text->property("font").value<QFont>(); }

// The wheels' choice, their centre row, reads 24 bold and the rows around it 18 normal, the ":"
// between the wheels bold as the choice; a turn gives the new centre the choice's type.
TEST(WheelThroughTheWindow, TheCentreRowStandsOutInItsType) {
    test::ShellWindow phone;
    ASSERT_NO_FATAL_FAILURE(openTheDurationWheels(phone));
    test::scrollIntoView(phone.item(QStringLiteral("hoursWheel")));

    const auto rowsAroundTheCentre = [&](const char* wheel) {
        SCOPED_TRACE(wheel);
        QQuickItem* list = phone.item(QString::fromLatin1(wheel) + QStringLiteral("List"));
        ASSERT_NE(list, nullptr);
        const int centre = list->property("currentIndex").toInt();
        const struct {
            int row;
            int pixelSize;
            int weight;
        } rows[] = {{centre - 1, 18, QFont::Normal}, {centre, 24, QFont::Bold}, {centre + 1, 18, QFont::Normal}};
        for (const auto& row : rows) {
            if (row.row < 0)
                continue;  // the wheel rests on its first number
            SCOPED_TRACE(row.row - centre);
            QQuickItem* text = rowOf(list, row.row);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(fontOf(text).pixelSize(), row.pixelSize);
            EXPECT_EQ(fontOf(text).weight(), row.weight);
        }
    };
    rowsAroundTheCentre("hoursWheel");
    rowsAroundTheCentre("minutesWheel");

    QQuickItem* hours = phone.item(QStringLiteral("hoursWheel"));
    const QList<QQuickItem*> between = hours->parentItem()->childItems();
    const auto colon = std::find_if(between.begin(), between.end(),
                                    [](QQuickItem* item) { return item->property("text") == QStringLiteral(":"); });
    ASSERT_NE(colon, between.end());
    EXPECT_EQ(fontOf(*colon).pixelSize(), 24);
    EXPECT_EQ(fontOf(*colon).weight(), QFont::Bold);

    test::turnWheel(phone.window(), test::middleOf(hours), -kNotch);
    ASSERT_TRUE(phone.says(QStringLiteral("durationTotal"), QStringLiteral("04:00:00")));
    SCOPED_TRACE("turned");
    rowsAroundTheCentre("hoursWheel");
}

// The maps that lie in a scrolling page: the creation screen's over the draft, the requester's
// view's and the helper's view's. The wheel scrolls the page under the pointer: a map the page slides
// under a still pointer, or that the pointer passes over while the wheel spins, does not take the
// next notch, which scrolls on. The map zooms with Ctrl held, or once the pointer moved to it and the
// spin paused.
class MapInAPage {
public:
    MapInAPage(const test::ShellWindow& phone, const QString& name) : phone_(phone), name_(name) {}

    void wheelsAsADesktopPageDoes() {
        QQuickItem* map = phone_.item(name_);
        ASSERT_NE(map, nullptr);
        auto* holder = map->findChild<ui::components::MapHolder*>();
        ASSERT_NE(holder, nullptr);
        ASSERT_TRUE(test::runUntil([&] { return holder->drawn(); }));
        QQuickItem* page = pageAround(map);
        ASSERT_NE(page, nullptr);
        int rests = 0;
        QObject::connect(
            holder, &ui::components::MapHolder::cameraIdle, page, [&rests] { ++rests; }, Qt::QueuedConnection);
        // Each case starts with the page at its top, the map whole in view.
        const QVariant top = page->property("originY");
        const auto atTheTop = [&] {
            page->setProperty("contentY", top);
            return test::nextFrame(window());
        };
        ASSERT_TRUE(atTheTop());

        // The pointer rests just above the map; the page scrolls until the map lies under it.
        const QPointF pointer = map->mapToScene(QPointF(map->width() / 2, -12));
        const auto underPointer = [&] { return map->contains(map->mapFromScene(pointer)); };
        for (int notch = 0; !underPointer(); ++notch) {
            ASSERT_LT(notch, 20) << "the map never came under the pointer";
            ASSERT_NO_FATAL_FAILURE(scrollsThePage(page, pointer));
        }
        {
            SCOPED_TRACE("the map slid under the still pointer");
            ASSERT_NO_FATAL_FAILURE(scrollsThePage(page, pointer));
        }
        ASSERT_TRUE(atTheTop());
        {
            // The next notch of the same spin, the pointer moving over the map on its way down the page.
            SCOPED_TRACE("the pointer passes over the map");
            ASSERT_NO_FATAL_FAILURE(scrollsThePage(page, pointer));
            test::movePointer(window(), test::middleOf(map));
            ASSERT_NO_FATAL_FAILURE(scrollsThePage(page, test::middleOf(map), kSpinMs));
        }
        ASSERT_TRUE(atTheTop());

        const struct {
            const char* name;
            bool pointerMoves;
            Qt::KeyboardModifiers modifiers;
        } zooms[] = {{"Ctrl held", false, Qt::ControlModifier}, {"the pointer moved to the map", true, {}}};
        for (const auto& zoom : zooms) {
            SCOPED_TRACE(zoom.name);
            const QPointF at = test::middleOf(map) + QPointF(0, zoom.pointerMoves ? 8 : 0);
            if (zoom.pointerMoves)
                test::movePointer(window(), at);
            const qreal kept = scrolled(page);
            const int restsBefore = rests;
            test::turnWheel(window(), at, kNotch, zoom.modifiers);
            EXPECT_TRUE(test::runUntil([&] { return rests > restsBefore; })) << "the map zooms";
            ASSERT_TRUE(still(page));
            EXPECT_EQ(scrolled(page), kept) << "the page stays";
        }
    }

private:
    QQuickWindow* window() const { return phone_.window(); }

    // A notch away from the screen at the pointer, after a pause or `afterMs` after the last one.
    void scrollsThePage(QQuickItem* page, QPointF pointer, int afterMs = 1000) const {
        const qreal before = scrolled(page);
        test::turnWheel(window(), pointer, -kNotch, {}, afterMs);
        ASSERT_TRUE(test::runUntil([&] { return scrolled(page) > before; })) << "the page scrolls";
        ASSERT_TRUE(still(page));
    }

    const test::ShellWindow& phone_;
    QString name_;
};

TEST(WheelThroughTheWindow, AMapInAPageZoomsOnlyWithCtrlOrUnderAPointerThatMovedToIt) {
    if (!test::mapsDraw())
        GTEST_SKIP() << "maps draw only on the test display (VELMORA_TESTS_ON_DISPLAY)";
    test::ShellWindow phone;
    ASSERT_TRUE(phone.openSignedIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.press(QStringLiteral("hazard")));
    ASSERT_TRUE(phone.reached(app::route::CREATE));
    ASSERT_TRUE(phone.type(QStringLiteral("descriptionInput"), QStringLiteral("Не заводится, сел аккумулятор")));
    ASSERT_TRUE(phone.press(QStringLiteral("analyze")));
    ASSERT_TRUE(phone.shown(QStringLiteral("publish")));
    {
        SCOPED_TRACE("the draft");
        MapInAPage(phone, QStringLiteral("createMap")).wheelsAsADesktopPageDoes();
    }
    ASSERT_TRUE(phone.press(QStringLiteral("publish")));
    ASSERT_TRUE(phone.reached(app::route::REQUEST));
    ASSERT_TRUE(phone.shown(QStringLiteral("requestMap")));
    SCOPED_TRACE("the requester's view");
    MapInAPage(phone, QStringLiteral("requestMap")).wheelsAsADesktopPageDoes();
}

TEST(WheelThroughTheWindow, AMapInAPageOfTheHelpersViewZoomsOnlyWithCtrlOrUnderAPointerThatMovedToIt) {
    if (!test::mapsDraw())
        GTEST_SKIP() << "maps draw only on the test display (VELMORA_TESTS_ON_DISPLAY)";
    test::ShellWindow phone;
    test::Phone driver{phone.baseUrl()};
    driver.signIn(QStringLiteral("driver"), phone.secret());
    const qint64 id = test::publishedRequest(driver.api(), {55.8400, 37.6156}, driver.repo().me()->vehicle->id,
                                             QStringLiteral("Сел аккумулятор, машина не заводится"));
    ASSERT_TRUE(phone.openSignedIn(QStringLiteral("helper1")));
    // Chosen, the helper's view holds the meeting and the conversation too: a page longer than the window.
    test::runTask(phone.api().respond(id, std::nullopt));
    test::runTask(driver.api().choose(id, test::runTask(driver.api().request(id)).responses.value(0).id));
    phone.nav().openHelperView(id);
    ASSERT_TRUE(phone.reached(app::route::HELPER));
    ASSERT_TRUE(phone.shown(QStringLiteral("helperMap")));
    MapInAPage(phone, QStringLiteral("helperMap")).wheelsAsADesktopPageDoes();
}

}  // namespace
