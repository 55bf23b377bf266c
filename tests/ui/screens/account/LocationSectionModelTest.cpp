#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <memory>
#include <tuple>

#include "model/Codec.h"
#include "qml/RecordingNavigation.h"
#include "strings/Strings.h"
#include "support/EventLoop.h"
#include "support/ScreenHarness.h"
#include "ui/screens/account/LocationSectionModel.h"
#include "ui/screens/account/PresenceRules.h"

using namespace velmora;
using model::PresenceMode;
using test::Answer;
using ui::screens::LocationSectionModel;
namespace presence = ui::screens::presence;

namespace {

// What opening one of the section's pickers asks of the back stack.
QString pickerAsked(const LocationSectionModel& section, void (LocationSectionModel::*pick)(ui::Navigation*) const) {
    test::RecordingNavigation nav;
    (section.*pick)(&nav);
    return nav.asked().join(u'|');
}

const QDateTime kNow = QDateTime::fromString(QStringLiteral("2026-12-15T10:00:00Z"), Qt::ISODate);

// A user in `mode` with a home point, a temporary point 3725 s from expiry (when the mode is
// "here") and a five-minute streaming interval (when it is "stream").
model::Me userIn(PresenceMode mode) {
    model::Me me = test::RepoHarness::user(5, true, true);
    me.equipment = {QStringLiteral("jump_cables")};
    me.presence.mode = mode;
    me.presence.home = model::LatLon{55.5, 37.5};
    me.presence.lat = 55.75;
    me.presence.lon = 37.61;
    if (mode == PresenceMode::HERE)
        me.presence.expiresAt = kNow.addSecs(3725).toString(Qt::ISODate);
    if (mode == PresenceMode::STREAM)
        me.presence.intervalSec = 300;
    return me;
}

// One section over its own fake service, recording what it asked of the service and the device.
struct Section : test::ScreenHarness {
    explicit Section(const model::Me& me, const QVariantMap& saved = {}) {
        repo.setMe(me);
        service.route("PUT", "/api/me/presence", Answer::json(200, model::encode(me)));
        service.route("PUT", "/api/me/home", Answer::json(200, model::encode(me)));
        build(saved);
    }

    void build(const QVariantMap& saved) {
        section = std::make_unique<LocationSectionModel>(
            repo, LocationSectionModel::Hooks{[this](const QString& e) { errors << e; }, [this] { ++saves; }});
        section->setClock([] { return kNow; });
        section->start(saved);
    }

    // "METHOD path body" of each call the section made, in order.
    QStringList calls() const {
        QStringList lines;
        for (const test::RecordedRequest& r : service.requests())
            lines << QString::fromUtf8(r.method + ' ' + r.path() + ' ' + r.body);
        return lines;
    }

    QString streaming() const { return platform.streamSteps.join(u' '); }

    // Waits until `count` calls went out and the section reported on the last of them.
    bool settled(qsizetype count) {
        return test::runUntil(
            [&] { return service.requests().size() >= count && (count == 0 || saves + errors.size() > 0); });
    }

