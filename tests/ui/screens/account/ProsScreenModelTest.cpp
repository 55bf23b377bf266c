/*
 * Checks the list of service providers, from one card's emoji and texts up to the requests its
 * screen model sends. The card tests call kindIcon and proCard directly and need no service. The
 * ProsTest cases put a ProsScreenModel on the fixture's repository and answer GET /api/pros from
 * routes; handing over the repository starts the first load, so sign-in, route and position are
 * set up before screen(). They then pump the event loop with runUntil and compare the recorded
 * queries, the rows and the error text.
 */
#include "strings/Strings.h"
#include "support/EventLoop.h"
#include "ui/HostileTexts.h"
#include "ui/screens/account/AccountFixture.h"
#include "ui/screens/account/KindIcon.h"
#include "ui/screens/account/ProCard.h"
#include "ui/screens/account/ProsScreenModel.h"

using namespace velmora;
using test::Answer;
using ui::screens::ProsScreenModel;

namespace {

// Name and phone are fixed, and the card tests rely on both in the expected title and call label.
// A missing note (nullopt) and an empty one (QString()) are different input: the first leaves no
// trace on the card, the second keeps its separator.
model::ProDto pro(qint64 id, QString kind, std::optional<qint32> distanceM = std::nullopt,
                  std::optional<QString> note = std::nullopt, QList<QString> services = {}) {
    model::ProDto p;
    p.id = id;
    p.name = QStringLiteral("Эвакуатор 24");
    p.kind = std::move(kind);
    p.phone = QStringLiteral("+74950000101");
    p.distanceM = distanceM;
    p.note = std::move(note);
    p.services = std::move(services);
    return p;
}

// The card of a list of its own.
ui::screens::ProCard shownCard(const model::ProDto& pro, const std::optional<geo::Knowledge>& knowledge) {
    ui::components::shown::ScreenGlyphs glyphs;
    return ui::screens::proCard(pro, knowledge, glyphs);
}

// Kinds are matched exactly and by case: "Tow", "crane" and the empty string all fall back to the
// icon of "other". That icon ends in U+FE0F, the selector for emoji presentation, and the
// comparison needs it as well.
TEST(KindIcon, EveryKindHasItsEmojiAndAnUnknownOneIsAGeneralTrade) {
    const std::pair<const char*, QString> cases[] = {
        {"tow", QString::fromUcs4(U"\U0001F69B")},         {"tire", QString::fromUcs4(U"\U0001F6DE")},
        {"electric", QString::fromUcs4(U"\U0001F50C")},    {"fuel", QString::fromUcs4(U"\u26FD")},
        {"other", QString::fromUcs4(U"\U0001F6E0\uFE0F")}, {"crane", QString::fromUcs4(U"\U0001F6E0\uFE0F")},
        {"", QString::fromUcs4(U"\U0001F6E0\uFE0F")},      {"Tow", QString::fromUcs4(U"\U0001F6E0\uFE0F")},
    };
    for (const auto& [kind, icon] : cases)
        EXPECT_EQ(ui::screens::kindIcon(QString::fromLatin1(kind)), icon) << kind;
}

// unboundedTexts returns the texts that break the bound, so comparing with an empty list makes a
// failure print the offenders. Without knowledge the service codes go to the card untranslated,
// which puts them under the same check.
TEST(ProCard, EveryTextFromTheServiceReachesTheCardBounded) {
    for (const auto& hostile : test::hostileTexts()) {
        const model::ProDto pro = test::requestSaying(hostile.text).pros.first();
        const ui::screens::ProCard card = shownCard(pro, std::nullopt);
        EXPECT_EQ(test::unboundedTexts(QVariantList{card.title, card.detail, card.services, card.callLabel}),
                  QStringList())
            << hostile.name;
    }
}

// The detail line is the distance, then " · " and the note if there is one: 1500 becomes "1,5 км",
// 800 stays "800 м", and an unknown distance is a dash. Services become titles by code in their
// given order; "stuck" is not in the knowledge and keeps its code, as "flat_tire" does when there
// is no knowledge.
TEST(ProCard, DistanceNoteAndServicesAsTheCardReadsThem) {
    geo::Knowledge knowledge;
    knowledge.failures = {{.code = QStringLiteral("flat_tire"), .title = QStringLiteral("Пробито колесо")}};
    struct Case {
        model::ProDto pro;
        bool withKnowledge;
        QString detail;
        QStringList services;
    };
    const Case cases[] = {
        {pro(1, "tow"), true, QStringLiteral("—"), {}},
        {pro(1, "tow", std::nullopt, QStringLiteral("Круглосуточно")), true, QStringLiteral("— · Круглосуточно"), {}},
        {pro(1, "tow", 1500, QString()), true, QStringLiteral("1,5 км · "), {}},
        {pro(1, "tire", 800, std::nullopt, {"flat_tire", "stuck"}),
         true,
         QStringLiteral("800 м"),
         {QStringLiteral("Пробито колесо"), QStringLiteral("stuck")}},
        {pro(1, "tire", 800, std::nullopt, {"flat_tire"}),
         false,
         QStringLiteral("800 м"),
         {QStringLiteral("flat_tire")}},
    };
    for (const Case& c : cases) {
        const auto card = shownCard(c.pro, c.withKnowledge ? std::optional(knowledge) : std::nullopt);
        EXPECT_EQ(card.detail, c.detail);
        EXPECT_EQ(card.services, c.services) << c.detail.toStdString();
        EXPECT_EQ(card.title, ui::screens::kindIcon(c.pro.kind) + QStringLiteral(" Эвакуатор 24"));
        EXPECT_EQ(card.callLabel, QString::fromUcs4(U"\U0001F4DE  Позвонить · +74950000101"));
    }
}

// A call button that would dial nothing is not offered: the dialler gets "+" and digits alone.
TEST(ProCard, OffersTheCallOnlyForANumberLeftToDial) {
    // "112" counts although it has no plus and few digits, and brackets, spaces and dashes do not
    // get in the way; words without a digit and an empty phone leave nothing.
    for (const auto& [phone, callable] : {std::pair{"+7 (495) 000-01-01", true}, std::pair{"112", true},
                                          std::pair{"по запросу", false}, std::pair{"", false}}) {
        model::ProDto p = pro(1, QStringLiteral("tow"));
        p.phone = QString::fromUtf8(phone);
        EXPECT_EQ(shownCard(p, std::nullopt).canCall, callable) << phone;
    }
}

class ProsTest : public test::AccountTest {
protected:
    // Returns while the first load is still running: setRepo starts it, and loading() is true from
    // then on, so waiting for settled() cannot pass too early.
    std::unique_ptr<ProsScreenModel> screen() {
        auto model = std::make_unique<ProsScreenModel>();
        model->setRepo(&repo);
        return model;
    }

