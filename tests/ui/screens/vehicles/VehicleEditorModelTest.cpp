/*
 * Tests the vehicle editor's working copy: when it may be saved, what a save hands over, and which
 * edits survive a change of the stored vehicle. Each test gives the editor an initial vehicle,
 * passes edited copies through edit() and reads the outcome from its getters or from a spy on its
 * signals. The initial vehicle is the yardstick for "changed", so setInitial() comes before any
 * edit. Saving and deleting only emit signals here, and no service is involved.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "strings/Strings.h"
#include "ui/StoredTexts.h"
#include "ui/components/VehicleFormRows.h"
#include "ui/screens/vehicles/VehicleEditorModel.h"

using namespace velmora;
using namespace Qt::StringLiterals;
using model::VehicleDto;
using ui::screens::VehicleEditorModel;

namespace {

// The common starting vehicle: complete, with a plate in the ordinary format and an id, so a test
// that changes one field knows that field alone decides the result.
VehicleDto granta() {
    VehicleDto v{.make = u"Lada"_s, .model = u"Granta"_s, .color = u"белый"_s, .plate = u"А123ВС77"_s};
    v.id = 4;
    v.equipment = {u"jack"_s, u"tow_rope"_s};
    return v;
}

// What the editor handed over on its last save, or none.
std::optional<VehicleDto> handed(const QSignalSpy& saved) {
    // No emission gives nullopt, which lets a test tell a refused save from one that handed over a
    // vehicle with empty fields.
    if (saved.isEmpty())
        return std::nullopt;
    return saved.last().at(0).value<ui::components::VehicleValue>().vehicle();
}

// A save that waits for empty fields names them beside the button.
TEST(VehicleEditorModel, SavesOnlyAFilledInChangedVehicle) {
    // Saving needs two things at once: a difference from the initial vehicle and four filled
    // texts. "Unchanged" fails the first with nothing missing, while "model only blanks" differs
    // but still counts as empty, because whitespace is no text.
    const struct {
        const char* name;
        VehicleDto initial;
        std::function<void(VehicleDto&)> edit;
        bool canSave;
        const char* missing;  // after "Чтобы сохранить, заполните: "
    } cases[] = {
        {"unchanged", granta(), [](VehicleDto&) {}, false, ""},
        {"colour changed", granta(), [](VehicleDto& v) { v.color = u"чёрный"_s; }, true, ""},
        {"trailer ticked", granta(), [](VehicleDto& v) { v.trailer = true; }, true, ""},
        {"make emptied", granta(), [](VehicleDto& v) { v.make.clear(); }, false, "марку"},
        {"model only blanks", granta(), [](VehicleDto& v) { v.model = u"  \t"_s; }, false, "модель"},
        {"colour only blanks", granta(), [](VehicleDto& v) { v.color = u" "_s; }, false, "цвет"},
        {"plate emptied, other format", granta(),
         [](VehicleDto& v) {
             v.plate.clear();
             // The other format lifts the rules on the plate's shape but not the need for a plate.
             v.plateOther = true;
         },
         false, "госномер"},
        {"blank vehicle", VehicleDto{}, [](VehicleDto&) {}, false, "марку, модель, цвет, госномер"},
        {"blank vehicle filled in", VehicleDto{},
         [](VehicleDto& v) {
             v = granta();
             // Without the id and the equipment this is what a user could type into an empty form,
             // so saving must depend on neither of them.
             v.id.reset();
             v.equipment.clear();
         },
         true, ""},
        {"blank vehicle without a plate", VehicleDto{},
         [](VehicleDto& v) {
             v.make = u"Kia"_s;
             v.model = u"Rio"_s;
             v.color = u"красный"_s;
         },
         false, "госномер"},
    };
    for (const auto& c : cases) {
        VehicleEditorModel editor;
        editor.setInitial(c.initial);
        // The edit starts from the editor's own copy, as a form would, so the unchanged case
        // passes back exactly what the editor gave out.
        VehicleDto edited = editor.vehicle();
        c.edit(edited);
        editor.edit(edited);
        EXPECT_EQ(editor.canSave(), c.canSave) << c.name;
        // The table holds UTF-8 bytes, which need decoding before they are compared. An empty
        // entry expects an empty string, without the leading phrase.
        const QString missing = QString::fromUtf8(c.missing);
        EXPECT_EQ(editor.missing(), missing.isEmpty() ? QString() : u"Чтобы сохранить, заполните: "_s + missing)
            << c.name;
    }
}

// The comparison is by value against the initial vehicle: Granta to Vesta allows saving, and Vesta
// back to Granta forbids it, although two edits were made.
TEST(VehicleEditorModel, ChangingAFieldBackDisablesSavingAgain) {
    VehicleEditorModel editor;
    editor.setInitial(granta());
    VehicleDto v = granta();
    v.model = u"Vesta"_s;
    editor.edit(v);
    ASSERT_TRUE(editor.canSave());
    v.model = u"Granta"_s;
    editor.edit(v);
    EXPECT_FALSE(editor.canSave());
}

TEST(VehicleEditorModel, HandsOverTheNormalisedPlateOrShowsWhyNot) {
    const QString invalid = Strings::get(u"vehicle.plate.invalid"_s);
    const QString otherInvalid = Strings::get(u"vehicle.plate.otherInvalid"_s);
    const struct {
        QString plate;
        bool other;
        std::optional<QString> handedPlate;  // none: rejected with `error`
        // In the ordinary format spaces and hyphens go and letters become capitals: "a 123-bc 77"
        // gives "А123ВС77". In the other format the hyphen stays, the ends are trimmed and inner
        // spaces shrink to one: "  12-34   мок " gives "12-34 МОК". "А123ВС00" has the right shape
        // and is still refused, so the digits at the end are checked too.
        QString error;
    } cases[] = {
        {u"a 123-bc 77"_s, false, u"А123ВС77"_s, {}},    {u"x777xx799"_s, false, u"Х777ХХ799"_s, {}},
        {u"  12-34   мок "_s, true, u"12-34 МОК"_s, {}}, {u"А123ВС00"_s, false, std::nullopt, invalid},
        {u"12"_s, true, std::nullopt, otherInvalid},
    };
    for (const auto& c : cases) {
        VehicleEditorModel editor;
        editor.setInitial(granta());
        // The spy must be attached before save(), since it records only what is emitted after its
        // creation.
        QSignalSpy saved(&editor, &VehicleEditorModel::saved);
        VehicleDto v = granta();
        v.plate = c.plate;
        v.plateOther = c.other;
        editor.edit(v);
        editor.save();
        if (c.handedPlate) {
            // All but the plate must arrive as typed, so the expected vehicle is the edited one
            // with that single field replaced.
            VehicleDto expected = v;
            expected.plate = *c.handedPlate;
            EXPECT_EQ(handed(saved), expected) << c.plate.toStdString();
            EXPECT_TRUE(editor.plateError().isEmpty());
        } else {
            EXPECT_FALSE(handed(saved)) << c.plate.toStdString();
            EXPECT_EQ(editor.plateError(), c.error) << c.plate.toStdString();
        }
        // The normalised plate goes into the signal alone. The copy in the editor keeps the user's
        // spelling, whether the save was accepted or refused.
        EXPECT_EQ(editor.vehicle(), v) << "saving leaves the working copy as typed";
    }
}

// An editor of granta() whose save was refused for a bad plate; gives the edited copy.
VehicleDto refusePlate(VehicleEditorModel& editor) {
    // "12" is refused here because granta() uses the ordinary plate format. The check is an EXPECT
    // since a function that returns a value can't use ASSERT.
    editor.setInitial(granta());
    VehicleDto edited = granta();
    edited.plate = u"12"_s;
    editor.edit(edited);
    editor.save();
    EXPECT_FALSE(editor.plateError().isEmpty());
    return edited;
}

// The edit changes the colour and leaves the bad plate in place, so the error goes with any edit
// and not with a corrected plate. The next save would check the plate again.
TEST(VehicleEditorModel, TheNextEditClearsThePlateError) {
    VehicleEditorModel editor;
    VehicleDto v = refusePlate(editor);
    v.color = u"синий"_s;
    editor.edit(v);
    EXPECT_TRUE(editor.plateError().isEmpty());
}

TEST(VehicleEditorModel, ANewInitialRestartsTheCopyOnlyWhenItDiffersByValue) {
    VehicleEditorModel editor;
    const VehicleDto edited = refusePlate(editor);

    // This is a fresh object with equal values, so the editor has to compare contents to know that
    // nothing new has come.
    editor.setInitial(granta());
    EXPECT_EQ(editor.vehicle(), edited) << "an equal vehicle passed again keeps the edits";

    VehicleDto stored = granta();
    stored.model = u"Vesta"_s;
    editor.setInitial(stored);
    EXPECT_EQ(editor.vehicle(), stored) << "another vehicle drops the edits";
    EXPECT_FALSE(editor.plateError().isEmpty()) << "the plate error outlives the restart";
    // After the restart the copy equals the new initial vehicle, so there is no change to save.
    EXPECT_FALSE(editor.canSave());
}

// The editor merges field by field here: equipment and the current flag come from the stored
// vehicle, while the colour typed by the user stays. Restarting the copy would lose that colour,
// and ignoring the new vehicle would hand over old equipment.
TEST(VehicleEditorModel, EquipmentOrCurrentChangingUnderTheEditorKeepsTheEdits) {
    VehicleEditorModel editor;
    editor.setInitial(granta());
    VehicleDto edited = granta();
    edited.color = u"синий"_s;
    editor.edit(edited);

    VehicleDto stored = granta();
    stored.equipment = {u"jack"_s};
    stored.current = true;
    editor.setInitial(stored);

    VehicleDto expected = edited;
    expected.equipment = stored.equipment;
    expected.current = true;
    EXPECT_EQ(editor.vehicle(), expected);
    // The colour still differs from the stored one, so the merge must not make the vehicle look
    // unchanged.
    EXPECT_TRUE(editor.canSave());

    // Once the stored vehicle equals the working copy there is nothing left to save, though edit()
    // was not called in between.
    editor.setInitial(expected);
    EXPECT_FALSE(editor.canSave()) << "the service stored what was edited";
}

// Every text of a listed vehicle reaches the form as the service holds it: the fields left alone go
// back as they are, and the one edited starts from all of its text.
TEST(VehicleEditorModel, EveryTextGoesBackAsTheServiceHoldsItUnlessTheUserChangesIt) {
    using Rows = ui::components::VehicleFormRows;
    // Pointers to members let one loop body read the stored field, ask the form what it shows and
    // edit it, for each of the three texts.
    const struct {
        const char* field;
        QString VehicleDto::*member;
        QString (Rows::*shown)() const;
        ui::components::VehicleValue (Rows::*edit)(const QString&) const;
    } fields[] = {
        {"make", &VehicleDto::make, &Rows::make, &Rows::withMake},
        {"model", &VehicleDto::model, &Rows::model, &Rows::withModel},
        {"colour", &VehicleDto::color, &Rows::color, &Rows::withColor},
    };
    for (const test::StoredText& stored : test::storedTexts()) {
        for (const auto& f : fields) {
            for (const bool editsThisField : {false, true}) {
                SCOPED_TRACE(std::string(stored.name) + ", " + f.field +
                             (editsThisField ? ", edited" : ", left alone"));
                VehicleDto listed = granta();
                listed.*f.member = stored.text;
                VehicleEditorModel editor;
                editor.setInitial(listed);
                Rows rows;
                rows.setVehicle(editor.vehicle());
                const QString shown = (rows.*f.shown)();
                EXPECT_TRUE(test::showsAsItShould(stored, shown));
                // When the tested text is left alone another field has to change, or the vehicle
                // would equal its initial value and could not be saved. Make is paired with model,
                // and the other two are paired with make.
                const auto& other = f.member == &VehicleDto::make ? fields[1] : fields[0];
                const ui::components::VehicleValue edited =
                    editsThisField ? (rows.*f.edit)(shown + u'Ж') : (rows.*other.edit)((rows.*other.shown)() + u'Ж');
                editor.edit(edited);
                QSignalSpy saved(&editor, &VehicleEditorModel::saved);
                editor.save();
                ASSERT_TRUE(handed(saved).has_value());
                // An edited field is the shown text plus the added letter. An untouched one must
                // equal the stored text itself, even where the form shows it differently.
                EXPECT_EQ((*handed(saved)).*f.member, editsThisField ? shown + u'Ж' : listed.*f.member);
            }
        }
    }
}

// The editor opened again on return takes up the edits the last one left, unless the service has
// changed the vehicle meanwhile in what the form edits.
TEST(VehicleEditorModel, ResumesKeptEditsOnlyOfTheVehicleTheyStartedFrom) {
    VehicleDto edits = granta();
    edits.color = u"синий"_s;
    VehicleDto toggled = granta();
    toggled.equipment = {u"jack"_s};
    VehicleDto renamed = granta();
    renamed.model = u"Vesta"_s;
    const struct {
        const char* what;
        VehicleDto storedNow;
        VehicleDto expected;
    } cases[] = {
        {"unchanged", granta(), edits},
        {"equipment toggled meanwhile", toggled,
         [&] {
             // The kept colour is laid over the equipment stored now, so resuming must not bring
             // back the equipment from when the edits began.
             VehicleDto v = edits;
             v.equipment = toggled.equipment;
             return v;
         }()},
        {"renamed meanwhile", renamed, renamed},
    };
    for (const auto& c : cases) {
        VehicleEditorModel editor;
        editor.setInitial(c.storedNow);
        // The kept value carries both the vehicle the edits started from and the edits. Comparing
        // that start with the vehicle stored now decides whether to resume: Granta against Vesta
        // differs in a form field, so the edits are dropped.
        editor.resume(VehicleEditorModel::kept(granta(), edits));
        EXPECT_EQ(editor.vehicle(), c.expected) << c.what;
    }
}

TEST(VehicleEditorModel, DeletesOnlyOnAYes) {
    VehicleEditorModel editor;
    QSignalSpy deleted(&editor, &VehicleEditorModel::deleteConfirmed);
    editor.deleteQuestion()->ask();
    ASSERT_TRUE(editor.deleteQuestion()->asked());
    editor.deleteQuestion()->dismiss();
    EXPECT_FALSE(editor.deleteQuestion()->asked());
    EXPECT_EQ(deleted.count(), 0);

    editor.deleteQuestion()->ask();
    // Confirming closes the question and emits once. The count was still 0 after the dismissal, so
    // the 1 comes from this call alone.
    editor.confirmDelete();
    EXPECT_FALSE(editor.deleteQuestion()->asked());
    EXPECT_EQ(deleted.count(), 1);
}

// The delete question goes with the caller's offer of deletion (the last vehicle but one deleted
// elsewhere): a vehicle added since does not bring it back unasked.
TEST(VehicleEditorModel, TheDeleteQuestionGoesWithTheOffer) {
    VehicleEditorModel editor;
    editor.setDeletable(true);
    editor.deleteQuestion()->ask();
    // Withdrawing the offer has to close the question for good. If it were only hidden, the next
    // setDeletable(true) would show it again.
    editor.setDeletable(false);
    EXPECT_FALSE(editor.deleteQuestion()->asked());
    editor.setDeletable(true);
    EXPECT_FALSE(editor.deleteQuestion()->asked());
}

}  // namespace
