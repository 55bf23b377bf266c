#include <gtest/gtest.h>

#include "e2e-road/RoadPlaces.h"
#include "e2e-road/TwoWindowFixture.h"
#include "standin/ServiceClient.h"

// The roads that do not go straight: a choice withdrawn and made again, a request nobody answers in
// time, and a connection lost while the helper responds. Users signed up long ago, so each road starts
// on the map; every press goes to the windows and every check is what a window shows.

using namespace velmora;
using namespace velmora::test::road;

namespace {

// The demo's own neighbourhood, where the second demo helper streams her position from signing up.
constexpr double kCentreLat = 55.7522;
constexpr double kCentreLon = 37.6156;

class UnhappyRoad : public test::TwoWindowFixture {
protected:
    using TwoWindowFixture::TwoWindowFixture;

    ::testing::AssertionResult arrives(test::DrivenWindow& window, const QString& login, double lat, double lon) {
        if (auto moved = window.moveTo(lat, lon); !moved)
            return moved;
        if (auto signedIn = signIn(window, login, QString::fromStdString(standin.secret())); !signedIn)
            return signedIn;
        return window.shows(QStringLiteral("hazard"));
    }

    // A helper who streams the position is offered what is asked nearby. The second demo helper has
    // streamed since signing up, so she only looks, and sees the service's stream that this computer
    // does not send; the first turns it on.
    static ::testing::AssertionResult streams(test::DrivenWindow& window, bool turnsItOn = true) {
        QStringList presses{QStringLiteral("tab-profile")};
        if (turnsItOn)
            presses << QStringLiteral("presenceTabs/segment0") << QStringLiteral("streamOn");
        for (const QString& name : presses) {
            if (auto pressed = window.press(name); !pressed)
                return pressed;
        }
        const QString status =
            turnsItOn ? QStringLiteral("Сейчас: обновление каждые 2 мин")
                      : QStringLiteral("Сейчас: «В пути», но геопозиция с этого компьютера не отправляется");
        if (auto streaming = window.shows(QStringLiteral("presenceStatus"), status); !streaming)
            return streaming;
        return window.press(QStringLiteral("tab-inbox"));
    }

    // The driver describes the breakdown and publishes it straight after the analysis.
    ::testing::AssertionResult publishes() {
        if (auto pressed = driver->press(QStringLiteral("hazard")); !pressed)
            return pressed;
        if (auto typed = driver->type(QStringLiteral("descriptionInput"), kBreakdown); !typed)
            return typed;
        for (const char* name : {"analyze", "publish"}) {
            if (auto pressed = driver->press(QString::fromLatin1(name)); !pressed)
                return pressed;
        }
        return driver->shows(QStringLiteral("mySolvedRemotely"));
    }

    // From the inbox's row to a response, as each helper gives it.
    static ::testing::AssertionResult responds(test::DrivenWindow& window) {
        for (const char* name : {"inboxCard*", "respond"}) {
            if (auto pressed = window.press(QString::fromLatin1(name)); !pressed)
                return pressed;
        }
        return window.shows(QStringLiteral("withdraw"));
    }

    // What a test makes the stand-in do (`what` under /standin/), started with the controls on.
    ::testing::AssertionResult control(const std::string& what) {
        const standin::testing::Answer answer =
            control_.send("POST", "/standin/" + what, standin::testing::Json{{"secret", standin.secret()}});
        if (answer.status == 204)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << what << " answered " << answer.status << ": " << answer.body;
    }