    // Replaces the answer for requests that arrive from now on; one the service has already taken
    // keeps the answer it got then.
    void servePros(const QList<model::ProDto>& pros) {
        service.route("GET", "/api/pros", Answer::json(200, model::encode(pros)));
    }

    QList<QByteArray> prosQueries() const {
        QList<QByteArray> queries;
        for (const auto& r : sent("GET", "/api/pros"))
            queries << r.query();
        return queries;
    }

    static bool settled(const ProsScreenModel& model) { return !model.loading(); }
};

TEST_F(ProsTest, OriginIsTheKnownPositionElseAFixElseTheDefaultCentre) {
    signIn(user(1, true, true));
    servePros({});
    struct Case {
        std::optional<model::LatLon> known;
        std::optional<model::LatLon> fix;
        QByteArray query;
        int fixesAsked;
    };
    // The case with a known position stands last, since locate() leaves it in the repository that
    // all cases share, and the first case needs a repository without one.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "lat=55.7522&lon=37.6156", 1},
        {std::nullopt, model::LatLon{59.9, 30.3}, "lat=59.9&lon=30.3", 1},
        {model::LatLon{59.9, 30.3}, model::LatLon{10.0, 10.0}, "lat=59.9&lon=30.3", 0},
    };
    for (const Case& c : cases) {
        if (c.known) {
            platform.positions = {c.known};
            test::runTask(repo.locate());
        }
        platform.positions = {c.fix};
        auto model = screen();
        ASSERT_TRUE(test::runUntil([&] { return settled(*model); }));
        EXPECT_EQ(prosQueries().last(), c.query);
        // positions is a queue that fixes are taken from. One entry was put in, so 0 left means
        // the screen asked for a fix and 1 left means it did not, as with the unused 10.0, 10.0.
        EXPECT_EQ(platform.positions.size(), 1 - c.fixesAsked) << c.query.toStdString();
        EXPECT_TRUE(model->empty());
    }
}

TEST_F(ProsTest, FilterReloadsFromNoneWithItsCodeAndAllDropsTheKey) {
    signIn(user(1, true, true));
    platform.positions = {model::LatLon{55.0, 37.0}};
    test::runTask(repo.locate());
    servePros({pro(7, "tow", 1200, std::nullopt, {"flat_tire"})});
    auto model = screen();
    EXPECT_TRUE(model->loading());
    EXPECT_TRUE(model->showsFilter());
    ASSERT_TRUE(test::runUntil([&] { return settled(*model); }));
    ASSERT_EQ(model->prosModel()->count(), 1);
    EXPECT_EQ(model->prosModel()->rows()[0].id, 7);

    // The old rows go as the filter is set, not when the answer comes: the checks right after it
    // run before the event loop has turned.
    model->setFilter(QStringLiteral("flat_tire"));
    EXPECT_TRUE(model->loading()) << "the list goes back to loading";
    EXPECT_EQ(model->prosModel()->count(), 0);
    ASSERT_TRUE(test::runUntil([&] { return settled(*model); }));
    model->setFilter(std::nullopt);
    ASSERT_TRUE(test::runUntil([&] { return settled(*model); }));
    EXPECT_EQ(prosQueries(),
              (QList<QByteArray>{"lat=55.0&lon=37.0", "lat=55.0&lon=37.0&failureCode=flat_tire", "lat=55.0&lon=37.0"}));
    EXPECT_TRUE(model->error().isEmpty());
}

