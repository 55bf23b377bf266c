/*
 * Walks the onboarding wizard's model through consent, vehicle, equipment, readiness and home, and
 * checks what each step sends and when the wizard moves on or ends. A test puts a user in the repo
 * or signs one in, routes the replies, builds the model through the fixture and presses its
 * buttons; the reply then changes the repo's user, which the model reads. The repo also carries a
 * point picked on the map, which the wizard takes when it is marked as home. Steps move forward
 * only, so late replies and repeated presses are tested against that rule.
 */
#include <QSignalSpy>

#include "qml/RecordingNavigation.h"
#include "strings/Strings.h"
#include "support/EventLoop.h"
#include "support/SideBySide.h"
#include "ui/screens/account/AccountFixture.h"
#include "ui/screens/account/OnboardingScreenModel.h"

using namespace velmora;
using test::Answer;
using ui::screens::OnboardingScreenModel;

namespace {

// Held as plain ints because they go into a QVariant as the saved step and are compared with
// step(). Their order matters too: the bars are worked out by comparing a step with the indexes 0
// to 3.
constexpr int kConsent = OnboardingScreenModel::ConsentStep;
constexpr int kVehicle = OnboardingScreenModel::VehicleStep;
constexpr int kEquipment = OnboardingScreenModel::EquipmentStep;
constexpr int kReadiness = OnboardingScreenModel::ReadinessStep;
constexpr int kHome = OnboardingScreenModel::HomeStep;

// The id decides how the vehicle step saves: with one the vehicle is updated in place, without one
// it is added.
model::VehicleDto car(std::optional<qint64> id, QString plate = QStringLiteral("А123ВС77")) {
    model::VehicleDto v;
    v.id = id;
    v.make = QStringLiteral("Lada");
    v.model = QStringLiteral("Vesta");
    v.color = QStringLiteral("Белый");
    v.plate = std::move(plate);
    return v;
}

class OnboardingTest : public test::AccountTest {
protected:
    // The saved step and the navigation are set before the repo, because setRepo is where the
    // model picks its starting step and may already take a waiting home point.
    std::unique_ptr<OnboardingScreenModel> screen(QVariant savedStep = {}) {
        auto model = std::make_unique<OnboardingScreenModel>();
        model->setSavedStep(savedStep);
        model->setProperty("nav", QVariant::fromValue<ui::Navigation*>(nav_));
        model->setRepo(&repo);
        return model;
    }

    // Affects the screens built after it, since screen() reads nav_ when it is called.
    void withoutNavigation() { nav_ = nullptr; }

    // Presses Next and waits for its call to end.
    void pressNext(OnboardingScreenModel& model) {
        // running() is also 0 when Next made no call, so this returns at once in that case and a
        // test has to check what was sent. A failed ASSERT leaves this helper only, not the test
        // that called it.
        model.next();
        ASSERT_TRUE(test::runUntil([&] { return model.running() == 0; }));
    }

    static model::Me newcomer() { return user(5, false, false); }