    std::unique_ptr<LocationSectionModel> section;
    QStringList errors;
    int saves = 0;
};

struct Action {
    const char* name;
    std::function<void(Section&)> run;
};

const Action kStreamOn{"stream on", [](Section& s) {
                           s.platform.positions = {model::LatLon{56.0, 38.0}};
                           s.section->turnStreamOn();
                       }};
const Action kChip10{"10 min chip", [](Section& s) {
                         s.platform.positions = {model::LatLon{56.0, 38.0}};
                         s.section->chooseInterval(10);
                     }};
const Action kHomeOn{"home switch on", [](Section& s) { s.section->setHomeReceiving(true); }};
const Action kHomeOff{"home switch off", [](Section& s) { s.section->setHomeReceiving(false); }};
const Action kHerePicked{"here picked", [](Section& s) { s.repo.setPicked(QStringLiteral("here"), {57.0, 39.0}); }};
const Action kApply{"apply duration", [](Section& s) {
                        s.section->editDuration();
                        s.section->applyDuration();
                    }};
const Action kOff{"off button", [](Section& s) { s.section->turnOff(); }};
const Action kHomePicked{"home picked", [](Section& s) { s.repo.setPicked(QStringLiteral("home"), {55.6, 37.4}); }};

struct BodyCase {
    PresenceMode mode;
    const Action* action;
    QStringList calls;
    QString streaming;
};

const QString kPresence = QStringLiteral("PUT /api/me/presence ");
const QString kPutHome = QStringLiteral("PUT /api/me/home ");

QStringList presenceCall(const char* body) { return {kPresence + QString::fromUtf8(body)}; }

const QStringList kToHere = presenceCall(R"({"mode":"here","lat":57.0,"lon":39.0,"ttlSec":10800})");
const QStringList kToOff = presenceCall(R"({"mode":"off"})");
const QStringList kToHome = presenceCall(R"({"mode":"home"})");
const QStringList kNewHome{kPutHome + QStringLiteral(R"({"lat":55.6,"lon":37.4})")};

const BodyCase kBodyCases[] = {
    // Streaming starts only from the streaming button, from where the device is; a stream the service
    // holds from an earlier run is not this device's until it is turned on again.
    {PresenceMode::OFF, &kStreamOn, presenceCall(R"({"mode":"stream","lat":56.0,"lon":38.0,"intervalSec":120})"),
     "start 120"},
    {PresenceMode::HOME, &kStreamOn, presenceCall(R"({"mode":"stream","lat":56.0,"lon":38.0,"intervalSec":120})"),
     "start 120"},
    {PresenceMode::HERE, &kStreamOn, presenceCall(R"({"mode":"stream","lat":56.0,"lon":38.0,"intervalSec":120})"),
     "start 120"},
    {PresenceMode::STREAM, &kStreamOn, presenceCall(R"({"mode":"stream","lat":56.0,"lon":38.0,"intervalSec":300})"),
     "start 300"},
    // A chip restarts streaming with the new interval, from where the device is, only while streaming;
    // elsewhere it sends nothing.
    {PresenceMode::OFF, &kChip10, {}, ""},
    {PresenceMode::HOME, &kChip10, {}, ""},
    {PresenceMode::HERE, &kChip10, {}, ""},
    {PresenceMode::STREAM, &kChip10, presenceCall(R"({"mode":"stream","lat":56.0,"lon":38.0,"intervalSec":600})"),
     "start 600"},
    {PresenceMode::OFF, &kHomeOn, kToHome, "stop"},
    {PresenceMode::HOME, &kHomeOn, {}, ""},
    {PresenceMode::HERE, &kHomeOn, kToHome, "stop"},
    {PresenceMode::STREAM, &kHomeOn, kToHome, "stop"},
    {PresenceMode::OFF, &kHomeOff, {}, ""},
    {PresenceMode::HOME, &kHomeOff, kToOff, "stop"},
    {PresenceMode::HERE, &kHomeOff, {}, ""},
    {PresenceMode::STREAM, &kHomeOff, {}, ""},
    // A picked temporary point goes out with the wheels' duration, 3 h until they are turned.
    {PresenceMode::OFF, &kHerePicked, kToHere, "stop"},
    {PresenceMode::HOME, &kHerePicked, kToHere, "stop"},
    {PresenceMode::HERE, &kHerePicked, kToHere, "stop"},
    {PresenceMode::STREAM, &kHerePicked, kToHere, "stop"},
    // Only an active temporary point has a duration to change: 3725 s left opens the wheels at 1 h.
    {PresenceMode::OFF, &kApply, {}, ""},
    {PresenceMode::HOME, &kApply, {}, ""},
    {PresenceMode::HERE, &kApply, presenceCall(R"({"mode":"here","lat":55.75,"lon":37.61,"ttlSec":3600})"), "stop"},
    {PresenceMode::STREAM, &kApply, {}, ""},
    {PresenceMode::OFF, &kOff, {}, ""},
    {PresenceMode::HOME, &kOff, kToOff, "stop"},
    {PresenceMode::HERE, &kOff, kToOff, "stop"},
    {PresenceMode::STREAM, &kOff, kToOff, "stop"},
    // A new home point switches a user who took no requests to home, and leaves the device alone.
    {PresenceMode::OFF, &kHomePicked, kNewHome + kToHome, ""},
    {PresenceMode::HOME, &kHomePicked, kNewHome, ""},
    {PresenceMode::HERE, &kHomePicked, kNewHome, ""},
    {PresenceMode::STREAM, &kHomePicked, kNewHome, ""},
};

TEST(LocationSectionModelTest, EachActionSendsItsBodyInEveryModeWhicheverTabShows) {
    for (const BodyCase& c : kBodyCases) {
        for (int tab = 0; tab < 3; ++tab) {
            Section s(userIn(c.mode));
            s.section->chooseTab(tab);
            c.action->run(s);
            ASSERT_TRUE(s.settled(c.calls.size())) << c.action->name;
            EXPECT_EQ(s.calls(), c.calls)
                << model::db(c.mode).toStdString() << " / " << c.action->name << " / tab " << tab;
            EXPECT_EQ(s.streaming(), c.streaming) << model::db(c.mode).toStdString() << " / " << c.action->name;
            EXPECT_TRUE(s.errors.isEmpty()) << c.action->name;
        }
    }
}

TEST(LocationSectionModelTest, DurationRuleRaisesShortPointsToFiveMinutes) {
    const struct {
        int hours, minutes;
        qint32 ttl;
    } cases[] = {{0, 0, 300}, {0, 5, 300}, {0, 10, 600}, {3, 0, 10800}, {23, 55, 86100}};
    for (const auto& c : cases) {
        Section s(userIn(PresenceMode::OFF));
        s.section->setDuration(c.hours, c.minutes);
        s.repo.setPicked(QStringLiteral("here"), {57.0, 39.0});
        ASSERT_TRUE(s.settled(1));
        EXPECT_EQ(s.calls().value(0),
                  kPresence + QStringLiteral(R"({"mode":"here","lat":57.0,"lon":39.0,"ttlSec":%1})").arg(c.ttl))
            << c.hours << " h " << c.minutes << " min";
    }
}

TEST(LocationSectionModelTest, CountdownOpensTheWheelsAtWhatIsLeftCappedAtTwentyThreeHours) {
    const struct {
        qint64 left;
        int hours, minutes;
    } cases[] = {{3725, 1, 0}, {100000, 23, 45}, {3599, 0, 55}, {1, 0, 0}};
    for (const auto& c : cases) {
        model::Me me = userIn(PresenceMode::HERE);
        me.presence.expiresAt = kNow.addSecs(c.left).toString(Qt::ISODate);
        Section s(me);
        s.section->chooseTab(2);
        ASSERT_TRUE(s.section->countdownShown()) << c.left;
        const int session = s.section->wheelSession();
        s.section->editDuration();
        EXPECT_EQ(s.section->hours(), c.hours) << c.left;
        EXPECT_EQ(s.section->minutes(), c.minutes) << c.left;
        EXPECT_GT(s.section->wheelSession(), session) << "the wheels must be built again to show it";
        EXPECT_FALSE(s.section->countdownShown());
        EXPECT_TRUE(s.section->applyShown());
    }
}

// The picker covers the profile, which is built again on return: the wheels' duration must come back
// from the saved state, or the point would go out with the three-hour default. The tab comes back
// too, but the service's mode, when it has a tab, wins over it, as it does whenever the mode changes.
TEST(LocationSectionModelTest, WheelsAndTabComeBackFromThePickerAndTheModesTabWins) {
    const struct {
        PresenceMode mode;
        int chosen, back;
    } cases[] = {
        {PresenceMode::OFF, 1, 1},
        {PresenceMode::STREAM, 2, 0},
        {PresenceMode::HOME, 2, 1},
        {PresenceMode::HERE, 0, 2},
    };
    for (const auto& c : cases) {
        Section s(userIn(c.mode));
        s.section->chooseTab(c.chosen);
        s.section->setDuration(1, 25);
        const QVariantMap saved = s.section->saveState();
        s.section.reset();  // covered by the picker

        s.repo.setPicked(QStringLiteral("here"), {57.0, 39.0});
        s.build(saved);
        EXPECT_EQ(s.section->seg(), c.back) << model::db(c.mode).toStdString();
        EXPECT_EQ(s.section->hours(), 1);
        EXPECT_EQ(s.section->minutes(), 25);
        ASSERT_TRUE(s.settled(1));
        EXPECT_EQ(s.calls(), presenceCall(R"({"mode":"here","lat":57.0,"lon":39.0,"ttlSec":5100})"));
        EXPECT_FALSE(s.repo.picked().has_value());
    }
}

// The tab and the wheels the user set and has not applied outlive the profile left by back or Escape
// while the account is signed in; a session that ended keeps nothing for the next.
TEST(LocationSectionModelTest, TabAndWheelsOutliveLeavingTheProfileWhileSignedIn) {
    Section s(userIn(PresenceMode::OFF));
    s.section->chooseTab(1);
    s.section->setDuration(1, 25);
    s.section.reset();
    s.build({});
    EXPECT_EQ(std::tuple(s.section->seg(), s.section->hours(), s.section->minutes()), std::tuple(1, 1, 25));

    s.repo.setMe(std::nullopt);  // signed out: the session's end comes before the profile goes
    s.repo.account().end();
    s.section.reset();
    s.repo.setMe(userIn(PresenceMode::OFF));
    s.build({});
    EXPECT_EQ(std::tuple(s.section->seg(), s.section->hours(), s.section->minutes()), std::tuple(0, 3, 0));
}

// The clock is read anew at each tick; one that moves a second per reading shows the countdown go down.
TEST(LocationSectionModelTest, CountdownGoesDownWhileTheTemporaryPointHolds) {
    int readings = 0;
    Section s(userIn(PresenceMode::HERE));
    s.section->setClock([&readings] { return kNow.addSecs(readings++); });
    const auto left = [](const char* hms) {
        return Strings::format(QStringLiteral("presence.here.left"), QString::fromLatin1(hms));
    };
    EXPECT_EQ(s.section->countdownLabel(), left("01:02:05"));
    ASSERT_TRUE(test::runUntil([&] { return s.section->countdownLabel() == left("01:02:03"); }))
        << s.section->countdownLabel().toStdString();
}

TEST(LocationSectionModelTest, FailedUpdatePutsDeviceStreamingBackAsTheServiceHasIt) {
    const struct {
        PresenceMode mode;
        const Action* action;
        QString streaming;
    } cases[] = {
        {PresenceMode::OFF, &kStreamOn, "start 120 stop"},  // started for the update, stopped again
        {PresenceMode::STREAM, &kOff, "stop start 300"},    // stopped for the update, streaming again
        {PresenceMode::STREAM, &kChip10, "start 600 start 300"},
    };
    for (const auto& c : cases) {
        Section s(userIn(c.mode));
        s.service.route("PUT", "/api/me/presence",
                        Answer::json(503, R"({"error":"unavailable","message":"Сервис недоступен"})"));
        c.action->run(s);
        ASSERT_TRUE(s.settled(1));
        EXPECT_EQ(s.errors, QStringList{QStringLiteral("Сервис недоступен")}) << c.action->name;
        EXPECT_EQ(s.saves, 0);
        EXPECT_EQ(s.repo.me()->presence.mode, c.mode);
        EXPECT_EQ(s.streaming(), c.streaming) << c.action->name;
    }
}

// While streaming, the chips and the description show the interval the service streams at, as the
// status and the device do: a new one that could not be sent gives way to the one before, and a
// presence that tells a new interval sets it.
TEST(LocationSectionModelTest, TheIntervalShownIsTheOneInForce) {
    const struct {
        const char* unsent;
        std::function<void(Section&)> prepare;
    } cases[] = {
        {"no position", [](Section& s) { s.platform.positions = {std::nullopt}; }},
        {"a refused update",
         [](Section& s) {
             s.platform.positions = {model::LatLon{56.0, 38.0}};
             s.service.route("PUT", "/api/me/presence",
                             Answer::json(503, R"({"error":"unavailable","message":"Сервис недоступен"})"));
         }},
    };
    const auto showsMinutes = [](const LocationSectionModel& section, int minutes) {
        return section.interval() == minutes * 60 &&
               section.intervalIndex() == presence::kIntervalMinutes.indexOf(minutes) &&
               section.streamDescription() == Strings::format(QStringLiteral("presence.stream.desc"), minutes);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unsent);
        Section s(userIn(PresenceMode::STREAM));  // at five minutes
        s.platform.startStream(300);
        c.prepare(s);
        s.section->chooseInterval(10);
        ASSERT_TRUE(test::runUntil([&] { return !s.errors.isEmpty() && !s.section->saving(); }));
        EXPECT_TRUE(showsMinutes(*s.section, 5));

        model::Me told = userIn(PresenceMode::STREAM);
        told.presence.intervalSec = 15 * 60;
        s.repo.setMe(told);
        EXPECT_TRUE(showsMinutes(*s.section, 15));
    }
}

