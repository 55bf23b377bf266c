/*
 * Checks the rules that turn one choice in a vehicle form into a new VehicleDto. The edits take a
 * record and return a changed copy; the main table runs them through a common function type and
 * compares the whole result with the stored() baseline plus the expected differences, so a side
 * effect on another field fails too. Further tests chain two type changes, judge a plate by the
 * chosen format, and ask which rows a type or fuel offers. The plate results rest on the
 * normalizing and validity rules of both formats.
 */
#include "geo/VehicleEdits.h"

#include "model/Codec.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace velmora::model {
// Failures show the whole vehicle as it would travel.
inline void PrintTo(const VehicleDto& v, std::ostream* os) { *os << encode(v).toStdString(); }
}  // namespace velmora::model

namespace velmora::geo {
namespace {

using namespace Qt::StringLiterals;
using model::Drive;
using model::Fuel;
using model::Gearbox;
using model::VehicleDto;
using model::VehicleType;
using Change = std::function<void(VehicleDto&)>;
using Edit = std::function<VehicleDto(const VehicleDto&)>;

// The fields no edit touches carry values, so a rule that rebuilds the record shows.
VehicleDto stored(const Change& change = {}) {
    VehicleDto v{.make = u"Lada"_s, .model = u"Granta"_s, .color = u"белый"_s, .plate = u"А123ВС77"_s};
    v.id = 7;
    v.equipment = {u"jack"_s, u"tow_rope"_s};
    v.current = true;
    // An empty std::function throws when called, so this test is what lets stored() without an
    // argument return the plain baseline.
    if (change)
        change(v);
    return v;
}

// Both records are complete, not differences: a field that the edit should leave alone must have
// the same value in given and expected.
struct EditCase {
    const char* name;
    VehicleDto given;
    Edit edit;
    VehicleDto expected;
};

Edit type(VehicleType t) {
    // The type is captured by value because the returned function runs long after this call's
    // parameter is gone.
    return [t](const VehicleDto& v) { return VehicleEdits::chooseType(v, t); };
}
Edit fuel(Fuel f) {
    return [f](const VehicleDto& v) { return VehicleEdits::toggleFuel(v, f); };
}

TEST(VehicleEdits, EachControlChangesItsFieldsAndKeepsTheRest) {
    // Also serves as the result of choosing MOTO, so gearbox and trailer stay at their baseline
    // values, which is how the table shows that they were dropped.
    const auto moto = stored([](VehicleDto& v) {
        v.type = VehicleType::MOTO;
        v.plateOther = true;
    });
    const auto carWithOther = stored([](VehicleDto& v) {
        v.plateOther = true;
        v.gearbox = Gearbox::AUTO;
        v.trailer = true;
    });
    // The starting point for the fuel and octane rows. Where an expected record does not mention
    // the octane, the edit must have cleared the 95.
    const auto petrol95 = stored([](VehicleDto& v) {
        v.fuel = Fuel::PETROL;
        v.octane = 95;
    });
    // The other plate format follows the type only on the way into or out of MOTO: entering sets
    // it, leaving clears it, and moving between car and truck leaves it alone. For fuel, drive,
    // gearbox and octane, choosing the selected value again clears it and choosing another
    // replaces it.
    const EditCase cases[] = {
        {"MOTO sets the other format, drops gearbox and trailer", carWithOther, type(VehicleType::MOTO), moto},
        {"MOTO sets the other format also when it was off", stored([](VehicleDto& v) { v.gearbox = Gearbox::MANUAL; }),
         type(VehicleType::MOTO), moto},
        {"leaving MOTO clears the format MOTO set", moto, type(VehicleType::CAR), stored()},
        {"MOTO again reports the same copy", moto, type(VehicleType::MOTO), moto},
        {"truck to car keeps format, gearbox and trailer", stored([](VehicleDto& v) {
             // Neither side of this change is MOTO, so the format flag, gearbox and trailer must
             // all survive. Clearing the flag on every switch to CAR would pass the row that
             // leaves MOTO but fail this one.
             v.type = VehicleType::TRUCK;
             v.plateOther = true;
             v.gearbox = Gearbox::ROBOT;
             v.trailer = true;
         }),
         type(VehicleType::CAR), stored([](VehicleDto& v) {
             v.plateOther = true;
             v.gearbox = Gearbox::ROBOT;
             v.trailer = true;
         })},
        {"car to truck keeps the other format", carWithOther, type(VehicleType::TRUCK), stored([](VehicleDto& v) {
             v.type = VehicleType::TRUCK;
             v.plateOther = true;
             v.gearbox = Gearbox::AUTO;
             v.trailer = true;
         })},
        {"a type change leaves a messy plate as typed", stored([](VehicleDto& v) { v.plate = u"a 123 bc"_s; }),
         type(VehicleType::MOTO), stored([](VehicleDto& v) {
             // The format flag changes but the plate does not get normalized, unlike when the
             // format is switched off directly through setPlateOther.
             v.plate = u"a 123 bc"_s;
             v.type = VehicleType::MOTO;
             v.plateOther = true;
         })},
        {"hybrid keeps the octane", petrol95, fuel(Fuel::HYBRID), stored([](VehicleDto& v) {
             // Hybrid takes an octane as petrol does, so the 95 carries over instead of being
             // reset by the change of fuel.
             v.fuel = Fuel::HYBRID;
             v.octane = 95;
         })},
        {"diesel clears the octane", petrol95, fuel(Fuel::DIESEL),
         stored([](VehicleDto& v) { v.fuel = Fuel::DIESEL; })},
        {"electric clears the octane", petrol95, fuel(Fuel::ELECTRIC),
         stored([](VehicleDto& v) { v.fuel = Fuel::ELECTRIC; })},
        {"the selected fuel again clears fuel and octane", petrol95, fuel(Fuel::PETROL), stored()},
        {"a fuel chosen from none", stored(), fuel(Fuel::PETROL), stored([](VehicleDto& v) { v.fuel = Fuel::PETROL; })},
        {"an octane left by the service goes with a diesel tap", stored([](VehicleDto& v) {
             // Tapping fuels cannot produce this pair, since choosing electric clears the octane,
             // but a received record may hold it. The clearing therefore has to depend on the
             // newly chosen fuel, not on whether the old one took an octane.
             v.fuel = Fuel::ELECTRIC;
             v.octane = 92;
         }),
         fuel(Fuel::DIESEL), stored([](VehicleDto& v) { v.fuel = Fuel::DIESEL; })},
        {"drive chosen", stored(), [](const VehicleDto& v) { return VehicleEdits::toggleDrive(v, Drive::AWD); },
         stored([](VehicleDto& v) { v.drive = Drive::AWD; })},
        {"another drive replaces it", stored([](VehicleDto& v) { v.drive = Drive::FWD; }),
         [](const VehicleDto& v) { return VehicleEdits::toggleDrive(v, Drive::RWD); },
         stored([](VehicleDto& v) { v.drive = Drive::RWD; })},
        {"the selected drive clears it", stored([](VehicleDto& v) { v.drive = Drive::FWD; }),
         [](const VehicleDto& v) { return VehicleEdits::toggleDrive(v, Drive::FWD); }, stored()},
        {"another gearbox replaces it", stored([](VehicleDto& v) { v.gearbox = Gearbox::MANUAL; }),
         [](const VehicleDto& v) { return VehicleEdits::toggleGearbox(v, Gearbox::CVT); },
         stored([](VehicleDto& v) { v.gearbox = Gearbox::CVT; })},
        {"the selected gearbox clears it", stored([](VehicleDto& v) { v.gearbox = Gearbox::CVT; }),
         [](const VehicleDto& v) { return VehicleEdits::toggleGearbox(v, Gearbox::CVT); }, stored()},
        {"another octane replaces it", petrol95, [](const VehicleDto& v) { return VehicleEdits::toggleOctane(v, 100); },
         stored([](VehicleDto& v) {
             v.fuel = Fuel::PETROL;
             v.octane = 100;
         })},
        {"the selected octane clears it", petrol95,
         [](const VehicleDto& v) { return VehicleEdits::toggleOctane(v, 95); },
         stored([](VehicleDto& v) { v.fuel = Fuel::PETROL; })},
        {"switching the other format off normalises the plate", stored([](VehicleDto& v) {
             // "a 123 bc 77" normalizes to the baseline's own plate and the flag goes off, so the
             // expected record is plain stored().
             v.plateOther = true;
             v.plate = u"a 123 bc 77"_s;
         }),
         [](const VehicleDto& v) { return VehicleEdits::setPlateOther(v, false); }, stored()},
        {"switching it on leaves the plate as typed", stored([](VehicleDto& v) { v.plate = u"ab-12 cd"_s; }),
         [](const VehicleDto& v) { return VehicleEdits::setPlateOther(v, true); }, stored([](VehicleDto& v) {
             // The opposite direction does not touch the text: "ab-12 cd" keeps its lower case and
             // hyphen until forSaving runs.
             v.plate = u"ab-12 cd"_s;
             v.plateOther = true;
         })},
        {"trailer on", stored(), [](const VehicleDto& v) { return VehicleEdits::setTrailer(v, true); },
         stored([](VehicleDto& v) { v.trailer = true; })},
        {"trailer off", stored([](VehicleDto& v) { v.trailer = true; }),
         [](const VehicleDto& v) { return VehicleEdits::setTrailer(v, false); }, stored()},
        {"saving normalises a standard plate", stored([](VehicleDto& v) { v.plate = u"a123 bc-77"_s; }),
         VehicleEdits::forSaving, stored()},
        {"saving normalises another plate by its own rule", stored([](VehicleDto& v) {
             // The flag selects the rule. Here the outer blanks go, the tab and space become one
             // space and the hyphen stays; the standard rule would remove the hyphen and the inner
             // blanks as well.
             v.plateOther = true;
             v.plate = u"  ab-12\t cd "_s;
         }),
         VehicleEdits::forSaving, stored([](VehicleDto& v) {
             v.plateOther = true;
             v.plate = u"AB-12 CD"_s;
         })},
    };
    for (const EditCase& c : cases) {
        // The copy has to be taken before the edit runs, since it is the only record of the input
        // to compare with afterwards.
        const VehicleDto before = c.given;
        EXPECT_EQ(c.edit(c.given), c.expected) << c.name;
        EXPECT_EQ(c.given, before) << c.name << ": the edited record changed";
    }
}

TEST(VehicleEdits, MotoThenCarDoesNotRestoreTheEarlierFormatOrGearbox) {
    const auto car = stored([](VehicleDto& v) {
        v.plateOther = true;
        v.gearbox = Gearbox::AUTO;
        v.trailer = true;
    });
    // The inner call gives a MOTO with the other format on and no gearbox or trailer; the outer
    // one then only clears the format. The record keeps no memory of earlier values, so the result
    // is the baseline and not the car it began with.
    const VehicleDto back =
        VehicleEdits::chooseType(VehicleEdits::chooseType(car, VehicleType::MOTO), VehicleType::CAR);
    EXPECT_EQ(back, stored());
}

TEST(VehicleEdits, PlateCheckFollowsTheSelectedFormat) {
    // The plate is normalized by the rule of the selected format and then validated by that same
    // format. "AB 12 34" fails as a standard plate although its shape suits the other format,
    // while "А123ВС77" passes under both. Blank text fails either way.
    const struct {
        QString plate;
        bool other;
        bool acceptable;
    } cases[] = {
        {u"a123bc777"_s, false, true},  // normalised before the check
        {u"А123ВС100"_s, false, true},  {u"А123ВС00"_s, false, false}, {u"А123ВС1000"_s, false, false},
        {QString(), false, false},      {u"   "_s, false, false},      {u"12-34 МОК"_s, true, true},
        {u" 12-34 мок "_s, true, true}, {u"ABCD"_s, true, false},      {u"12"_s, true, false},
        {QString(), true, false},       {u"А123ВС77"_s, true, true},   {u"AB 12 34"_s, false, false},
    };
    for (const auto& c : cases) {
        const auto v = stored([&](VehicleDto& x) {
            x.plate = c.plate;
            x.plateOther = c.other;
        });
        EXPECT_EQ(VehicleEdits::plateAcceptable(v), c.acceptable) << c.plate.toStdString() << " other=" << c.other;
    }
}

TEST(VehicleEdits, RowsThatMotoAndFuelHide) {
    EXPECT_TRUE(VehicleEdits::offersGearboxAndTrailer(VehicleType::CAR));
    EXPECT_TRUE(VehicleEdits::offersGearboxAndTrailer(VehicleType::TRUCK));
    EXPECT_FALSE(VehicleEdits::offersGearboxAndTrailer(VehicleType::MOTO));
    // The fuels marked false are the ones whose choice clears the octane in the table of edits
    // above, so the two rules have to change together. With no fuel chosen there is no octane to
    // offer either.
    const struct {
        std::optional<Fuel> fuel;
        bool octane;
    } fuels[] = {{Fuel::PETROL, true},
                 {Fuel::HYBRID, true},
                 {Fuel::DIESEL, false},
                 {Fuel::ELECTRIC, false},
                 {std::nullopt, false}};
    for (const auto& f : fuels)
        EXPECT_EQ(VehicleEdits::takesOctane(f.fuel), f.octane);
}

}  // namespace
}  // namespace velmora::geo
