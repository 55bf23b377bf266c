/*
 * Tests the vehicles screen against a fake service: which editor is open, what each action sends,
 * and what the screen shows while a call runs, after it succeeds and after it fails. A test signs
 * a user in, makes a screen over the shared repository, acts on it and runs the event loop until
 * the answer has been taken in. The stored user, the toggles on their way and half-typed vehicles
 * live longer than a screen, so several tests destroy one and make another. State expected at once
 * is checked before the loop runs again.
 */
#include <gtest/gtest.h>

#include "model/Codec.h"
#include "support/EventLoop.h"
#include "support/RunTask.h"
#include "support/ScreenHarness.h"
#include "support/SideBySide.h"
#include "ui/screens/vehicles/VehicleEditorModel.h"
#include "ui/screens/vehicles/VehiclesScreenModel.h"

using namespace velmora;
using namespace Qt::StringLiterals;
using model::Me;
using model::VehicleDto;
using test::Answer;
using ui::screens::VehicleCardRow;
using ui::screens::VehiclesScreenModel;

namespace {

// Neither value is a vehicle's id: they share the type of open() with the ids, so one number says
// which card is open, that the new vehicle section is, or that nothing is.
constexpr qint64 kNothing = VehiclesScreenModel::kNothingOpen;
constexpr qint64 kNew = VehiclesScreenModel::kNewOpen;

// The codes toggled in the tests come from these lists. Its two readiness entries are also the two
// tiles one test counts, so adding an entry here changes that count.
const QByteArray kKnowledge =
    R"({"hash":"k","failures":[],)"
    R"("equipment":[{"code":"jack","title":"Домкрат","group":"wheels"},)"
    R"({"code":"tow_rope","title":"Буксировочный трос","group":"tow"},)"
    R"({"code":"booster","title":"Пусковое устройство","group":"battery"}],)"
    R"("readiness":[{"code":"tow","title":"Отбуксировать"},{"code":"jump_start","title":"Прикурить"}],)"
    R"("checklists":[],"rewards":[],)"
    R"("waveParams":{"city":{"waves":[],"speedKmh":40.0},"rural":{"waves":[],"speedKmh":60.0}}})";

VehicleDto vehicle(qint64 id, bool current = false, QStringList equipment = {}) {
    // The plate is built from the id, so vehicles in one list differ by more than their id: id 1
    // gives А101ВС77 and id 2 gives А102ВС77.
    VehicleDto v{.make = u"Lada"_s, .model = u"Vesta"_s, .color = u"белый"_s, .plate = u"А%1ВС77"_s.arg(100 + id)};
    v.id = id;
    v.current = current;
    v.equipment = std::move(equipment);
    return v;
}

// Builds the user as the service would return it, with the current vehicle present both in the
// list and on its own. If no vehicle is marked current, that separate field stays unset, and if
// several are, the last one wins.
Me withVehicles(QList<VehicleDto> vehicles, QStringList readiness = {}) {
    Me me;
    me.id = 9;
    me.displayName = u"Анна"_s;
    me.consentGiven = true;
    for (const VehicleDto& v : vehicles) {
        if (v.current)
            me.vehicle = v;
    }
    // The list is moved only after the loop above has read it.
    me.vehicles = std::move(vehicles);
    me.readiness = std::move(readiness);
    return me;
}

class VehiclesScreenModelTest : public ::testing::Test, protected test::ScreenHarness {
protected:
    VehiclesScreenModelTest() {
        service.route("GET", "/api/knowledge", Answer::json(200, kKnowledge));
        service.route("GET", "/api/inbox", Answer::json(200, "[]"));
        service.route("GET", "/api/events", Answer::eventStream().keepOpen());
    }

    // The user is stored before the login task runs, and the task loads the knowledge. A screen
    // made after this call therefore finds both and can choose what to open straight away.
    void signIn(const Me& me) {
        repo.setMe(me);
        test::runTask(repo.afterLogin());
        ASSERT_TRUE(repo.knowledge());
    }

    // Each call gives a new screen over the same repository, so a test can leave the screen and
    // come back by resetting the pointer and calling this again.
    std::unique_ptr<VehiclesScreenModel> makeScreen() {
        auto screen = std::make_unique<VehiclesScreenModel>();
        screen->setRepo(&repo);
        return screen;
    }