// What it says is true of this machine: access to allow, or no location service to allow it on.
TEST(LocationSectionModelTest, StreamingWithoutAPositionSaysSoAndSendsNothing) {
    for (const auto& [service, key] :
         {std::pair{true, "map.locationDenied"}, std::pair{false, "map.locationMissing"}}) {
        Section s(userIn(PresenceMode::OFF));
        s.platform.locationService = service;
        s.platform.positions = {std::nullopt};
        s.section->turnStreamOn();
        ASSERT_TRUE(test::runUntil([&] { return !s.errors.isEmpty(); }));
        EXPECT_EQ(s.errors, QStringList{Strings::get(QString::fromLatin1(key))});
        EXPECT_TRUE(s.calls().isEmpty());
        EXPECT_EQ(s.streaming(), "");
    }
}

// The service still holds the stream of an earlier run, which nothing resumed: the section says this
// device sends nothing and offers to stream again; once it streams it says so. A chip with no position
// to send says so and sends nothing, not the old point as if the user were there now.
TEST(LocationSectionModelTest, TheStatusSaysWhatThisDeviceDoesNow) {
    Section s(userIn(PresenceMode::STREAM));
    const QString idle =
        Strings::format(QStringLiteral("presence.now"), Strings::get(QStringLiteral("presence.stream.idle")));
    EXPECT_EQ(s.section->status(), idle);
    EXPECT_TRUE(s.section->streamOnShown());

    kStreamOn.run(s);
    ASSERT_TRUE(s.settled(1));
    EXPECT_EQ(s.section->status(), QStringLiteral("Сейчас: обновление каждые 5 мин"));
    EXPECT_FALSE(s.section->streamOnShown());

    s.platform.positions = {std::nullopt};
    s.section->chooseInterval(10);
    ASSERT_TRUE(test::runUntil([&] { return !s.errors.isEmpty(); }));
    EXPECT_EQ(s.errors, QStringList{Strings::get(QStringLiteral("map.locationDenied"))});
    EXPECT_EQ(s.calls().size(), 1) << "nothing more went out";
    EXPECT_EQ(s.streaming(), "start 300");

    // The device loses its location service: nothing is sent, whatever was asked.
    s.platform.locationPermission = false;
    EXPECT_EQ(s.section->status(), idle);
}

