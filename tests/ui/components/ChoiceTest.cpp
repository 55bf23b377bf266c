/*
 * Checks the choice controls without any QML scene: a searchable failure picker, the rule that
 * turns a row of labels from segments into chips, a column count and the grouping of equipment
 * into tiles. The picker gets most of the work. One small knowledge base feeds it, and a table of
 * user actions is replayed on a fresh menu for each case, after which its open state, field text,
 * listed items and reported codes are compared. The menu only reports a pick; its selection stays
 * with whoever sets it, so the field keeps the old title afterwards.
 */
#include "ui/components/ChoiceRowFit.h"
#include "ui/components/EquipmentGroup.h"
#include "ui/components/FailureMenu.h"
#include "ui/components/ShownText.h"
#include "ui/components/TileGrid.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

using namespace Qt::StringLiterals;
namespace components = velmora::ui::components;
namespace geo = velmora::geo;
using components::FailureMenu;
using components::FailureOption;

namespace {

// Four failures that cover each way of being allowed and found. "battery" names no types and so
// suits every vehicle, "chain" is for "moto" only, "tire" serves two types, and "airbrake" has
// "колесо" only in a phrase while "tire" has it in the title. The expected lists below depend on
// this order and these words.
geo::Knowledge knowledge() {
    geo::Knowledge k;
    k.failures = {
        {.code = u"battery"_s, .title = u"Сел аккумулятор"_s, .phrases = {u"не заводится"_s}},
        {.code = u"chain"_s, .title = u"Слетела цепь"_s, .types = {u"moto"_s}},
        {.code = u"tire"_s, .title = u"Пробито колесо"_s, .phrases = {u"прокол"_s}, .types = {u"car"_s, u"truck"_s}},
        {.code = u"airbrake"_s,
         .title = u"Пневмотормоза"_s,
         .phrases = {u"колесо не крутится"_s},
         .types = {u"truck"_s}},
    };
    return k;
}

// The two extras differ in having a code. An empty selection matches kAny, whose code is empty,
// but never kOther.
const FailureOption kOther{u"other"_s, u"Другое"_s};
const FailureOption kAny{QString(), u"Любая"_s};

// What the menu reported, with its open state read inside the signal handler, since reading it
// after the steps could not tell whether the menu closed before or after reporting.
struct Pick {
    QString code;
    bool openWhenReported;
};

// One user action on the picker.
struct Step {
    // `text` counts only for an edit and `index` only for a pick; the helpers below leave the
    // unused one at its default.
    enum { tap, edit, dismiss, pick, enter } kind;
    QString text{};
    int index = 0;
};
Step tap() { return {Step::tap}; }
Step edit(const QString& text) { return {Step::edit, text}; }
Step dismiss() { return {Step::dismiss}; }
// The index counts through the items as listed at that moment, extras included: for a car, 0 is
// "Любая", 1 is "Сел аккумулятор" and 3 is "Другое".
Step pick(int index) { return {Step::pick, {}, index}; }
Step enter() { return {Step::enter}; }

void apply(FailureMenu& menu, const Step& step) {
    switch (step.kind) {
        case Step::tap:
            return menu.tapField();
        case Step::edit:
            return menu.edit(step.text);
        case Step::dismiss:
            return menu.dismiss();
        case Step::pick:
            return menu.pick(step.index);
        case Step::enter:
            return menu.submit();
    }
}

// The extra is found by its code and not by its place: with an empty selection and {kOther, kAny}
// the title is "Любая", though kOther comes first. With kOther alone nothing has an empty code, so
// the dash shows, as it does for the unknown code "gone".
TEST(FailureMenu, ClosedTitleIsTheFailureThenTheExtraOptionThenADash) {
    const struct {
        QString selected;
        QList<FailureOption> extra;
        QString title;
    } cases[] = {
        {u"tire"_s, {kAny, kOther}, u"Пробито колесо"_s},
        {u"other"_s, {kOther}, u"Другое"_s},
        {QString(), {kOther, kAny}, u"Любая"_s},
        {QString(), {kOther}, u"—"_s},
        {u"gone"_s, {kOther, kAny}, u"—"_s},
    };
    for (const auto& c : cases) {
        FailureMenu menu;
        menu.setKnowledge(knowledge());
        // The selection goes in before the extras, so the title must also follow options that
        // arrive after it.
        menu.setSelected(c.selected);
        menu.setExtra(c.extra);
        EXPECT_FALSE(menu.open());
        EXPECT_EQ(menu.fieldText(), c.title) << c.selected.toStdString();
    }
}

// The base keeps a failure's whole title for the search; the picker shows it bounded.
TEST(FailureMenu, ShowsALongTitleAsALineAndFindsItByItsLastWords) {
    geo::Knowledge base;
    // The 300 letters push the last words far past what one line shows, so a search that looked
    // only at the shown label would miss them.
    const QString title = u"Стучит "_s + QString(300, u'и') + u" в подвеске"_s;
    base.failures = {{.code = u"knock"_s, .title = title}};
    FailureMenu menu;
    menu.setKnowledge(base);
    menu.setSelected(u"knock"_s);
    // The expected label comes from the same shortening function, so the test holds if the length
    // of a line changes.
    EXPECT_EQ(menu.fieldText(), components::shown::line(title));
    menu.edit(u"в подвеске"_s);
    // Stops here on an empty list, since front() below needs an item.
    ASSERT_EQ(menu.items().size(), 1);
    EXPECT_EQ(menu.items().front().label, components::shown::line(title));
}

// The expectations describe the menu after the last step. `picks` left out means that nothing may
// be reported, which is how the cases with Enter on a blank or fruitless search are checked.
struct PickerCase {
    const char* name;
    QString vehicleType;
    QList<Step> steps;
    bool open;
    QString field;
    QStringList items;
    QStringList picks{};
};

// The picker on "tire" with the extras "Любая" (no code) and "Другое" ("other").
TEST(FailureMenu, FollowsTheMenuStatesAndListsWhatTheSearchAllows) {
    const QString title = u"Пробито колесо"_s;
    // "chain" and "airbrake" drop out because their types do not name "car"; "battery" stays
    // because it names none.
    const QStringList allForCar{u"Любая"_s, u"Сел аккумулятор"_s, u"Пробито колесо"_s, u"Другое"_s};
    const QStringList allTypes{u"Любая"_s,          u"Сел аккумулятор"_s, u"Слетела цепь"_s,
                               u"Пробито колесо"_s, u"Пневмотормоза"_s,   u"Другое"_s};
    const QStringList wheelOnTruck{u"Пробито колесо"_s, u"Пневмотормоза"_s};
    // clang-format off
    const PickerCase cases[] = {
        {"a tap opens with an empty search and every allowed type between the extras",
            u"car"_s, {tap()}, true, QString(), allForCar},
        {"no vehicle type allows every failure type", QString(), {tap()}, true, QString(), allTypes},
        {"a second tap closes", u"car"_s, {tap(), tap()}, false, title, allForCar},
        {"three blanks count as blank", u"car"_s, {tap(), edit(u"   "_s)}, true, u"   "_s, allForCar},
        {"a search lists title matches, then phrase matches, and no extras",
            u"truck"_s, {tap(), edit(u"колесо"_s)}, true, u"колесо"_s, wheelOnTruck},
        {"a search without matches shows an empty menu", u"car"_s, {tap(), edit(u"Другое"_s)}, true, u"Другое"_s, {}},
        {"editing the closed field searches for the title as edited",
            u"car"_s, {edit(u"Пробито колесо!"_s)}, true, u"Пробито колесо!"_s, {}},
        {"editing the closed field keeps what is left of the title",
            u"truck"_s, {edit(u"Пробито колес"_s)}, true, u"Пробито колес"_s, {title}},
        {"a dismissal keeps the search text",
            u"car"_s, {tap(), edit(u"прокол"_s), dismiss()}, false, title, {title}},
        {"reopening after a search starts empty again",
            u"car"_s, {tap(), edit(u"прокол"_s), dismiss(), tap()}, true, QString(), allForCar},
        {"a pick closes, then reports the code", u"car"_s, {tap(), pick(1)}, false, title, allForCar, {u"battery"_s}},
        {"a pick of a search result", u"truck"_s, {edit(u"колесо"_s), pick(1)}, false, title, wheelOnTruck,
            {u"airbrake"_s}},
        {"an extra without a code reports an empty one", u"car"_s, {tap(), pick(0)}, false, title, allForCar,
            {QString()}},
        {"an extra with a code reports it", u"car"_s, {tap(), pick(3)}, false, title, allForCar, {u"other"_s}},
        {"Enter picks what the search found first", u"truck"_s, {edit(u"колесо"_s), enter()}, false, title,
            wheelOnTruck, {u"tire"_s}},
        {"Enter on a blank search chooses no extra", u"car"_s, {tap(), edit(u"  "_s), enter()}, true, u"  "_s,
            allForCar},
        {"Enter on a search that found nothing picks nothing", u"car"_s, {tap(), edit(u"Другое"_s), enter()}, true,
            u"Другое"_s, {}},
        {"Enter on the closed field picks nothing", u"car"_s, {tap(), edit(u"колесо"_s), dismiss(), enter()}, false,
            title, {title}},
    };
    // clang-format on
    for (const PickerCase& c : cases) {
        FailureMenu menu;
        menu.setKnowledge(knowledge());
        menu.setSelected(u"tire"_s);
        menu.setVehicleType(c.vehicleType);
        menu.setExtra({kAny, kOther});
        QList<Pick> picks;
        // Connected before the steps run, so that every report is caught, including one that a
        // step should not have caused.
        QObject::connect(&menu, &FailureMenu::picked, [&](const QString& code) { picks.append({code, menu.open()}); });
        for (const Step& step : c.steps)
            apply(menu, step);
        EXPECT_EQ(menu.open(), c.open) << c.name;
        // After a pick of "battery" the field still reads "Пробито колесо": the menu changes its
        // title only when setSelected is called, which this test does not do in answer to a pick.
        EXPECT_EQ(menu.fieldText(), c.field) << c.name;
        // The items are compared for closed menus too: after a dismissal the field returns to the
        // title while the list keeps the last search result.
        QStringList labels;
        for (const FailureOption& item : menu.items())
            labels.append(item.label);
        EXPECT_EQ(labels, c.items) << c.name;
        // Guards the indexing of both lists below. A failure here leaves the whole test, so the
        // cases after it do not run.
        ASSERT_EQ(picks.size(), c.picks.size()) << c.name;
        for (qsizetype i = 0; i < picks.size(); ++i) {
            EXPECT_EQ(picks[i].code, c.picks[i]) << c.name;
            EXPECT_FALSE(picks[i].openWhenReported) << c.name;
        }
    }
}

TEST(FailureMenu, WithoutKnowledgeOffersTheExtrasOnly) {
    FailureMenu menu;
    menu.setExtra({kAny, kOther});
    menu.setSelected(u"other"_s);
    menu.tapField();
    EXPECT_EQ(menu.items(), (QList<FailureOption>{kAny, kOther}));
    // "other" is selected and has a title, but an open menu shows the search text, which a tap
    // starts empty.
    EXPECT_EQ(menu.fieldText(), QString());
}

TEST(FailureMenu, ReadsEmptyAndTextsFromQml) {
    FailureMenu menu;
    // Properties are set by name, as QML does. A misspelt name would only make setProperty return
    // false, so the reads below are what prove that each value arrived.
    menu.setProperty("knowledge", QVariant::fromValue(knowledge()));
    // Two extras without a code: the first gives the title for an empty selection, and both are
    // listed ahead of the failures, while kOther with its code comes after them.
    menu.setProperty("extra", QVariant::fromValue(QList<FailureOption>{kAny, {QString(), u"Без кода"_s}, kOther}));
    menu.setProperty("selected", QString());
    EXPECT_EQ(menu.title(), u"Любая"_s);
    menu.setProperty("selected", u"battery"_s);
    EXPECT_EQ(menu.title(), u"Сел аккумулятор"_s);
    menu.setProperty("vehicleType", u"moto"_s);
    menu.tapField();
    // Through the property the items are plain label texts, whereas items() in C++ gives options
    // with their codes.
    EXPECT_EQ(menu.property("items").toStringList(),
              (QStringList{u"Любая"_s, u"Без кода"_s, u"Сел аккумулятор"_s, u"Слетела цепь"_s, u"Другое"_s}));
}

// A row stays segmented while (widest + 40) × count is at most the width. A label of 20.5 needs
// 363 of the 360 and fails, a single one of 100 needs exactly its 140 and fits, and an infinite
// width takes any row.
TEST(ChoiceRowFit, ATieStaysSegmentedAndOneOverTurnsToChips) {
    const struct {
        qreal widest;
        qsizetype count;
        qreal width;
        bool segmented;
    } cases[] = {
        {20, 6, 360, true},      // (20 + 40) × 6 equals the width
        {20, 6, 359.99, false},  // a fraction short
        {20.5, 6, 360, false},   // the widest label half a pixel wider
        {20, 6, 361, true},     {100, 1, 140, true}, {100, 3, std::numeric_limits<qreal>::infinity(), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(components::ChoiceRowFit::fitsSegmented(c.widest, c.count, c.width), c.segmented)
            << c.widest << " x" << c.count << " in " << c.width;
}

TEST(ChoiceRowFit, MeasuresTheWidestLabelAndFollowsTheWidth) {
    components::ChoiceRowFit fit;
    QFont font;
    font.setPixelSize(14);
    const QStringList labels{u"Да"_s, u"Нет"_s, u"Может быть"_s};
    fit.setProperty("font", font);
    fit.setProperty("labels", labels);
    // Measured with the same font as the fit uses, so the boundary is right whatever font the
    // machine provides. The widest label sets the cell for all three.
    const qreal needed = (QFontMetricsF(font).horizontalAdvance(u"Может быть"_s) + 40) * 3;
    fit.setProperty("availableWidth", needed);
    EXPECT_TRUE(fit.segmented());
    fit.setProperty("availableWidth", needed - 1);
    EXPECT_FALSE(fit.segmented());
    // Widening again must restore the segments: the answer depends on the present width and not on
    // the one before.
    fit.setProperty("availableWidth", needed + 1);
    EXPECT_TRUE(fit.segmented());
}

// With cells of at least 140 and gaps of 8, n columns need 140n + 8(n − 1): 288 for two, 436 for
// three, 584 for four. So 287 still gives one and 600 gives four. A width below one cell, even 0,
// gives one column and never none.
TEST(TileGrid, FitsAsManyColumnsAsTheMinimumCellAllows) {
    const std::pair<qreal, int> cases[] = {{0, 1}, {139, 1}, {287, 1}, {288, 2}, {372, 2}, {436, 3}, {600, 4}};
    for (const auto& [width, columns] : cases)
        EXPECT_EQ(components::TileGrid::columnsFor(width, 140, 8), columns) << width;
}

TEST(EquipmentGroups, KeepFirstOccurrenceOrderOfGroupsAndItems) {
    const geo::EquipmentItem b1{.code = u"rope"_s, .title = u"Трос"_s, .group = u"tow"_s, .icon = u"link"_s};
    const geo::EquipmentItem a1{.code = u"jack"_s, .title = u"Домкрат"_s, .group = u"tire"_s};
    const geo::EquipmentItem b2{.code = u"hook"_s, .title = u"Крюк"_s, .group = u"tow"_s};
    // The groups arrive as tow, tire, tow. The second tow item joins the first group instead of
    // opening a third, and "rope" stays ahead of "hook".
    const auto groups = components::equipmentGroups({b1, a1, b2});
    const components::Tile rope{u"rope"_s, u"Трос"_s, u"link"_s};
    const components::Tile jack{u"jack"_s, u"Домкрат"_s, {}};
    const components::Tile hook{u"hook"_s, u"Крюк"_s, {}};
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].tiles, (QList<components::Tile>{rope, hook}));
    EXPECT_EQ(groups[1].tiles, QList<components::Tile>{jack});
}

TEST(EquipmentGroups, GiveQmlHeadingsTilesAndIcons) {
    const QList<components::EquipmentGroup> shown =
        components::equipmentGroups({{.code = u"rope"_s, .title = u"Трос"_s, .group = u"tow"_s, .icon = u"link"_s},
                                     {.code = u"jack"_s, .title = u"Домкрат"_s, .group = u"unheard"_s}});
    ASSERT_EQ(shown.size(), 2);
    // A known group gets a real heading, so anything but the bare key passes; an unknown group,
    // checked below, falls back to its key.
    EXPECT_NE(shown[0].heading, u"equipment.group.tow"_s);
    EXPECT_EQ(shown[0].tiles, (QList<components::Tile>{{u"rope"_s, u"Трос"_s, u"link"_s}}));
    EXPECT_EQ(shown[1].heading, u"equipment.group.unheard"_s);
    EXPECT_EQ(shown[1].tiles, (QList<components::Tile>{{u"jack"_s, u"Домкрат"_s, {}}}));
}

}  // namespace