    void answer(QByteArray method, QByteArray path, const Me& me) {
        service.route(std::move(method), std::move(path), Answer::json(200, model::encode(me)));
    }

    // Matches the path whatever the method, so a test that uses two methods on one path would get
    // both. It gives pointers rather than copies, and the tests collect them after their calls
    // have run.
    QList<const test::RecordedRequest*> requestsTo(const QByteArray& path) const {
        QList<const test::RecordedRequest*> found;
        for (const test::RecordedRequest& request : service.requests()) {
            if (request.path() == path)
                found.append(&request);
        }
        return found;
    }

    QStringList sentCodes(const test::RecordedRequest* request) const {
        return model::decode<model::CodesDto>(request->body).codes;
    }

    // The vehicle an editor over `initial` shows once it resumes from `kept`.
    static VehicleDto resumed(const VehicleDto& initial, const QVariant& kept) {
        // A fresh editor stands in for the one the page would create, so the kept value is judged
        // by what the user would see and not by its inner form.
        ui::screens::VehicleEditorModel editor;
        editor.setInitial(initial);
        editor.resume(kept);
        return editor.vehicle();
    }

    // Expanded flags of the cards in list order.
    static QList<bool> expanded(VehiclesScreenModel& screen) {
        QList<bool> flags;
        for (const VehicleCardRow& card : screen.cards()->rows())
            flags.append(card.expanded);
        return flags;
    }
};

// The user and the knowledge arrive here in two steps with the screen already alive. After setMe()
// alone it isn't ready, and it becomes ready without being made again once the login task has
// loaded the knowledge.
TEST_F(VehiclesScreenModelTest, DrawsNothingUntilTheUserAndTheKnowledgeAreThere) {
    auto screen = makeScreen();
    EXPECT_FALSE(screen->ready());
    repo.setMe(withVehicles({vehicle(1, true)}));
    EXPECT_FALSE(screen->ready()) << "no knowledge yet";
    test::runTask(repo.afterLogin());
    EXPECT_TRUE(screen->ready());
    EXPECT_EQ(screen->open(), 1) << "the first user seen decides what opens";
}

// The current vehicle decides what opens, not the length of the list: two vehicles with none
// current still open the new vehicle section. Deletion depends on the length alone, so it is
// offered there but not for a single vehicle.
TEST_F(VehiclesScreenModelTest, OpensTheCurrentVehicleOrElseTheNewVehicleSection) {
    const struct {
        const char* name;
        Me me;
        qint64 open;
        QList<bool> expanded;
        bool canDelete;
    } cases[] = {
        {"current second of three",
         withVehicles({vehicle(1), vehicle(2, true), vehicle(3)}),
         2,
         {false, true, false},
         true},
        {"one vehicle", withVehicles({vehicle(1, true)}), 1, {true}, false},
        {"no vehicle", withVehicles({}), kNew, {}, false},
        {"no current vehicle", withVehicles({vehicle(1), vehicle(2)}), kNew, {false, false}, true},
    };
    for (const auto& c : cases) {
        signIn(c.me);
        // Every case needs its own screen, because the choice is made for the first user a screen
        // sees and a later user would not repeat it.
        auto screen = makeScreen();
        EXPECT_EQ(screen->open(), c.open) << c.name;
        EXPECT_EQ(screen->newOpen(), c.open == kNew) << c.name;
        EXPECT_EQ(expanded(*screen), c.expanded) << c.name;
        EXPECT_EQ(screen->canDelete(), c.canDelete) << c.name;
    }
}

TEST_F(VehiclesScreenModelTest, OneThingIsOpenAtATime) {
    signIn(withVehicles({vehicle(1, true), vehicle(2)}));
    auto screen = makeScreen();
    const struct {
        const char* event;
        std::function<void()> act;
        qint64 open;
        QList<bool> expanded;
    } steps[] = {
        {"add pressed", [&] { screen->openNew(); }, kNew, {false, false}},
        {"edit of the second card", [&] { screen->toggleCard(2); }, 2, {false, true}},
        {"edit of the first card", [&] { screen->toggleCard(1); }, 1, {true, false}},
        {"collapse of the open card", [&] { screen->toggleCard(1); }, kNothing, {false, false}},
        {"edit of a vehicle not listed", [&] { screen->toggleCard(7); }, kNothing, {false, false}},
        {"add pressed again", [&] { screen->openNew(); }, kNew, {false, false}},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(screen->open(), step.open) << step.event;
        EXPECT_EQ(expanded(*screen), step.expanded) << step.event;
    }
}

TEST_F(VehiclesScreenModelTest, AnAddedVehicleOpensAndADoubleTapAddsOne) {
    signIn(withVehicles({vehicle(5, true)}));
    auto screen = makeScreen();
    screen->openNew();
    VehicleDto added{.make = u"Kia"_s, .model = u"Rio"_s, .color = u"красный"_s, .plate = u"Е789КХ799"_s};
    VehicleDto stored = added;
    // The typed vehicle has no id. The service gives it 12, a number that reaches the screen only
    // through the answer.
    stored.id = 12;
    answer("POST", "/api/me/vehicles", withVehicles({vehicle(5, true), stored}));

    screen->addVehicle(added);
    // The second call comes before the event loop has run, so the first is still on its way and
    // this one must be dropped. Otherwise the service would store the vehicle twice.
    screen->addVehicle(added);
    ASSERT_TRUE(test::runUntil([&] { return screen->running() == 0; }));
    EXPECT_EQ(requestsTo("/api/me/vehicles").size(), 1);
    EXPECT_EQ(model::decode<VehicleDto>(requestsTo("/api/me/vehicles").front()->body), added);
    // The screen has to find the added vehicle in the returned user and move from the new vehicle
    // section to its card.
    EXPECT_EQ(screen->open(), 12);
    EXPECT_FALSE(screen->newOpen());
    EXPECT_EQ(expanded(*screen), (QList<bool>{false, true}));
}

TEST_F(VehiclesScreenModelTest, EveryActionGoesOutWhileAnotherIsOnItsWay) {
    using Action = test::ScreenAction<VehiclesScreenModel>;
    signIn(withVehicles({vehicle(1, true), vehicle(2)}));
    const VehicleDto added{.make = u"Kia"_s, .model = u"Rio"_s, .color = u"красный"_s, .plate = u"Е789КХ799"_s};
    // Toggles of one list wait for each other, so that quick taps build on each other: "once" here.
    const QList<Action> actions = {
        {"add", "POST", "/api/me/vehicles", [added](auto& s) { s.addVehicle(added); }, true},
        {"save", "PUT", "/api/me/vehicles/2", [](auto& s) { s.saveVehicle(2, vehicle(2)); }},
        {"delete", "DELETE", "/api/me/vehicles/2", [](auto& s) { s.deleteVehicle(2); }},
        {"current", "POST", "/api/me/vehicles/2/current", [](auto& s) { s.makeCurrent(2); }},
        {"equipment", "PUT", "/api/me/vehicles/1/equipment", [](auto& s) { s.toggleEquipment(1, u"jack"_s); }, true},
        {"readiness", "PUT", "/api/me/readiness", [](auto& s) { s.toggleReadiness(u"tow"_s); }, true},
    };
    // Routes that stay silent keep the first call of a pair on its way for as long as the second
    // one needs to go out.
    for (const Action& action : actions)
        service.route(action.method, action.path, Answer::silence());
    // The account's taps of an earlier pair would still be on their way: each pair starts on a fresh one.
    const std::function<std::unique_ptr<VehiclesScreenModel>()> enter = [this] {
        // Ending the account's state matters because pending toggles are held there and not in the
        // screen. A new screen alone would inherit them, and its toggles would wait behind calls
        // that get no answer.
        repo.account().end();
        return makeScreen();
    };
    // The result lists the pairs in which the second action was lost, so an empty list means that
    // none was and a failure prints the pairs by name.
    EXPECT_EQ(test::pairsDropped(service, enter, actions), QStringList());
}

TEST_F(VehiclesScreenModelTest, DeletingNeedsTwoVehiclesAndLeavesNothingOpen) {
    signIn(withVehicles({vehicle(1, true)}));
    auto screen = makeScreen();
    screen->deleteVehicle(1);
    // No request may even start: the check is made in the model and does not rely on the service
    // to refuse.
    EXPECT_EQ(replies.started("/api/me/vehicles/1"), 0) << "the last vehicle stays";

    // A second vehicle arrives while the same screen is alive, and the call that was ignored a
    // moment ago must now go through.
    repo.setMe(withVehicles({vehicle(1, true), vehicle(2)}));
    answer("DELETE", "/api/me/vehicles/1", withVehicles({vehicle(2, true)}));
    screen->deleteVehicle(1);
    ASSERT_TRUE(test::runUntil([&] { return repo.me()->vehicles.size() == 1; }));
    // Vehicle 2 is left and is current, yet its card stays closed: the choice of the current
    // vehicle belongs to the first visit and isn't repeated after a deletion.
    EXPECT_EQ(screen->open(), kNothing);
    EXPECT_EQ(expanded(*screen), QList<bool>{false});
}

TEST_F(VehiclesScreenModelTest, MakingCurrentAndSavingStoreTheUserAndKeepTheCardOpen) {
    signIn(withVehicles({vehicle(1, true), vehicle(2)}));
    auto screen = makeScreen();
    // Card 2 is opened by hand because vehicle 1 is current and its card opened first. Both calls
    // below replace the whole stored user, and neither may move the open card.
    screen->toggleCard(2);
    answer("POST", "/api/me/vehicles/2/current", withVehicles({vehicle(1), vehicle(2, true)}));
    screen->makeCurrent(2);
    ASSERT_TRUE(test::runUntil([&] { return repo.me()->vehicle->id == 2; }));
    EXPECT_EQ(screen->open(), 2);

    VehicleDto edited = vehicle(2, true);
    edited.color = u"синий"_s;
    answer("PUT", "/api/me/vehicles/2", withVehicles({vehicle(1), edited}));
    screen->saveVehicle(2, edited);
    // The stored colour is the sign that the answer has been taken in, as it was white before.
    // Checking the open card earlier would prove nothing about the answer.
    ASSERT_TRUE(test::runUntil([&] { return repo.me()->vehicles[1].color == u"синий"_s; }));
    EXPECT_EQ(screen->open(), 2);
}

struct CardWaitCase {
    const char* name;
    QByteArray method;
    QByteArray path;
    std::function<void(VehiclesScreenModel&)> act;
    // A pointer to the row's flag lets one test body check the waiting state of three different
    // calls.
    bool VehicleCardRow::*flag;
};

// A call on one vehicle shows on that vehicle's card alone, and only while it is on its way.
TEST_F(VehiclesScreenModelTest, ACallOnAVehicleWaitsOnItsOwnCard) {
    const CardWaitCase cases[] = {
        {"current", "POST", "/api/me/vehicles/2/current", [](auto& s) { s.makeCurrent(2); },
         &VehicleCardRow::makingCurrent},
        {"save", "PUT", "/api/me/vehicles/2", [](auto& s) { s.saveVehicle(2, vehicle(2)); }, &VehicleCardRow::saving},
        {"delete", "DELETE", "/api/me/vehicles/2", [](auto& s) { s.deleteVehicle(2); }, &VehicleCardRow::deleting},
    };
    for (const CardWaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        signIn(withVehicles({vehicle(1, true), vehicle(2)}));
        auto screen = makeScreen();
        const auto flags = [&] {
            QList<bool> shown;
            for (const VehicleCardRow& card : screen->cards()->rows())
                shown << card.*c.flag;
            return shown;
        };
        answer(c.method, c.path, withVehicles({vehicle(1, true), vehicle(2)}));
        // Writes are held before the action, so the answer can't arrive before the flags are read.
        service.holdWrites();
        c.act(*screen);
        // The flag must be set by the call itself, before the event loop runs. Card 1 stays false,
        // which shows that the wait belongs to one vehicle and not to the whole screen.
        EXPECT_EQ(flags(), (QList<bool>{false, true}));
        // The write has to reach the service before it is released, or there would be nothing to
        // let go.
        ASSERT_TRUE(test::runUntil([&] { return service.heldWrites() == 1; }));
        service.releaseWrites();
        ASSERT_TRUE(test::runUntil([&] { return screen->running() == 0; }));
        EXPECT_EQ(flags(), (QList<bool>{false, false}));
    }
}

TEST_F(VehiclesScreenModelTest, AFailedCallShowsItsMessageUntilTheNextCallStarts) {
    const Me me = withVehicles({vehicle(1, true)});
    signIn(me);
    auto screen = makeScreen();
    service.route("PUT", "/api/me/vehicles/1",
                  Answer::json(400, R"({"error":"bad","message":"Слишком длинное описание автомобиля"})"));
    VehicleDto edited = vehicle(1, true);
    edited.model = u"Granta"_s;
    screen->saveVehicle(1, edited);
    ASSERT_TRUE(test::runUntil([&] { return !screen->error().isEmpty(); }));
    EXPECT_EQ(screen->error(), u"Слишком длинное описание автомобиля"_s);
    // A refused save leaves the stored user as it was and the card open, so the user can correct
    // the text and try again.
    EXPECT_EQ(repo.me(), me);
    EXPECT_EQ(screen->open(), 1);

    // With a silent route no answer can touch the error, so its disappearance is due to the start
    // of the call alone.
    service.route("PUT", "/api/me/vehicles/1", Answer::silence());
    screen->saveVehicle(1, edited);
    EXPECT_TRUE(screen->error().isEmpty()) << "cleared as the next call starts";
}

TEST_F(VehiclesScreenModelTest, QuickEquipmentTapsAllReachTheService) {
    signIn(withVehicles({vehicle(1, true)}));
    auto screen = makeScreen();
    const QStringList all{u"jack"_s, u"tow_rope"_s, u"booster"_s};
    // The service's answers in turn, each storing what its call carried.
    service.enqueue(Answer::json(200, model::encode(withVehicles({vehicle(1, true, {u"jack"_s})}))));
    service.enqueue(Answer::json(200, model::encode(withVehicles({vehicle(1, true, all)}))));

    screen->toggleEquipment(1, u"jack"_s);
    // The first tap sends [jack] at once. This tap and the next find that call running, so they
    // only change the wanted list, and the second call then carries jack, tow_rope and booster
    // together.
    screen->toggleEquipment(1, u"tow_rope"_s);
    screen->toggleEquipment(1, u"booster"_s);
    // Read before any answer has come: the list shown is the stored one with the pending taps
    // applied.
    EXPECT_EQ(screen->equipmentOf(1), all) << "the tiles show every tap at once";
    ASSERT_TRUE(test::runUntil([&] { return repo.me()->vehicles[0].equipment == all; }));
    const auto calls = requestsTo("/api/me/vehicles/1/equipment");
    ASSERT_EQ(calls.size(), 2) << "the taps made while the first call ran go out together";
    EXPECT_EQ(sentCodes(calls[0]), QStringList{u"jack"_s});
    EXPECT_EQ(sentCodes(calls[1]), all);
    EXPECT_EQ(screen->equipmentOf(1), all);
}

// The whole list is sent each time and its order matters. From [tow, jump_start] a tap on tow
// leaves [jump_start], and a second tap puts tow at the end, giving [jump_start, tow] and not the
// first order.
TEST_F(VehiclesScreenModelTest, ReadinessTogglesSendTheListWithoutOrWithTheCodeAtTheEnd) {
    signIn(withVehicles({vehicle(1, true)}, {u"tow"_s, u"jump_start"_s}));
    auto screen = makeScreen();
    EXPECT_EQ(screen->readinessTiles().size(), 2);
    service.enqueue(Answer::json(200, model::encode(withVehicles({vehicle(1, true)}, {u"jump_start"_s}))));
    screen->toggleReadiness(u"tow"_s);
    // The first answer is awaited so that the second tap starts from a stored list and makes a
    // call of its own.
    ASSERT_TRUE(test::runUntil([&] { return repo.me()->readiness == QStringList{u"jump_start"_s}; }));
    service.enqueue(Answer::json(200, model::encode(withVehicles({vehicle(1, true)}, {u"jump_start"_s, u"tow"_s}))));
    screen->toggleReadiness(u"tow"_s);
    ASSERT_TRUE(test::runUntil([&] { return repo.me()->readiness.size() == 2; }));
    const auto calls = requestsTo("/api/me/readiness");
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(sentCodes(calls[0]), QStringList{u"jump_start"_s});
    EXPECT_EQ(sentCodes(calls[1]), (QStringList{u"jump_start"_s, u"tow"_s}));
}

TEST_F(VehiclesScreenModelTest, AFailedToggleShowsTheStoredListAndItsMessage) {
    signIn(withVehicles({vehicle(1, true)}, {u"tow"_s}));
    auto screen = makeScreen();
    service.enqueue(Answer::json(400, R"({"error":"bad","message":"Неизвестный код: x"})"));
    screen->toggleReadiness(u"jump_start"_s);
    // The tapped code shows before the service has answered. The refusal then takes it away again,
    // so the list falls back to the stored [tow] and the message tells the user why.
    EXPECT_EQ(screen->readiness(), (QStringList{u"tow"_s, u"jump_start"_s}));
    ASSERT_TRUE(test::runUntil([&] { return !screen->error().isEmpty(); }));
    EXPECT_EQ(screen->readiness(), QStringList{u"tow"_s});
}

}  // namespace