TEST_F(ProsTest, AnAbandonedLoadLeavesNoErrorAndOnlyTheNewestLoadSetsTheList) {
    signIn(user(1, true, true));
    platform.positions = {model::LatLon{55.0, 37.0}};
    test::runTask(repo.locate());
    service.route("GET", "/api/pros", Answer::json(200, model::encode(QList{pro(1, "tow")})).delayed(300));
    auto model = screen();
    // The first request has to be at the service before the route changes, or it would get the
    // quick answer and nothing would arrive late.
    ASSERT_TRUE(test::runUntil([&] { return sent("GET", "/api/pros").size() == 1; }));
    servePros({pro(2, "fuel")});
    model->setFilter(QStringLiteral("no_fuel"));
    ASSERT_TRUE(test::runUntil([&] { return settled(*model); }));
    ASSERT_TRUE(test::runUntil([&] { return replies.finished("/api/pros") == 2; }));  // the stale answer too
    // Both answers are in by now, so row 2 shows that the late one with row 1 was dropped.
    ASSERT_EQ(model->prosModel()->count(), 1);
    EXPECT_EQ(model->prosModel()->rows()[0].id, 2);
    EXPECT_TRUE(model->error().isEmpty());
}

TEST_F(ProsTest, AFailedLoadEndsTheSpinnerWithItsErrorUntilALaterLoadBringsTheList) {
    signIn(user(1, true, true));
    platform.positions = {model::LatLon{55.0, 37.0}};
    test::runTask(repo.locate());
    servePros({pro(1, "tow")});
    auto model = screen();
    ASSERT_TRUE(test::runUntil([&] { return settled(*model); }));

    refuse("GET", "/api/pros", "Сервис недоступен");
    model->setFilter(QStringLiteral("flat_tire"));
    ASSERT_TRUE(test::runUntil([&] { return !model->error().isEmpty(); }));
    EXPECT_EQ(model->error(), u"Сервис недоступен");
    EXPECT_FALSE(model->loading());
    // A failed load and an empty list are told apart: empty() stays false here although there are
    // no rows.
    EXPECT_TRUE(model->loadFailed()) << "a retry is offered";
    EXPECT_FALSE(model->empty());
    EXPECT_EQ(model->prosModel()->count(), 0);

    // The next load shows that it runs, and its list takes the failure of the one before back.
    servePros({pro(3, "tire")});
    model->setFilter(std::nullopt);
    EXPECT_TRUE(model->loading());
    EXPECT_EQ(model->error(), u"Сервис недоступен") << "kept while the next load runs";
    ASSERT_TRUE(test::runUntil([&] { return model->prosModel()->count() == 1; }));
    EXPECT_FALSE(model->loading());
    EXPECT_EQ(model->error(), u"");
}

// A refusal without a text of its own once left the spinner turning for ever.
TEST_F(ProsTest, AFailureWithoutAMessageShowsTheGeneralTextAndARetryThatShowsItRuns) {
    signIn(user(1, true, true));
    // An empty message in the body counts as none, and the text comes from the common strings.
    service.route("GET", "/api/pros", Answer::json(500, R"({"error":"x","message":""})"));
    auto model = screen();
    ASSERT_TRUE(test::runUntil([&] { return settled(*model); }));
    EXPECT_EQ(model->error(), Strings::get(QStringLiteral("common.failed")));
    EXPECT_TRUE(model->loadFailed());

    servePros({pro(3, "tire")});
    model->retry();
    EXPECT_TRUE(model->loading());
    ASSERT_TRUE(test::runUntil([&] { return model->prosModel()->count() == 1; }));
    EXPECT_EQ(model->error(), u"");
}

TEST_F(ProsTest, WithoutTheReferenceBaseThereIsNoFilterAndServicesShowTheirCodes) {
    // The null argument signs in without reference data. That takes away the filter and the
    // titles, but the list itself still loads.
    signIn(user(1, true, true), nullptr);
    servePros({pro(1, "tire", 300, std::nullopt, {"flat_tire"})});
    auto model = screen();
    ASSERT_TRUE(test::runUntil([&] { return model->prosModel()->count() == 1; }));
    EXPECT_FALSE(model->showsFilter());
    EXPECT_FALSE(model->property("knowledge").isValid());
    EXPECT_EQ(model->prosModel()->rows()[0].services, QStringList{QStringLiteral("flat_tire")});

    model->call(QStringLiteral("+74950000101"));
    EXPECT_EQ(platform.dialled, QStringList{QStringLiteral("+74950000101")});
}

}  // namespace