TEST(LocationSectionModelTest, PointsPickedForOtherScreensStayForTheirOwners) {
    for (const char* purpose : {"pro", "request"}) {
        Section s(userIn(PresenceMode::OFF));
        s.repo.setPicked(QString::fromLatin1(purpose), {57.0, 39.0});
        QCoreApplication::processEvents();
        EXPECT_TRUE(s.calls().isEmpty()) << purpose;
        ASSERT_TRUE(s.repo.picked().has_value());
        EXPECT_EQ(s.repo.picked()->purpose, QString::fromLatin1(purpose));
    }
}

TEST(LocationSectionModelTest, FailedHomeUpdateKeepsTheNewHomeButReportsTheFailure) {
    Section s(userIn(PresenceMode::OFF));
    model::Me withHome = userIn(PresenceMode::OFF);
    withHome.presence.home = model::LatLon{55.6, 37.4};
    s.service.route("PUT", "/api/me/home", Answer::json(200, model::encode(withHome)));
    s.service.route("PUT", "/api/me/presence", Answer::json(400, R"({"error":"bad","message":"Нет"})"));
    s.repo.setPicked(QStringLiteral("home"), {55.6, 37.4});
    ASSERT_TRUE(s.settled(2));
    EXPECT_EQ(s.errors, QStringList{QStringLiteral("Нет")});
    EXPECT_EQ(s.saves, 0);
    EXPECT_EQ(s.repo.me()->presence.home, withHome.presence.home);
    EXPECT_EQ(s.streaming(), "") << "the home flow never touches the device";
}