namespace {

// Leaving the screen by back or another tab loses no vehicle typed half-way: the editor the user
// left opens again with what was typed, until it is saved or the user opens or closes an editor.
TEST_F(VehiclesScreenModelTest, TheEditorLeftHalfFilledOpensAgainWithWhatWasTyped) {
    signIn(withVehicles({vehicle(1, true), vehicle(2)}));
    VehicleDto typed;
    typed.model = u"Гранта"_s;
    VehicleDto recoloured = vehicle(2);
    recoloured.color = u"синий"_s;
    const struct {
        const char* what;
        qint64 editor;
        VehicleDto typed;
    } cases[] = {{"a new vehicle", kNew, typed}, {"a listed vehicle", 2, recoloured}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto screen = makeScreen();
        if (c.editor == kNew)
            screen->openNew();
        else
            screen->toggleCard(c.editor);
        // Hands over the half-typed vehicle under the editor's key just before the screen is
        // destroyed. The next screen can then get it only from state that outlives this one.
        screen->keepTyped(c.editor, ui::components::VehicleValue(c.typed));
        screen.reset();

        screen = makeScreen();
        EXPECT_EQ(screen->open(), c.editor);
        // A new vehicle resumes over an empty one and a listed vehicle over its stored value,
        // since kept edits apply only to the vehicle they started from.
        EXPECT_EQ(resumed(c.editor == kNew ? VehicleDto{} : vehicle(2), screen->typedFor(c.editor)), c.typed);

        // Opening card 1 closes the resumed editor, and that choice by the user replaces the one
        // remembered for the return.
        screen->toggleCard(1);  // another editor opened: nothing opens again on return
        screen.reset();
        EXPECT_EQ(makeScreen()->open(), 1) << "the current vehicle's card, as on a first visit";
    }
}

}  // namespace