    test::RecordingNavigation navigation_;
    ui::Navigation* nav_ = &navigation_;
};

TEST_F(OnboardingTest, StartingStepFollowsConsentAndTheSavedStepButNeverGoesBack) {
    struct Case {
        bool consent;
        QVariant saved;
        int step;
    };
    // The later of two steps wins: the one the consent calls for and the saved one. Saved
    // readiness holds even without consent, while saved consent gives way to the vehicle step once
    // consent is given. A saved value that is not a step counts as none.
    const Case cases[] = {
        {false, {}, kConsent},           {true, {}, kVehicle},       {true, kHome, kHome},
        {false, kReadiness, kReadiness}, {true, kConsent, kVehicle}, {true, QStringLiteral("x"), kVehicle},
    };
    for (const Case& c : cases) {
        repo.setMe(user(5, c.consent, false));
        auto model = screen(c.saved);
        EXPECT_TRUE(model->shown());
        EXPECT_EQ(model->step(), c.step) << c.consent << " " << c.saved.toString().toStdString();
        QList<bool> bars;
        // Four bars stand for five steps: bar i is filled once the step has reached i.
        for (int i = 0; i < 4; ++i)
            bars << (c.step >= i);
        EXPECT_EQ(model->bars(), bars);
    }
}

TEST_F(OnboardingTest, ConsentGoesAloneOnlyOnceTicked) {
    repo.setMe(newcomer());
    model::Me consented = newcomer();
    consented.consentGiven = true;
    serve("PATCH", "/api/me", consented);
    auto model = screen();

    // Pressed once with the box untouched and again after ticking and clearing it; neither press
    // may start a call.
    model->next();
    model->toggleConsent();
    model->toggleConsent();
    EXPECT_FALSE(model->consent());
    model->next();
    EXPECT_EQ(replies.started("/api/me"), 0) << "Next does nothing while the box is clear";

    model->toggleConsent();
    pressNext(*model);
    ASSERT_EQ(sent("PATCH", "/api/me").size(), 1);
    // The body holds the consent and nothing else of the user's record.
    EXPECT_EQ(sent("PATCH", "/api/me")[0].body, R"({"consent":true})");
    EXPECT_TRUE(repo.me()->consentGiven);
    // The step moves on after the answer, whose user now has the consent given.
    EXPECT_EQ(model->step(), kVehicle);
    EXPECT_EQ(model->vehicle(), model::VehicleDto{}) << "a newcomer starts from a blank vehicle";
}

TEST_F(OnboardingTest, VehicleStepUpdatesTheCurrentVehicleOrAddsTheEditedOneAsCurrent) {
    struct Case {
        std::optional<qint64> currentId;
        QByteArray method, path;
        bool sentAsCurrent;
    };
    // A current vehicle with id 31 is updated under its own path. Without an id there is no path
    // to update, so the vehicle is posted as a new one and marked as current.
    const Case cases[] = {{31, "PUT", "/api/me/vehicles/31", false}, {std::nullopt, "POST", "/api/me/vehicles", true}};
    for (const Case& c : cases) {
        model::Me me = user(5, true, false);
        me.vehicle = car(c.currentId, QStringLiteral("В001ОР99"));
        repo.setMe(me);
        model::Me saved = me;
        // The reply names id 77, which neither case sends, so finding 77 in the repo shows that
        // the user comes from the answer and not from the form.
        saved.vehicle = car(77);
        serve(c.method, c.path, saved);
        auto model = screen();
        EXPECT_EQ(model->vehicle(), *me.vehicle);

        // Typed as the other format, with blanks the save leaves out.
        model::VehicleDto edited = car(c.currentId, QStringLiteral(" ab  1234 "));
        edited.plateOther = true;
        // The save trims the ends, turns the letters to capitals and leaves one blank where there
        // were two: " ab  1234 " goes out as "AB 1234".
        model->editVehicle(edited);
        const qsizetype before = sent(c.method, c.path).size();
        pressNext(*model);

        ASSERT_EQ(sent(c.method, c.path).size(), before + 1) << c.path.toStdString();
        const auto body = model::decode<model::VehicleDto>(sent(c.method, c.path).last().body);
        EXPECT_EQ(body.plate, u"AB 1234");
        EXPECT_EQ(body.current, c.sentAsCurrent);
        EXPECT_EQ(repo.me()->vehicle->id, 77);
        EXPECT_EQ(model->step(), kEquipment);
    }
}

TEST_F(OnboardingTest, RejectedPlateStopsTheStepUntilTheFormIsEdited) {
    repo.setMe(user(5, true, false));
    auto model = screen();
    model->editVehicle(car(std::nullopt, QStringLiteral("12")));
    model->next();
    // The plate is refused before any call: the text is there without running the loop, and
    // running() is still 0.
    EXPECT_EQ(model->plateError(), Strings::get(QStringLiteral("vehicle.plate.invalid")));
    EXPECT_EQ(model->running(), 0);
    // The edit alone takes the message away. Next is not pressed again, so nothing is sent and the
    // step stays.
    model->editVehicle(car(std::nullopt, QStringLiteral("123")));
    EXPECT_TRUE(model->plateError().isEmpty());
    EXPECT_EQ(replies.started("/api/me/vehicles"), 0);
    EXPECT_EQ(model->step(), kVehicle);
}

TEST_F(OnboardingTest, DoubleNextAddsTheVehicleOnce) {
    repo.setMe(user(5, true, false));
    // With no answer the first call stays open, so the second press falls while it is running. A
    // second POST would add a second vehicle.
    service.route("POST", "/api/me/vehicles", Answer::silence());
    auto model = screen();
    model->editVehicle(car(std::nullopt));
    model->next();
    EXPECT_GT(model->running(), 0);
    model->next();
    EXPECT_EQ(replies.started("/api/me/vehicles"), 1);
}

TEST_F(OnboardingTest, EquipmentAndReadinessSendTheUsersCodesThenTheOnesSwitchedOn) {
    model::Me me = user(5, true, false);
    me.vehicle = car(31);
    // The order matters: the codes are sent in the order of this list, with newly switched-on ones
    // at the end.
    me.equipment = {QStringLiteral("rope"), QStringLiteral("jack")};
    me.readiness = {QStringLiteral("tow")};
    signIn(me);
    serve("PUT", "/api/me/vehicles/31/equipment", me);
    serve("PUT", "/api/me/readiness", me);
    auto model = screen(kEquipment);
    EXPECT_TRUE(model->hasKnowledge());

    // From rope, jack: cables goes to the end, rope is taken out, then rope comes back last. That
    // gives jack, cables, rope, the body expected below.
    model->toggleEquipment(QStringLiteral("cables"));
    model->toggleEquipment(QStringLiteral("rope"));
    model->toggleEquipment(QStringLiteral("rope"));
    pressNext(*model);
    ASSERT_EQ(sent("PUT", "/api/me/vehicles/31/equipment").size(), 1);
    EXPECT_EQ(sent("PUT", "/api/me/vehicles/31/equipment")[0].body, R"({"codes":["jack","cables","rope"]})");
    EXPECT_EQ(model->step(), kReadiness);

    EXPECT_EQ(model->readiness(), QStringList{QStringLiteral("tow")});
    // From tow alone: jump_start is added, then tow is switched off, leaving jump_start as the
    // only code sent.
    model->toggleReadiness(QStringLiteral("jump_start"));
    model->toggleReadiness(QStringLiteral("tow"));
    pressNext(*model);
    ASSERT_EQ(sent("PUT", "/api/me/readiness").size(), 1);
    EXPECT_EQ(sent("PUT", "/api/me/readiness")[0].body, R"({"codes":["jump_start"]})");
    EXPECT_EQ(model->step(), kHome);
}

TEST_F(OnboardingTest, SkipsAndAnEquipmentStepWithoutAVehicleIdSendNothing) {
    model::Me me = user(5, true, false);
    // Equipment is saved under the vehicle's id. Without one there is nowhere to send it, so Next
    // just moves on.
    me.vehicle = car(std::nullopt);
    // Null in place of the knowledge base: the wizard then has no readiness tiles to offer, but
    // its steps can still be walked.
    signIn(me, nullptr);
    auto model = screen(kEquipment);
    EXPECT_FALSE(model->hasKnowledge());
    EXPECT_TRUE(model->readinessTiles().isEmpty());
    // Counted after signing in, so requests made by the sign-in itself are left out of the
    // comparison.
    const qsizetype before = replies.startedUnder("/api/me");

    model->next();
    EXPECT_EQ(model->step(), kReadiness);
    model->skip();
    EXPECT_EQ(model->step(), kHome);
    model->skip();
    EXPECT_EQ(model->step(), kHome) << "the home step has no skip";
    EXPECT_EQ(replies.startedUnder("/api/me"), before);
}

TEST_F(OnboardingTest, AnAnswerAfterSkippingPastItsStepLeavesTheStepAndItsChoices) {
    model::Me me = user(5, true, false);
    me.vehicle = car(31);
    signIn(me);
    model::Me saved = me;
    saved.equipment = {QStringLiteral("rope")};
    // The delay leaves room to skip ahead and choose on the next step before the answer comes.
    service.route("PUT", "/api/me/vehicles/31/equipment", Answer::json(200, model::encode(saved)).delayed(100));
    auto model = screen(kEquipment);
    model->toggleEquipment(QStringLiteral("rope"));
    model->next();
    model->skip();  // on to readiness while the equipment is on its way
    ASSERT_EQ(model->step(), kReadiness);
    // The answer on its way has no readiness codes, so taking the choices from it again would wipe
    // this one.
    model->toggleReadiness(QStringLiteral("tow"));
    // The saved equipment in the repo marks the answer's arrival. Checked any earlier, the step
    // and the choices would prove nothing.
    ASSERT_TRUE(test::runUntil([&] { return repo.me()->equipment == saved.equipment; }));
    EXPECT_EQ(model->step(), kReadiness) << "the steps only go forward";
    EXPECT_EQ(model->readiness(), QStringList{QStringLiteral("tow")});
}

TEST_F(OnboardingTest, NextAndAPickedHomeGoOutWhileAnotherIsOnItsWay) {
    using Action = test::ScreenAction<OnboardingScreenModel>;
    model::Me me = user(5, true, false);
    me.vehicle = car(31);
    signIn(me);
    // The first action goes through the model's button. The second goes through the repo, where a
    // picked home arrives without any press on this screen.
    const QList<Action> actions = {
        {"equipment", "PUT", "/api/me/vehicles/31/equipment", [](auto& s) { s.next(); }},
        {"home", "PUT", "/api/me/presence",
         [this](auto&) {
             repo.setPicked(QStringLiteral("home"), {55.7, 37.6});
         }},
    };
    // Neither call is answered, so whichever goes first is still on its way when the other is
    // tried.
    for (const Action& action : actions)
        service.route(action.method, action.path, Answer::silence());
    // Gives the check a way to build a new screen, at the equipment step, whenever it needs one.
    // The expected result is an empty list, meaning no pair lost its call.
    const std::function<std::unique_ptr<OnboardingScreenModel>()> enter = [this] { return screen(kEquipment); };
    EXPECT_EQ(test::pairsDropped(service, enter, actions), QStringList());
}

// The step's message goes with its own later success: kept, it would read as a failure after it.
TEST_F(OnboardingTest, FailureKeepsStepAndUserAndItsMessageGoesWithTheStepsLaterSuccess) {
    model::Me me = user(5, true, false);
    me.vehicle = car(31);
    signIn(me);
    refuse("PUT", "/api/me/vehicles/31/equipment", "Неизвестный код");
    auto model = screen(kEquipment);
    pressNext(*model);
    EXPECT_EQ(model->error(), u"Неизвестный код");
    EXPECT_EQ(model->step(), kEquipment);
    // The whole record is compared, so a refused save may not leave even part of its change in the
    // repo.
    EXPECT_EQ(*repo.me(), me);

    model::Me saved = me;
    saved.equipment = {QStringLiteral("rope")};
    // Takes the place of the refusal on the same path, so the same press now succeeds.
    serve("PUT", "/api/me/vehicles/31/equipment", saved);
    pressNext(*model);
    EXPECT_EQ(model->step(), kReadiness);
    EXPECT_EQ(*repo.me(), saved);
    EXPECT_EQ(model->error(), u"");
}

TEST_F(OnboardingTest, PickedHomeIsTakenOnAnyStepSentAsHomePresenceAndEndsTheWizard) {
    repo.setMe(user(5, true, false));
    model::Me home = user(5, true, true);
    home.presence.mode = model::PresenceMode::HOME;
    serve("PUT", "/api/me/presence", home);
    auto model = screen(kHome);
    QSignalSpy done(model.get(), &OnboardingScreenModel::done);

    // Points picked for other purposes must stay in the repo for the screens that asked for them.
    // The queue is run before the check, so a point taken a little later would be noticed as well.
    for (const char* other : {"here", "pro"}) {
        repo.setPicked(QString::fromLatin1(other), {55.7, 37.6});
        test::runQueued();
        EXPECT_EQ(repo.picked()->purpose, QString::fromLatin1(other));
    }
    EXPECT_EQ(replies.started("/api/me/presence"), 0);

    repo.setPicked(QStringLiteral("home"), {55.75, 37.5});
    // The point leaves the repo before the loop runs, so it cannot be taken a second time while
    // the call is on its way.
    EXPECT_FALSE(repo.picked()) << "cleared before the call";
    ASSERT_TRUE(test::runUntil([&] { return done.count() == 1; }));
    ASSERT_EQ(sent("PUT", "/api/me/presence").size(), 1);
    EXPECT_EQ(sent("PUT", "/api/me/presence")[0].body, R"({"mode":"home","homeLat":55.75,"homeLon":37.5})");
    // The wizard ends with the user as the service returned it, presence included.
    EXPECT_EQ(*repo.me(), home);
}

TEST_F(OnboardingTest, HomePickedBeforeTheScreenReturnsIsTakenAtOnceAndAFailureKeepsTheWizard) {
    repo.setMe(user(5, true, false));
    refuse("PUT", "/api/me/presence", "Координаты вне допустимых пределов");
    // A latitude of 95 lies beyond the 90 degrees of a pole. The text expected below is the
    // service's, so the point was sent and refused there.
    repo.setPicked(QStringLiteral("home"), {95.0, 37.5});
    auto model = screen(kHome);
    QSignalSpy done(model.get(), &OnboardingScreenModel::done);
    // Already taken when the screen is returned, without running the loop: setRepo finds the
    // waiting point itself.
    EXPECT_FALSE(repo.picked());
    ASSERT_TRUE(test::runUntil([&] { return !model->error().isEmpty(); }));
    EXPECT_EQ(model->error(), u"Координаты вне допустимых пределов");
    EXPECT_EQ(model->step(), kHome);
    EXPECT_EQ(done.count(), 0);
}

TEST_F(OnboardingTest, HomeButtonOpensThePickerOrEndsWithoutABackStack) {
    repo.setMe(user(5, true, false));
    auto model = screen(kHome);
    QSignalSpy done(model.get(), &OnboardingScreenModel::done);
    model->pickHome();
    // With a navigation the button asks for the picker and the wizard stays. Only finish() ends it
    // here, without a home being picked.
    EXPECT_EQ(navigation_.asked(), QStringList{QStringLiteral("pick home")});
    EXPECT_EQ(done.count(), 0);
    model->finish();
    EXPECT_EQ(done.count(), 1);

    withoutNavigation();
    auto alone = screen(kHome);
    QSignalSpy aloneDone(alone.get(), &OnboardingScreenModel::done);
    // With no navigation there is no picker to open, so the button ends the wizard instead of
    // doing nothing.
    alone->pickHome();
    EXPECT_EQ(aloneDone.count(), 1);
}

TEST_F(OnboardingTest, WithoutAUserNothingShowsAndNothingIsTakenUntilOneArrives) {
    // Picked before there is a user: the point has to wait in the repo and not be taken and lost.
    repo.setPicked(QStringLiteral("home"), {55.75, 37.5});
    serve("PUT", "/api/me/presence", user(5, true, true));
    auto model = screen();
    EXPECT_FALSE(model->shown());
    // Next has no user to act for. Running the queue after it would expose a late attempt to take
    // the point.
    model->next();
    test::runQueued();
    EXPECT_TRUE(repo.picked());

    // The user's arrival does all of it within setMe: the wizard shows, its starting step is
    // chosen and the waiting home is taken. The loop is not run before the checks.
    repo.setMe(user(5, true, false));
    EXPECT_TRUE(model->shown());
    EXPECT_EQ(model->step(), kVehicle);
    EXPECT_FALSE(repo.picked());
}

TEST_F(OnboardingTest, PrivacyPageOnTheServiceAndReadinessTilesInTheBasesOrder) {
    signIn(newcomer());
    auto model = screen();
    model->openPrivacy();
    EXPECT_EQ(platform.openedUrls, QStringList{service.baseUrl() + QStringLiteral("/privacy")});
    // The tiles pair each code with its label, in the knowledge base's order. The list is compared
    // as a whole, so a change of order fails too.
    const QList<ui::components::Tile> expected{
        {QStringLiteral("tow"), QStringLiteral("Отбуксировать"), {}},
        {QStringLiteral("jump_start"), QStringLiteral("Прикурить"), {}},
    };
    EXPECT_EQ(model->readinessTiles(), expected);
}

}  // namespace