TEST(LocationSectionModelTest, TabFollowsTheServiceModeButOffKeepsTheTab) {
    Section s(userIn(PresenceMode::OFF));
    EXPECT_EQ(s.section->seg(), 0);
    s.section->chooseTab(1);
    model::Me me = userIn(PresenceMode::HERE);
    s.repo.setMe(me);
    EXPECT_EQ(s.section->seg(), 2);
    me.presence.mode = PresenceMode::OFF;
    s.repo.setMe(me);
    EXPECT_EQ(s.section->seg(), 2);
}

// The question before turning off goes with its button, which the service's "off" takes away (the
// user's other device, a temporary point that ran out): the button's return, as streaming is turned
// on again, does not bring back a question nobody asked since.
TEST(LocationSectionModelTest, TheOffQuestionGoesWithItsButton) {
    const struct {
        const char* name;
        QList<PresenceMode> told;  // the modes the service tells while the question is asked
        bool asked;
    } cases[] = {
        {"another mode that takes requests", {PresenceMode::HOME}, true},
        {"off elsewhere", {PresenceMode::OFF}, false},
        {"off elsewhere, then streaming again", {PresenceMode::OFF, PresenceMode::STREAM}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Section s(userIn(PresenceMode::STREAM));
        s.section->offQuestion()->ask();
        for (const PresenceMode mode : c.told)
            s.repo.setMe(userIn(mode));
        EXPECT_EQ(s.section->offQuestion()->asked(), c.asked);
    }
}

TEST(LocationSectionModelTest, WhatTheBlockShowsFollowsThePresence) {
    model::Me streaming = userIn(PresenceMode::STREAM);
    streaming.presence.intervalSec = 180;
    streaming.presence.home = model::LatLon{55.75221, 37.61560};
    Section s(streaming);
    s.platform.startStream(180);
    EXPECT_EQ(s.section->homeButtonLabel(),
              Strings::get(QStringLiteral("presence.home.set")) + QStringLiteral(" · 55.7522, 37.6156"));
    EXPECT_EQ(pickerAsked(*s.section, &LocationSectionModel::pickHome), QStringLiteral("pick home 55.75221 37.6156"));
    EXPECT_EQ(s.section->status(), QStringLiteral("Сейчас: обновление каждые 3 мин"));
    EXPECT_EQ(s.section->streamDescription(), Strings::format(QStringLiteral("presence.stream.desc"), 3));
    EXPECT_EQ(s.section->intervalIndex(), -1) << "no chip is 3 minutes";
    EXPECT_FALSE(s.section->batteryWarning());
    EXPECT_FALSE(s.section->streamOnShown());
    EXPECT_FALSE(s.section->noSkills());

    model::Me bare = userIn(PresenceMode::HOME);
    bare.equipment.clear();
    bare.presence.home.reset();
    Section h(bare);
    EXPECT_TRUE(h.section->noSkills());
    EXPECT_FALSE(h.section->homeSwitchEnabled());
    EXPECT_TRUE(h.section->homeNotSet());
    EXPECT_EQ(h.section->homeButtonLabel(), Strings::get(QStringLiteral("presence.home.set")));
    EXPECT_EQ(pickerAsked(*h.section, &LocationSectionModel::pickHome), QStringLiteral("pick home"));
    EXPECT_EQ(pickerAsked(*h.section, &LocationSectionModel::pickHere), QStringLiteral("pick here 55.75 37.61"));

    model::Me off = userIn(PresenceMode::OFF);
    off.equipment.clear();
    Section o(off);
    EXPECT_EQ(o.section->status(), QStringLiteral("Сейчас: заявки не принимаются"));
    EXPECT_FALSE(o.section->noSkills()) << "a user who takes no requests needs no warning";
    EXPECT_FALSE(o.section->offEnabled());
    o.section->chooseIntervalAt(0);
    EXPECT_EQ(o.section->intervalIndex(), 0);
    EXPECT_TRUE(o.section->batteryWarning());
    o.section->chooseInterval(2);
    EXPECT_FALSE(o.section->batteryWarning());
}

TEST(LocationSectionModelTest, ExpiredOrUnreadableExpiryIsNoActivePoint) {
    for (const QString& expiry :
         {kNow.toString(Qt::ISODate), kNow.addSecs(-60).toString(Qt::ISODate), QStringLiteral("2026-12-15 11:00")}) {
        model::Me me = userIn(PresenceMode::HERE);
        me.presence.expiresAt = expiry;
        Section s(me);
        EXPECT_EQ(s.section->status(), QStringLiteral("Сейчас: заявки не принимаются")) << expiry.toStdString();
        EXPECT_FALSE(s.section->countdownShown());
        EXPECT_FALSE(s.section->applyShown());
    }
    model::Me long_ = userIn(PresenceMode::HERE);
    long_.presence.expiresAt = kNow.addSecs(100000).toString(Qt::ISODate);
    Section s(long_);
    EXPECT_EQ(s.section->countdownLabel(),
              Strings::format(QStringLiteral("presence.here.left"), QStringLiteral("27:46:40")));
}

}  // namespace