namespace {

// The taps belong to the signed-in account, not to the screen that took them: leaving while they
// are on their way loses none, and the screen opened again shows them and builds on them.
TEST_F(VehiclesScreenModelTest, TogglesOnTheirWayOutliveTheScreen) {
    using Screen = VehiclesScreenModel;
    const struct {
        const char* list;
        QByteArray path;
        std::function<void(Screen&, const QString&)> toggle;
        std::function<QStringList(const Screen&)> shown;
        std::function<Me(QStringList)> storing;
        QStringList before, after;      // the codes tapped before leaving and on return
        // For equipment the first call carries [jack] while tow_rope waits, and booster joins on
        // return, so the last call has all three. For readiness tow is tapped again on return,
        // which removes it: the last call has only [jump_start], although the first one added tow.
        QStringList first, left, last;  // the first call's list, the list on return, the last call's
    } cases[] = {
        {"equipment",
         "/api/me/vehicles/1/equipment",
         [](Screen& s, const QString& code) { s.toggleEquipment(1, code); },
         [](const Screen& s) { return s.equipmentOf(1); },
         [](QStringList codes) { return withVehicles({vehicle(1, true, std::move(codes))}); },
         {u"jack"_s, u"tow_rope"_s},
         {u"booster"_s},
         {u"jack"_s},
         {u"jack"_s, u"tow_rope"_s},
         {u"jack"_s, u"tow_rope"_s, u"booster"_s}},
        {"readiness",
         "/api/me/readiness",
         [](Screen& s, const QString& code) { s.toggleReadiness(code); },
         [](const Screen& s) { return s.readiness(); },
         [](QStringList codes) { return withVehicles({vehicle(1, true)}, std::move(codes)); },
         {u"tow"_s, u"jump_start"_s},
         {u"tow"_s},
         {u"tow"_s},
         {u"tow"_s, u"jump_start"_s},
         {u"jump_start"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // Each case starts from a user with none of its codes, so every code seen later comes from
        // a tap.
        signIn(c.storing({}));
        // Only calls made from here on are compared, which keeps the check independent of what was
        // recorded before.
        const qsizetype callsBefore = requestsTo(c.path).size();
        service.enqueue(Answer::json(200, model::encode(c.storing(c.first))));
        service.enqueue(Answer::json(200, model::encode(c.storing(c.last))));
        service.holdWrites();
        auto screen = makeScreen();
        for (const QString& code : c.before)
            c.toggle(*screen, code);
        // The first call must be waiting at the service before the screen goes. This is the moment
        // the test is about: one call out, one tap still to be sent, and no screen left.
        ASSERT_TRUE(test::runUntil([&] { return service.heldWrites() == 1; }));
        screen.reset();

        screen = makeScreen();
        EXPECT_EQ(c.shown(*screen), c.left) << "the screen opened again shows the taps on their way";
        // These taps go to a screen that did not start the running call, yet they must build on
        // the list that call and the waiting tap will lead to.
        for (const QString& code : c.after)
            c.toggle(*screen, code);
        service.releaseWrites();
        // Comparing the whole user waits for the second answer, since the first one stores a
        // different list.
        ASSERT_TRUE(test::runUntil([&] { return repo.me() == c.storing(c.last); }));
        const auto calls = requestsTo(c.path).mid(callsBefore);
        ASSERT_EQ(calls.size(), 2) << "the taps made while the first call ran go out together";
        EXPECT_EQ(sentCodes(calls[0]), c.first);
        EXPECT_EQ(sentCodes(calls[1]), c.last);
        EXPECT_EQ(c.shown(*screen), c.last);
    }
}

// The new vehicle has no other place to be typed into again: a look at another vehicle's editor
// keeps what was typed for when "add" opens it again, and its addition ends it.
TEST_F(VehiclesScreenModelTest, AHalfFilledNewVehicleWaitsWhileAnotherEditorIsOpen) {
    signIn(withVehicles({vehicle(1, true), vehicle(2)}));
    VehicleDto typed;
    typed.make = u"Kia"_s;
    typed.plate = u"Е789КХ799"_s;
    auto screen = makeScreen();
    screen->openNew();
    screen->keepTyped(kNew, ui::components::VehicleValue(typed));
    screen->toggleCard(2);
    // The typed text is still there although card 2 is now open. Opening another editor ends the
    // return to a listed vehicle's edits, but not those of the new one.
    EXPECT_EQ(resumed({}, screen->typedFor(kNew)), typed);

    screen.reset();
    screen = makeScreen();
    // The text being kept is not enough to reopen its editor: card 2 was the one open on leaving
    // and had nothing typed into it, so the screen starts as on a first visit.
    EXPECT_EQ(screen->open(), 1) << "no editor was left typed into: the current vehicle's card";
    screen->openNew();
    EXPECT_EQ(resumed({}, screen->typedFor(kNew)), typed);
    screen.reset();
    // This time the new vehicle section was open on leaving. No new keepTyped() call was needed,
    // because the text kept earlier still counts.
    EXPECT_EQ(makeScreen()->open(), kNew) << "the new vehicle's editor, left with what was typed";

    VehicleDto stored = typed;
    stored.id = 12;
    answer("POST", "/api/me/vehicles", withVehicles({vehicle(1, true), vehicle(2), stored}));
    screen = makeScreen();
    screen->addVehicle(typed);
    // The new id is open only once the answer has been taken in, and that is when the kept text
    // has to be dropped.
    ASSERT_TRUE(test::runUntil([&] { return screen->open() == 12; }));
    screen->openNew();
    // Resuming over an empty vehicle gives an empty vehicle, so nothing of the added one is left
    // to be sent a second time.
    EXPECT_EQ(resumed({}, screen->typedFor(kNew)), VehicleDto{}) << "the added vehicle is not typed again";
}

}  // namespace