    static standin::testing::StandinProcess::Settings withControls() { return {.flags = {"--test-controls", "on"}}; }

private:
    standin::testing::ServiceClient control_{standin.baseUrl()};
};

class WithdrawnChoiceRoad : public UnhappyRoad {
protected:
    WithdrawnChoiceRoad() : UnhappyRoad(QStringLiteral("road-withdrawn-choice")) {}
};

TEST_F(WithdrawnChoiceRoad, DriverWithdrawsTheChoiceAndChoosesTheOtherHelper) {
    test::DrivenWindow& second = another(QStringLiteral("second-helper"), QStringLiteral("light"));
    ASSERT_TRUE(second.started());
    ASSERT_TRUE(arrives(*driver, QStringLiteral("driver"), kCentreLat, kCentreLon));
    ASSERT_TRUE(arrives(*helper, QStringLiteral("helper1"), kCentreLat + 0.002, kCentreLon + 0.003));
    ASSERT_TRUE(arrives(second, QStringLiteral("helper2"), kCentreLat - 0.003, kCentreLon - 0.004));
    ASSERT_TRUE(streams(*helper));
    ASSERT_TRUE(streams(second, false));
    ASSERT_TRUE(publishes());
    ASSERT_TRUE(responds(*helper));
    ASSERT_TRUE(responds(second));
    // The responses stand in the order they came: the first helper's on top.
    ASSERT_TRUE(driver->shows(QStringLiteral("myChoose1")));
    ASSERT_TRUE(step(QStringLiteral("two-responses")));

    ASSERT_TRUE(driver->press(QStringLiteral("myChoose0")));
    ASSERT_TRUE(driver->shows(QStringLiteral("myMeetCode")));
    ASSERT_TRUE(helper->shows(QStringLiteral("meetCode")));
    ASSERT_TRUE(second.shows(QStringLiteral("notChosen")));
    ASSERT_TRUE(step(QStringLiteral("chosen")));

    // Withdrawn, the choice sends the request back to the search, where the other response still waits.
    ASSERT_TRUE(driver->press(QStringLiteral("myUnchoose")));
    ASSERT_TRUE(driver->press(QStringLiteral("confirmOk")));
    ASSERT_TRUE(driver->shows(QStringLiteral("myChoose0")));
    ASSERT_TRUE(driver->hides(QStringLiteral("myChoose1")));
    ASSERT_TRUE(driver->hides(QStringLiteral("myMeetCode")));
    ASSERT_TRUE(helper->shows(QStringLiteral("notChosen")));
    ASSERT_TRUE(helper->hides(QStringLiteral("meetCode")));
    ASSERT_TRUE(second.shows(QStringLiteral("withdraw")));
    ASSERT_TRUE(step(QStringLiteral("withdrawn")));

    ASSERT_TRUE(driver->press(QStringLiteral("myChoose0")));
    ASSERT_TRUE(driver->shows(QStringLiteral("myMeetCode")));
    ASSERT_TRUE(second.shows(QStringLiteral("meetCode")));
    ASSERT_TRUE(helper->shows(QStringLiteral("notChosen")));
    ASSERT_TRUE(step(QStringLiteral("chosen-again")));
}

class ExpiredRequestRoad : public UnhappyRoad {
protected:
    ExpiredRequestRoad() : UnhappyRoad(QStringLiteral("road-expired"), withControls()) {}
};

TEST_F(ExpiredRequestRoad, ARequestNobodyAnswersEndsOnBothSides) {
    ASSERT_TRUE(arrives(*driver, QStringLiteral("driver"), kBreakdownLat, kBreakdownLon));
    ASSERT_TRUE(arrives(*helper, QStringLiteral("helper1"), kHelperLat, kHelperLon));
    ASSERT_TRUE(streams(*helper));
    ASSERT_TRUE(publishes());
    ASSERT_TRUE(driver->shows(QStringLiteral("myState"), QStringLiteral("Ищем помощника")));
    ASSERT_TRUE(helper->shows(QStringLiteral("inboxCard*")));
    ASSERT_TRUE(step(QStringLiteral("offered")));

    // Nobody responds until the search runs out.
    ASSERT_TRUE(control("searches/end"));
    ASSERT_TRUE(driver->shows(QStringLiteral("myState"), QStringLiteral("Никто не откликнулся")));
    ASSERT_TRUE(driver->shows(QStringLiteral("myClosedLine")));
    ASSERT_TRUE(driver->hides(QStringLiteral("mySolvedRemotely")));
    ASSERT_TRUE(helper->shows(QStringLiteral("inboxEmpty")));
    ASSERT_TRUE(helper->hides(QStringLiteral("inboxCard*")));
    ASSERT_TRUE(step(QStringLiteral("expired")));

    // Back on the map the hazard button asks anew: nothing is active any more.
    ASSERT_TRUE(driver->press(QStringLiteral("myBackToMap")));
    ASSERT_TRUE(driver->press(QStringLiteral("hazard")));
    ASSERT_TRUE(driver->shows(QStringLiteral("descriptionInput")));
    ASSERT_TRUE(step(QStringLiteral("asks-anew")));
}

class LostConnectionRoad : public UnhappyRoad {
protected:
    LostConnectionRoad() : UnhappyRoad(QStringLiteral("road-lost-connection"), withControls()) {}

    // The stand-in's events streams, as the network between it and both clients would have them.
    ::testing::AssertionResult network(const std::string& change) { return control("events/" + change); }
};

TEST_F(LostConnectionRoad, TheDriverCutOffWhileTheHelperRespondsCatchesUpOnceBack) {
    ASSERT_TRUE(arrives(*driver, QStringLiteral("driver"), kBreakdownLat, kBreakdownLon));
    ASSERT_TRUE(arrives(*helper, QStringLiteral("helper1"), kHelperLat, kHelperLon));
    ASSERT_TRUE(streams(*helper));
    ASSERT_TRUE(publishes());
    ASSERT_TRUE(helper->press(QStringLiteral("inboxCard*")));
    ASSERT_TRUE(helper->shows(QStringLiteral("respond")));

    // The response is made while neither client hears the service's events.
    ASSERT_TRUE(network("cut"));
    ASSERT_TRUE(helper->press(QStringLiteral("respond")));
    ASSERT_TRUE(helper->shows(QStringLiteral("withdraw")));
    ASSERT_TRUE(step(QStringLiteral("cut-off")));

    // Back, the driver's client asks what it missed; the helper's hears the choice.
    ASSERT_TRUE(network("resume"));
    ASSERT_TRUE(driver->shows(QStringLiteral("myChoose0")));
    ASSERT_TRUE(step(QStringLiteral("caught-up")));
    ASSERT_TRUE(driver->press(QStringLiteral("myChoose0")));
    ASSERT_TRUE(driver->shows(QStringLiteral("myMeetCode")));
    ASSERT_TRUE(helper->shows(QStringLiteral("meetCode")));
    ASSERT_TRUE(step(QStringLiteral("chosen")));
}

}  // namespace
