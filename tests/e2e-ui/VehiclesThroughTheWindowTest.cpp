#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "app/Routes.h"
#include "data/Repo.h"
#include "e2e-ui/ShellWindow.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"

using namespace velmora;

namespace {

// Waits until the item has left the screen, as a menu that has faded out and no longer takes the
// taps meant for what it covered.
bool gone(const test::ShellWindow& phone, const QString& entry) {
    return test::runUntil([&] {
        QQuickItem* item = phone.item(entry);
        return !item || !item->isVisible();
    });
}

// The driver, signed in, on the vehicles tab with the new vehicle's form open.
void openTheNewVehicleForm(test::ShellWindow& phone) {
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(phone.signIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.reached(app::route::MAP));
    ASSERT_TRUE(phone.press(QStringLiteral("tab-vehicles")));
    ASSERT_TRUE(phone.press(QStringLiteral("addVehicle")));
    ASSERT_TRUE(phone.shown(QStringLiteral("newVehicle")));
}

// Whether the item lies whole within the window's part that the list holding it shows.
bool inView(QQuickItem* item) {
    QQuickItem* list = item->parentItem();
    while (list && !list->inherits("QQuickFlickable"))
        list = list->parentItem();
    const QRectF seen =
        list ? list->mapRectToScene(list->boundingRect()) : QRectF(QPointF(0, 0), item->window()->size());
    return seen.contains(item->mapRectToScene(item->boundingRect()));
}

// "Add" pressed below the current vehicle's open editor: the editor folds away above as the new
// vehicle's form opens, and the form is brought into view, its first field within the window.
TEST(VehiclesThroughTheWindow, TheNewVehiclesFormOpensInView) {
    test::ShellWindow phone;
    ASSERT_TRUE(phone.openSignedIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.press(QStringLiteral("tab-vehicles")));
    // The current vehicle's card opens with its editor.
    ASSERT_TRUE(test::runUntil([&] {
        QQuickItem* editor = phone.item(QStringLiteral("vehicleSave"));
        return editor && editor->isVisible();
    }));
    ASSERT_TRUE(phone.press(QStringLiteral("addVehicle")));
    ASSERT_TRUE(phone.shown(QStringLiteral("newVehicle")));
    QQuickItem* first = test::findItem(phone.item(QStringLiteral("newVehicle")), QStringLiteral("vehicleType"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(test::runUntil([&] { return first->isVisible() && inView(first); }));
    phone.screenshot(QStringLiteral("vehicles-new-in-view"));
}

TEST(VehiclesThroughTheWindow, DriverAddsASecondVehicle) {
    test::ShellWindow phone;
    ASSERT_NO_FATAL_FAILURE(openTheNewVehicleForm(phone));
    // The save waits, and says for what, until the last empty field is filled in.
    EXPECT_TRUE(phone.says(QStringLiteral("vehicleMissing"),
                           QStringLiteral("Чтобы сохранить, заполните: марку, модель, цвет, госномер")));

    ASSERT_TRUE(phone.type(QStringLiteral("vehicleMakeFieldInput"), QStringLiteral("Kia")));
    ASSERT_TRUE(phone.type(QStringLiteral("vehicleModelFieldInput"), QStringLiteral("Ri")));
    // A suggestion picked, its menu leaves the colour field below at once: the very next press there
    // opens the colours.
    ASSERT_TRUE(phone.press(QStringLiteral("vehicleModelItem0")));
    ASSERT_TRUE(phone.press(QStringLiteral("vehicleColorField")));
    ASSERT_TRUE(phone.press(QStringLiteral("vehicleColorItem1")));
    ASSERT_TRUE(gone(phone, QStringLiteral("vehicleColorItem1")));
    EXPECT_TRUE(phone.says(QStringLiteral("vehicleMissing"), QStringLiteral("Чтобы сохранить, заполните: госномер")));
    EXPECT_FALSE(phone.item(QStringLiteral("vehicleSave"))->isEnabled());
    // Typed in Latin look-alikes, each letter turned Cyrillic as it comes, so the field must keep the
    // cursor after what was typed.
    ASSERT_TRUE(phone.type(QStringLiteral("vehiclePlateFieldInput"), QStringLiteral("e789kx 799")));
    EXPECT_TRUE(gone(phone, QStringLiteral("vehicleMissing")));
    phone.screenshot(QStringLiteral("vehicles-new"));
    ASSERT_TRUE(phone.press(QStringLiteral("vehicleSave")));

    data::Repo& repo = phone.repo();
    ASSERT_TRUE(test::runUntil([&] { return repo.me()->vehicles.size() == 2; }));
    const model::VehicleDto added = repo.me()->vehicles.last();
    EXPECT_EQ(added.make, u"Kia");
    EXPECT_EQ(added.model, u"Rio");
    EXPECT_EQ(added.plate, u"Е789КХ799") << "handed over in its normalised Cyrillic form";
    EXPECT_FALSE(added.current);

    ASSERT_TRUE(phone.shown(QStringLiteral("makeCurrent_%1").arg(*added.id)))
        << "the added vehicle's card is open and offers to make it current";
    phone.screenshot(QStringLiteral("vehicles-added"));

    ASSERT_TRUE(phone.press(QStringLiteral("makeCurrent_%1").arg(*added.id)));
    ASSERT_TRUE(gone(phone, QStringLiteral("makeCurrent_%1").arg(*added.id))) << "the card stops offering what is done";
    EXPECT_TRUE(repo.me()->vehicles.last().current);
    EXPECT_FALSE(repo.me()->vehicles.first().current) << "one current vehicle";
    ASSERT_TRUE(phone.shown(QStringLiteral("makeCurrent_%1").arg(*repo.me()->vehicles.first().id)));
    phone.screenshot(QStringLiteral("vehicles-made-current"));

    // Deleting asks first; "Ок" deletes, and the question opens again for the next one.
    ASSERT_TRUE(phone.press(QStringLiteral("vehicleDelete")));
    ASSERT_TRUE(phone.press(QStringLiteral("confirmDismiss")));
    ASSERT_TRUE(gone(phone, QStringLiteral("confirmDismiss")));
    EXPECT_EQ(repo.me()->vehicles.size(), 2) << "cancelled";
    ASSERT_TRUE(phone.press(QStringLiteral("vehicleDelete")));
    ASSERT_TRUE(phone.settled(QStringLiteral("confirmOk")));
    phone.screenshot(QStringLiteral("vehicles-delete-question"));
    ASSERT_TRUE(phone.press(QStringLiteral("confirmOk")));
    ASSERT_TRUE(test::runUntil([&] { return repo.me()->vehicles.size() == 1; }));
    ASSERT_TRUE(gone(phone, QStringLiteral("vehicleDelete"))) << "one vehicle left, nothing to delete";
}

// A make's suggestions are reached from the keyboard as well: Down walks into them, Up back to what
// was typed, and Enter takes the entry walked to.
TEST(VehiclesThroughTheWindow, AMakesSuggestionIsTakenByTheKeyboard) {
    test::ShellWindow phone;
    ASSERT_NO_FATAL_FAILURE(openTheNewVehicleForm(phone));
    ASSERT_TRUE(phone.type(QStringLiteral("vehicleMakeFieldInput"), QStringLiteral("Hyu")));
    ASSERT_TRUE(phone.shown(QStringLiteral("vehicleMakeItem0")));
    const QString first = phone.item(QStringLiteral("vehicleMakeItem0"))->property("modelData").toString();
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(phone.window(), key);
    QTest::keyClick(phone.window(), Qt::Key_Return);
    ASSERT_TRUE(gone(phone, QStringLiteral("vehicleMakeItem0")));
    EXPECT_TRUE(phone.says(QStringLiteral("vehicleMakeFieldInput"), first));
}

// A new vehicle typed half-way, and an edit of a vehicle in its open card, are still in their forms
// after the user left for the map by Escape or by the keyboard's back, or for another tab, and came
// back by the tab; the new one also after the user opened another vehicle's editor.
TEST(VehiclesThroughTheWindow, AHalfFilledVehicleIsThereAgainAfterLeaving) {
    test::ShellWindow phone;
    ASSERT_NO_FATAL_FAILURE(openTheNewVehicleForm(phone));
    // Leaves the form by each way in turn and finds `typed` in it, with `form` shown, on each return.
    const auto keptThroughEveryWay = [&](const char* what, const QString& form, const QString& typed) {
        for (const char* how : {"Escape", "Alt+Left", "another tab"}) {
            SCOPED_TRACE(std::string(what) + ", left by " + how);
            if (std::string(how) == "another tab") {
                ASSERT_TRUE(phone.press(QStringLiteral("tab-profile")));
                ASSERT_TRUE(phone.reached(app::route::PROFILE));
            } else {
                QTest::keyClick(phone.window(), std::string(how) == "Escape" ? Qt::Key_Escape : Qt::Key_Left,
                                std::string(how) == "Escape" ? Qt::NoModifier : Qt::AltModifier);
                ASSERT_TRUE(phone.reached(app::route::MAP));
            }
            ASSERT_TRUE(phone.press(QStringLiteral("tab-vehicles")));
            ASSERT_TRUE(phone.shown(form));
            EXPECT_TRUE(phone.says(QStringLiteral("vehicleModelFieldInput"), typed));
        }
    };

    ASSERT_TRUE(phone.type(QStringLiteral("vehicleModelFieldInput"), QStringLiteral("Гранта")));
    keptThroughEveryWay("a new vehicle", QStringLiteral("newVehicle"), QStringLiteral("Гранта"));

    const qint64 id = *phone.repo().me()->vehicles.first().id;
    const QString model = phone.repo().me()->vehicles.first().model;
    ASSERT_TRUE(phone.press(QStringLiteral("editVehicle_%1").arg(id)));
    ASSERT_TRUE(phone.type(QStringLiteral("vehicleModelFieldInput"), QStringLiteral(" 2")));
    keptThroughEveryWay("an edited vehicle", QStringLiteral("vehicleSave"), model + QStringLiteral(" 2"));
    EXPECT_EQ(phone.repo().me()->vehicles.first().model, model) << "nothing is saved unasked";

    // The card's editor took the new vehicle's place, and "add" brings back what was typed there.
    ASSERT_TRUE(phone.press(QStringLiteral("addVehicle")));
    ASSERT_TRUE(phone.shown(QStringLiteral("newVehicle")));
    EXPECT_TRUE(phone.says(QStringLiteral("vehicleModelFieldInput"), QStringLiteral("Гранта")));
}

}  // namespace
