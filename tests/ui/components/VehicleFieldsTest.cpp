/*
 * Exercises the logic behind the vehicle form without any QML: the suggestion menu, the colour
 * menu, plate typing and its error text, and the rows of chips. The two menus hold state of their
 * own, so the order of calls on them matters. VehicleFormRows instead answers each control with a
 * changed copy of the vehicle and keeps showing the old one until setVehicle() is called with that
 * copy.
 */
#include "strings/Strings.h"
#include "ui/components/ColorMenu.h"
#include "ui/components/HintMenu.h"
#include "ui/components/PlateInput.h"
#include "ui/components/VehicleFormRows.h"

#include "geo/VehicleEdits.h"
#include "geo/VehicleHints.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace Qt::StringLiterals;
namespace components = velmora::ui::components;
namespace model = velmora::model;
using components::HintMenu;
using components::VehicleFormRows;
using model::VehicleDto;
using velmora::Strings;

namespace {

TEST(HintMenu, ShowsWhileFocusedUnlessTheOneMatchIsTheText) {
    const QStringList makes = velmora::geo::VehicleHints::makes();
    const QStringList two{u"Lada"_s, u"Lada Niva"_s};
    const struct {
        const char* name;
        QStringList suggestions;
        QString value;
        bool focused;
        bool expanded;
        // Rows left by the filter, counted whether or not the menu is open: without the focus
        // there are still eight.
        qsizetype shown;
    } cases[] = {
        {"an empty focused field offers the first eight", makes, QString(), true, true, 8},
        {"nothing shows without the focus", makes, QString(), false, false, 8},
        {"the only match equal to the trimmed text, any case", makes, u"lada "_s, true, false, 1},
        {"two matches show although one equals the text", two, u"Lada"_s, true, true, 2},
        {"no match hides the menu", makes, u"zzz"_s, true, false, 0},
        {"an empty list never shows a menu", {}, QString(), true, false, 0},
        {"a single match other than the text shows", makes, u"lad"_s, true, true, 1},
    };
    for (const auto& c : cases) {
        // A new menu for each case, since a menu remembers its focus and picks.
        HintMenu menu;
        menu.setSuggestions(c.suggestions);
        menu.setValue(c.value);
        menu.setFocused(c.focused);
        EXPECT_EQ(menu.expanded(), c.expanded) << c.name;
        EXPECT_EQ(menu.filtered().size(), c.shown) << c.name;
    }
}

TEST(HintMenu, APickHidesTheMenuUntilTheFocusComesBack) {
    HintMenu menu;
    menu.setSuggestions(velmora::geo::VehicleHints::makes());
    menu.setFocused(true);
    menu.setValue(u"la"_s);
    // pick() takes a row of the filtered list, not of the full suggestions, and returns its text.
    // The menu closes although its value is still "la".
    EXPECT_EQ(menu.pick(1), u"Land Rover"_s);
    EXPECT_FALSE(menu.expanded());
    menu.setValue(u"Land Rover x"_s);
    // "l" has matches to offer, as the last check shows, so here only the earlier pick keeps the
    // menu closed. Losing the focus and getting it back clears that.
    menu.setValue(u"l"_s);
    EXPECT_FALSE(menu.expanded()) << "typing on after a pick keeps it closed";
    menu.setFocused(false);
    menu.setFocused(true);
    EXPECT_TRUE(menu.expanded());
}

TEST(HintMenu, RefiltersOnlyWhenTextOrSuggestionsChange) {
    HintMenu menu;
    QSignalSpy changed(&menu, &HintMenu::changed);
    menu.setSuggestions({u"Lada"_s});
    menu.setSuggestions({u"Lada"_s});
    menu.setValue(u"l"_s);
    menu.setValue(u"l"_s);
    // Four calls but two signals: setting an equal list or an equal text again stays silent.
    EXPECT_EQ(changed.size(), 2);
}

struct ColorStart {
    QString value;
    bool custom;
};

// A blank value or a palette colour in any case starts on the palette, and another colour starts
// as free text. The choice is made in componentComplete(), so the value has to be set before it,
// in the order QML creates an object.
TEST(ColorMenu, DecidesTheModeOnceFromTheFirstValue) {
    const ColorStart cases[] = {
        {QString(), false}, {u"   "_s, false}, {u"Белый"_s, false}, {u"черный"_s, false}, {u"мятный"_s, true},
    };
    for (const ColorStart& c : cases) {
        components::ColorMenu menu;
        menu.classBegin();
        menu.setValue(c.value);
        menu.componentComplete();
        EXPECT_EQ(menu.custom(), c.custom) << c.value.toStdString();
        // The later value is of the opposite kind, so a menu that decided again would flip here.
        menu.setValue(c.custom ? u"белый"_s : u"мятный"_s);
        EXPECT_EQ(menu.custom(), c.custom) << "a later value does not switch the mode";
    }
}

TEST(ColorMenu, AnotherColourTurnsToFreeTextAndKeepsTheValue) {
    components::ColorMenu menu;
    menu.setValue(u"синий"_s);
    menu.componentComplete();
    menu.setOpen(true);
    // Keeping the value lets the user go on from the chosen colour instead of an empty field.
    menu.chooseOther();
    EXPECT_TRUE(menu.custom());
    EXPECT_FALSE(menu.open());
    EXPECT_EQ(menu.value(), u"синий"_s);
}

TEST(ColorMenu, PaletteInTableOrderAndAPickCloses) {
    components::ColorMenu menu;
    const QStringList palette = menu.palette();
    ASSERT_EQ(palette.size(), 26);
    EXPECT_EQ(palette.front(), u"белый"_s);
    EXPECT_EQ(palette.back(), u"баклажан"_s);
    // entries() has one row more than palette(). That last row, index 26, belongs to
    // chooseOther(), and pickPalette() takes palette positions such as 7.
    EXPECT_EQ(menu.entries(), palette + QStringList{u"Другой цвет"_s}) << "the menu ends on another colour";
    menu.setOpen(true);
    EXPECT_EQ(menu.pickPalette(7), u"синий"_s);
    EXPECT_FALSE(menu.open());
}

// A standard plate loses its spaces and hyphens, and Latin letters that look like Cyrillic ones
// are replaced by them: "a 123 bc-777" is stored as А123ВС777. It works on unfinished input too,
// as a single "a" shows. The other format is only upper-cased, so Latin letters, hyphens and outer
// spaces stay.
TEST(PlateInput, NormalisesStandardPlatesWhileTypingAndUpperCasesOthers) {
    const struct {
        QString typed;
        bool other;
        QString stored;
    } cases[] = {
        {u"a 123 bc-777"_s, false, u"А123ВС777"_s}, {u"abekmhopctyx"_s, false, u"АВЕКМНОРСТУХ"_s},
        {u"х777хх"_s, false, u"Х777ХХ"_s},          {u"a"_s, false, u"А"_s},
        {u"ab-12 cd"_s, true, u"AB-12 CD"_s},       {u" мок 12 "_s, true, u" МОК 12 "_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(components::PlateInput::edited(c.typed, c.other), c.stored) << c.typed.toStdString();
}

TEST(PlateError, NamesTheFormatThatFailed) {
    const QString invalid = Strings::get(u"vehicle.plate.invalid"_s);
    const QString otherInvalid = Strings::get(u"vehicle.plate.otherInvalid"_s);
    // With equal messages the table below could not tell which format was blamed.
    ASSERT_NE(invalid, otherInvalid);
    // The standard format takes a region of two or three digits, so 100 passes while 1000 and 00
    // fail. Lower-case Latin input passes as well, without being normalised by the caller. An
    // empty plate is an error in both formats.
    const struct {
        QString plate;
        bool other;
        std::optional<QString> error;
    } cases[] = {
        {QString(), false, invalid},          {QString(), true, otherInvalid},   {u"a123bc777"_s, false, std::nullopt},
        {u"А123ВС00"_s, false, invalid},      {u"А123ВС1000"_s, false, invalid}, {u"А123ВС100"_s, false, std::nullopt},
        {u"12-34 МОК"_s, true, std::nullopt}, {u"ABCD"_s, true, otherInvalid},   {u"12"_s, true, otherInvalid},
    };
    for (const auto& c : cases) {
        VehicleDto v;
        v.plate = c.plate;
        v.plateOther = c.other;
        EXPECT_EQ(components::plateError(v), c.error) << c.plate.toStdString() << " other=" << c.other;
    }
}

// Unwraps the copy a control returns, so that it can be compared with a plain vehicle or handed
// back to setVehicle().
VehicleDto reported(const components::VehicleValue& copy) { return copy.vehicle(); }

// The starting point for the row tests. The drive is left unset to show an empty choice, and
// petrol comes with an octane because that row is shown for this fuel and hidden for some others.
VehicleDto petrolCar() {
    VehicleDto v{.make = u"Lada"_s, .model = u"Granta"_s, .color = u"белый"_s, .plate = u"А123ВС77"_s};
    v.id = 3;
    v.current = true;
    v.equipment = {u"jack"_s};
    v.fuel = model::Fuel::PETROL;
    v.octane = 95;
    v.gearbox = model::Gearbox::MANUAL;
    return v;
}

TEST(VehicleFormRows, ShowsTheVehicleAsChipIndicesAndRows) {
    VehicleFormRows rows;
    rows.setVehicle(petrolCar());
    EXPECT_EQ(rows.typeIndex(), 0);
    // An unset choice is index -1, so no chip is selected.
    EXPECT_EQ(rows.driveIndex(), -1);
    EXPECT_EQ(rows.fuelIndex(), 0);
    EXPECT_EQ(rows.gearboxIndex(), 0);
    EXPECT_EQ(rows.octaneIndex(), 1);
    EXPECT_TRUE(rows.showsGearboxAndTrailer());
    EXPECT_TRUE(rows.showsOctane());
    EXPECT_EQ(rows.models().size(), 18);
    EXPECT_EQ(rows.octaneLabels(), (QStringList{u"АИ-92"_s, u"АИ-95"_s, u"АИ-100"_s}));
    EXPECT_EQ(rows.typeLabels(), (QStringList{Strings::get(u"vehicle.type.car"_s), Strings::get(u"vehicle.type.moto"_s),
                                              Strings::get(u"vehicle.type.truck"_s)}));
    EXPECT_EQ(rows.gearboxLabels().size(), 4);

    // Each step feeds the returned copy back, as the owner of the form has to, so the changes add
    // up. Turning the car into a motorcycle hides the gearbox and trailer and also switches the
    // plate to the other format.
    rows.setVehicle(reported(rows.chooseType(1)));
    EXPECT_FALSE(rows.showsGearboxAndTrailer());
    EXPECT_TRUE(rows.plateOther());
    rows.setVehicle(reported(rows.toggleFuel(1)));
    EXPECT_FALSE(rows.showsOctane());
    // Leaving petrol clears the octane as well as hiding its row, so no stale grade stays in the
    // vehicle.
    EXPECT_EQ(rows.octaneIndex(), -1);
    rows.setVehicle(reported(rows.withMake(u"Ведро"_s)));
    EXPECT_TRUE(rows.models().isEmpty());
}

TEST(VehicleFormRows, EveryControlReportsTheRuleCopy) {
    VehicleFormRows rows;
    const VehicleDto v = petrolCar();
    rows.setVehicle(v);
    using velmora::geo::VehicleEdits;
    // Builds the expected vehicle as the original plus the named change. Comparing whole vehicles
    // also catches a control that touches a field it should not. Since setVehicle() is called
    // once, each call below starts from the same car.
    auto with = [&](auto change) {
        VehicleDto copy = v;
        change(copy);
        return copy;
    };
    // Compared with VehicleEdits because choosing a type can change more than the type itself, as
    // the plate format does for a motorcycle.
    EXPECT_EQ(reported(rows.chooseType(2)), VehicleEdits::chooseType(v, model::VehicleType::TRUCK));
    EXPECT_EQ(reported(rows.toggleDrive(2)), with([](VehicleDto& c) { c.drive = model::Drive::AWD; }));
    EXPECT_EQ(reported(rows.toggleFuel(3)), with([](VehicleDto& c) { c.fuel = model::Fuel::HYBRID; }));
    // Choosing the selected chip again clears it. For fuel that takes the octane with it, whereas
    // the switch to hybrid above keeps 95.
    EXPECT_EQ(reported(rows.toggleFuel(0)), with([](VehicleDto& c) {
                  c.fuel.reset();
                  c.octane.reset();
              }));
    EXPECT_EQ(reported(rows.toggleGearbox(0)), with([](VehicleDto& c) { c.gearbox.reset(); }));
    EXPECT_EQ(reported(rows.toggleGearbox(3)), with([](VehicleDto& c) { c.gearbox = model::Gearbox::CVT; }));
    EXPECT_EQ(reported(rows.toggleOctane(1)), with([](VehicleDto& c) { c.octane.reset(); }));
    EXPECT_EQ(reported(rows.toggleOctane(2)), with([](VehicleDto& c) { c.octane = 100; }));
    // An index without a chip, 7 or -1, gives the vehicle back unchanged.
    EXPECT_EQ(reported(rows.toggleOctane(7)), v);
    EXPECT_EQ(reported(rows.chooseType(-1)), v);
    EXPECT_EQ(reported(rows.withMake(u"Kia"_s)), with([](VehicleDto& c) { c.make = u"Kia"_s; }));
    EXPECT_EQ(reported(rows.withModel(u"Vesta"_s)), with([](VehicleDto& c) { c.model = u"Vesta"_s; }));
    EXPECT_EQ(reported(rows.withColor(u"мятный"_s)), with([](VehicleDto& c) { c.color = u"мятный"_s; }));
    EXPECT_EQ(reported(rows.withPlate(u"А1"_s)), with([](VehicleDto& c) { c.plate = u"А1"_s; }));
    EXPECT_EQ(reported(rows.withTrailer(true)), with([](VehicleDto& c) { c.trailer = true; }));
    // Switching to the other format sets just the flag and leaves the plate as it is. The way back
    // also rewrites the plate, which the next test covers.
    EXPECT_EQ(reported(rows.withPlateOther(true)), with([](VehicleDto& c) { c.plateOther = true; }));
}

TEST(VehicleFormRows, UncheckingTheOtherFormatNormalisesThePlate) {
    VehicleFormRows rows;
    VehicleDto v = petrolCar();
    v.plateOther = true;
    v.plate = u"a 123 bc 77"_s;
    rows.setVehicle(v);
    const VehicleDto off = reported(rows.withPlateOther(false));
    EXPECT_EQ(off.plate, u"А123ВС77"_s);
    EXPECT_FALSE(off.plateOther);
}

}  // namespace
