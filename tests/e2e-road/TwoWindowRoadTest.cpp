#include <gtest/gtest.h>

#include "e2e-road/RoadPlaces.h"
#include "e2e-road/TwoWindowFixture.h"

// A driver and a helper, each in a client of their own, side by side against one stand-in, going
// through the road as users meet it: every press and every key goes to the real windows, every check
// is what a window shows. The first step that does not show what a user would see fails the road and
// keeps its pictures; the pictures of every step reached make one contact sheet.

using namespace velmora;
using namespace velmora::test::road;

namespace {

constexpr double kHelperOnTheWayLat = 55.8409;
constexpr double kHelperOnTheWayLon = 37.6175;
constexpr double kHelperNearLat = 55.8404;
constexpr double kHelperNearLon = 37.6166;
// The helper streams every two minutes, the interval the presence screen starts with.
constexpr int kStreamIntervalSec = 120;

class TwoWindowRoad : public test::TwoWindowFixture {
protected:
    // The README shows this road's sheet.
    TwoWindowRoad() : TwoWindowFixture(QStringLiteral("road")) {}
};

TEST_F(TwoWindowRoad, NewcomerSignsUpAndAsksAHelperWhoTakesTheRequestToTheEnd) {
    const QString secret = QString::fromStdString(standin.secret());
    ASSERT_TRUE(driver->moveTo(kBreakdownLat, kBreakdownLon));
    ASSERT_TRUE(helper->moveTo(kHelperLat, kHelperLon));
    ASSERT_TRUE(driver->shows(QStringLiteral("testCard")));
    ASSERT_TRUE(helper->shows(QStringLiteral("testCard")));
    ASSERT_TRUE(step(QStringLiteral("sign-in")));
    ASSERT_TRUE(readsWell());

    // The newcomer signs in and goes through onboarding; the helper, signed up long ago, lands on the map.
    ASSERT_TRUE(signIn(*driver, QStringLiteral("newcomer"), secret));
    ASSERT_TRUE(signIn(*helper, QStringLiteral("helper1"), secret));
    ASSERT_TRUE(driver->shows(QStringLiteral("consentRow")));
    ASSERT_TRUE(helper->shows(QStringLiteral("tab-inbox")));
    ASSERT_TRUE(step(QStringLiteral("consent")));
    ASSERT_TRUE(readsWell());
    ASSERT_TRUE(driver->press(QStringLiteral("consentRow")));
    ASSERT_TRUE(driver->press(QStringLiteral("consentNext")));
    ASSERT_TRUE(driver->type(QStringLiteral("vehicleMakeFieldInput"), QStringLiteral("Lada")));
    // Latin look-alikes become the Cyrillic letters of a standard plate as they are typed.
    ASSERT_TRUE(driver->type(QStringLiteral("vehiclePlateFieldInput"), QStringLiteral("A123BC77")));
    ASSERT_TRUE(driver->shows(QStringLiteral("vehiclePlateFieldInput"), QStringLiteral("А123ВС77")));
    ASSERT_TRUE(step(QStringLiteral("vehicle")));
    ASSERT_TRUE(readsWell());
    ASSERT_TRUE(driver->press(QStringLiteral("vehicleNext")));
    ASSERT_TRUE(driver->press(QStringLiteral("tile_tow_rope")));
    ASSERT_TRUE(step(QStringLiteral("equipment")));
    ASSERT_TRUE(readsWell());
    ASSERT_TRUE(driver->press(QStringLiteral("equipmentNext")));
    ASSERT_TRUE(driver->press(QStringLiteral("readinessSkip")));
    ASSERT_TRUE(driver->shows(QStringLiteral("finish")));
    ASSERT_TRUE(step(QStringLiteral("onboarded")));
    ASSERT_TRUE(readsWell());
    ASSERT_TRUE(driver->press(QStringLiteral("finish")));
    ASSERT_TRUE(driver->shows(QStringLiteral("hazard")));
    ASSERT_TRUE(step(QStringLiteral("map")));
    ASSERT_TRUE(readsWell());

    // The helper starts streaming the position; the driver looks through the tabs and what they lead to.
    ASSERT_TRUE(helper->press(QStringLiteral("tab-profile")));
    // The home tab first, whose switch keeps to its own line.
    ASSERT_TRUE(helper->press(QStringLiteral("presenceTabs/segment1")));
    ASSERT_TRUE(helper->shows(QStringLiteral("homeSwitch")));
    ASSERT_TRUE(step(QStringLiteral("presence")));
    ASSERT_TRUE(readsWell());
    ASSERT_TRUE(helper->press(QStringLiteral("presenceTabs/segment0")));
    ASSERT_TRUE(helper->press(QStringLiteral("streamOn")));
    ASSERT_TRUE(helper->shows(QStringLiteral("presenceStatus"), QStringLiteral("Сейчас: обновление каждые 2 мин")));
    ASSERT_TRUE(driver->press(QStringLiteral("tab-vehicles")));
    ASSERT_TRUE(driver->shows(QStringLiteral("readiness")));
    ASSERT_TRUE(step(QStringLiteral("streaming")));
    ASSERT_TRUE(readsWell());
    ASSERT_TRUE(driver->press(QStringLiteral("tab-profile")));
    ASSERT_TRUE(driver->press(QStringLiteral("checklists")));
    ASSERT_TRUE(driver->shows(QStringLiteral("checklist_jump_start")));
    ASSERT_TRUE(helper->press(QStringLiteral("tab-inbox")));
    ASSERT_TRUE(helper->shows(QStringLiteral("inboxEmpty")));
    ASSERT_TRUE(step(QStringLiteral("checklists")));
    ASSERT_TRUE(readsWell());
    ASSERT_TRUE(driver->back());
    ASSERT_TRUE(driver->press(QStringLiteral("pros")));
    ASSERT_TRUE(driver->shows(QStringLiteral("prosFilter")));
    ASSERT_TRUE(step(QStringLiteral("pros")));
    ASSERT_TRUE(readsWell());
    ASSERT_TRUE(driver->back());
    ASSERT_TRUE(driver->press(QStringLiteral("tab-map")));

    // Reopened, the helper's client is still signed in: the token came back from its own keyring.
    ASSERT_TRUE(helper->restart());
    ASSERT_TRUE(helper->moveTo(kHelperLat, kHelperLon));  // the phone itself has not moved
    ASSERT_TRUE(helper->shows(QStringLiteral("tab-inbox")));
    // Nothing streams by itself at launch: the presence says the service still holds a stream this
    // computer does not send, and the helper turns the phone's stream back on by choosing its
    // interval again.
    ASSERT_TRUE(helper->press(QStringLiteral("tab-profile")));
    ASSERT_TRUE(helper->shows(QStringLiteral("presenceStatus"),
                              QStringLiteral("Сейчас: «В пути», но геопозиция с этого компьютера не отправляется")));
    ASSERT_TRUE(helper->press(QStringLiteral("interval1")));
    ASSERT_TRUE(helper->shows(QStringLiteral("presenceStatus"), QStringLiteral("Сейчас: обновление каждые 2 мин")));
    ASSERT_TRUE(step(QStringLiteral("reopened")));
    ASSERT_TRUE(readsWell());

    // The driver asks the assistant from the map's bubble first: it knows a flat battery.
    ASSERT_TRUE(driver->press(QStringLiteral("chatBubble")));
    ASSERT_TRUE(driver->type(QStringLiteral("chatInputInput"), kBreakdown));
    ASSERT_TRUE(driver->press(QStringLiteral("send")));
    ASSERT_TRUE(driver->shows(QStringLiteral("action0"), QStringLiteral("Создать заявку")));
    ASSERT_TRUE(step(QStringLiteral("assistant")));
    ASSERT_TRUE(readsWell());
    ASSERT_TRUE(driver->back());

    // The hazard button: the point confirmed on the picker, the breakdown described and analysed.
    ASSERT_TRUE(driver->press(QStringLiteral("hazard")));
    ASSERT_TRUE(driver->press(QStringLiteral("changePoint")));
    ASSERT_TRUE(driver->shows(QStringLiteral("pickConfirm")));
    ASSERT_TRUE(step(QStringLiteral("picker")));
    ASSERT_TRUE(readsWell());
    ASSERT_TRUE(driver->press(QStringLiteral("pickConfirm")));
    ASSERT_TRUE(driver->type(QStringLiteral("descriptionInput"), kBreakdown));
    ASSERT_TRUE(driver->press(QStringLiteral("analyze")));
    ASSERT_TRUE(driver->shows(QStringLiteral("question0"), QStringLiteral("• Стартер крутит или только щёлкает?")));
    ASSERT_TRUE(driver->type(QStringLiteral("answerInput"), QStringLiteral("Только щёлкает")));
    ASSERT_TRUE(driver->press(QStringLiteral("sendAnswer")));
    // The answered question gives way to the next one.
    ASSERT_TRUE(driver->shows(QStringLiteral("question0"),
                              QStringLiteral("• Можно ли подъехать вплотную к капоту вашей машины?")));
    ASSERT_TRUE(driver->type(QStringLiteral("rewardInput"), QStringLiteral("500")));
    ASSERT_TRUE(driver->press(QStringLiteral("addPhoto")));
    ASSERT_TRUE(driver->shows(QStringLiteral("photoCount"), QStringLiteral("1 фото")));
    ASSERT_TRUE(step(QStringLiteral("draft")));
    ASSERT_TRUE(readsWell());

    // Published, the request reaches the helper waiting nearby, in the background, as a notification
    // and a row of the inbox.
    ASSERT_TRUE(helper->inBackground());
    ASSERT_TRUE(driver->press(QStringLiteral("publish")));
    ASSERT_TRUE(driver->shows(QStringLiteral("mySolvedRemotely")));
    ASSERT_TRUE(helper->notified(QStringLiteral("🆘 Рядом нужна помощь. Откройте заявку")));
    // A tap on it brings the helper's window forward, over the driver's, on the request.
    ASSERT_TRUE(driver->putInFront());
    ASSERT_TRUE(driver->inFront());
    ASSERT_TRUE(helper->inFront(false));
    ASSERT_TRUE(helper->tapNotification(QStringLiteral("🆘 Рядом нужна помощь. Откройте заявку")));
    ASSERT_TRUE(helper->inFront());
    ASSERT_TRUE(helper->shows(QStringLiteral("requestDescription"), kBreakdown));
    ASSERT_TRUE(helper->back());
    // A link of the app opened elsewhere (a sign-in's way back from the browser) brings the running
    // driver's window forward too.
    ASSERT_TRUE(driver->openLink(QStringLiteral("velmora://auth?code=elsewhere")));
    ASSERT_TRUE(driver->inFront());
    ASSERT_TRUE(helper->press(QStringLiteral("tab-inbox")));
    ASSERT_TRUE(helper->shows(QStringLiteral("inboxCard*")));
    ASSERT_TRUE(step(QStringLiteral("published")));
    ASSERT_TRUE(readsWell());

    // The helper opens it and responds; the driver, now in the background, hears of it.
    ASSERT_TRUE(helper->press(QStringLiteral("inboxCard*")));
    ASSERT_TRUE(helper->shows(QStringLiteral("requestDescription"), kBreakdown));
    ASSERT_TRUE(helper->type(QStringLiteral("commentInput"), QStringLiteral("Есть провода, буду быстро")));
    ASSERT_TRUE(driver->inBackground());
    ASSERT_TRUE(helper->press(QStringLiteral("respond")));
    ASSERT_TRUE(helper->shows(QStringLiteral("withdraw")));
    ASSERT_TRUE(driver->notified(QStringLiteral("🙋 На вашу заявку откликнулись")));
    ASSERT_TRUE(driver->shows(QStringLiteral("myChoose0")));
    ASSERT_TRUE(step(QStringLiteral("responded")));
    ASSERT_TRUE(readsWell());

    // Chosen, the helper sets off from where they waited; each point their phone streams on the way
    // moves their marker on the driver's map.
    ASSERT_TRUE(driver->press(QStringLiteral("myChoose0")));
    ASSERT_TRUE(driver->shows(QStringLiteral("myUnchoose")));
    ASSERT_TRUE(helper->shows(QStringLiteral("meetCodeInput")));
    ASSERT_TRUE(driver->mapShows(QStringLiteral("requestMap"), QStringLiteral("helpers"), kHelperLat, kHelperLon));
    ASSERT_TRUE(helper->moveTo(kHelperOnTheWayLat, kHelperOnTheWayLon, kStreamIntervalSec));
    ASSERT_TRUE(driver->mapShows(QStringLiteral("requestMap"), QStringLiteral("helpers"), kHelperOnTheWayLat,
                                 kHelperOnTheWayLon));
    // A move just after that point went out is sent when the interval runs out, and the driver sees it.
    ASSERT_TRUE(helper->moveTo(kHelperNearLat, kHelperNearLon));
    ASSERT_TRUE(
        driver->mapShows(QStringLiteral("requestMap"), QStringLiteral("helpers"), kHelperNearLat, kHelperNearLon));
    ASSERT_TRUE(helper->moveTo(kBreakdownLat, kBreakdownLon, kStreamIntervalSec));
    ASSERT_TRUE(
        driver->mapShows(QStringLiteral("requestMap"), QStringLiteral("helpers"), kBreakdownLat, kBreakdownLon));
    ASSERT_TRUE(step(QStringLiteral("chosen")));
    ASSERT_TRUE(readsWell());

    // A quick reply from the helper, a typed message from the driver; both see the whole conversation.
    ASSERT_TRUE(helper->press(QStringLiteral("talkQuick0")));
    ASSERT_TRUE(driver->shows(QStringLiteral("talkBubble0"), QStringLiteral("Выехал")));
    ASSERT_TRUE(driver->type(QStringLiteral("talkInputInput"), QStringLiteral("Жду у шлагбаума")));
    ASSERT_TRUE(driver->press(QStringLiteral("talkSend")));
    ASSERT_TRUE(helper->shows(QStringLiteral("talkBubble1"), QStringLiteral("Жду у шлагбаума")));
    ASSERT_TRUE(driver->shows(QStringLiteral("talkBubble1"), QStringLiteral("Жду у шлагбаума")));
    ASSERT_TRUE(helper->shows(QStringLiteral("talkBubble0"), QStringLiteral("Выехал")));
    ASSERT_TRUE(step(QStringLiteral("talk")));
    ASSERT_TRUE(readsWell());

    // They meet: the helper types the code the driver's screen shows, and both complete.
    const QString code = driver->textOf(QStringLiteral("myMeetCode"));
    ASSERT_EQ(code.size(), 4) << code.toStdString();
    ASSERT_TRUE(helper->type(QStringLiteral("meetCodeInput"), code));
    ASSERT_TRUE(helper->press(QStringLiteral("confirmCode")));
    ASSERT_TRUE(helper->shows(QStringLiteral("photoBefore")));
    ASSERT_TRUE(driver->hides(QStringLiteral("myUnchoose")));
    ASSERT_TRUE(step(QStringLiteral("met")));
    ASSERT_TRUE(readsWell());
    ASSERT_TRUE(helper->press(QStringLiteral("completeHelped")));
    ASSERT_TRUE(driver->press(QStringLiteral("completeHelped")));

    // Each reviews the other and sees the request closed.
    ASSERT_TRUE(driver->press(QStringLiteral("star5")));
    ASSERT_TRUE(driver->press(QStringLiteral("reviewSend")));
    ASSERT_TRUE(driver->hides(QStringLiteral("reviewSend")));
    ASSERT_TRUE(driver->shows(QStringLiteral("myClosedLine"), QStringLiteral("500 ₽ · Помогли")));
    ASSERT_TRUE(helper->press(QStringLiteral("star4")));
    ASSERT_TRUE(helper->press(QStringLiteral("reviewSend")));
    ASSERT_TRUE(helper->shows(QStringLiteral("closingLine"), QStringLiteral("Закрыта · Помогли")));
    ASSERT_TRUE(step(QStringLiteral("closed")));
    ASSERT_TRUE(readsWell());

    // The request stays in each one's history, and opens there as it ended.
    ASSERT_TRUE(driver->press(QStringLiteral("myBackToMap")));
    ASSERT_TRUE(driver->press(QStringLiteral("tab-profile")));
    ASSERT_TRUE(driver->press(QStringLiteral("history0")));
    ASSERT_TRUE(driver->shows(QStringLiteral("myClosedLine"), QStringLiteral("500 ₽ · Помогли")));
    ASSERT_TRUE(helper->back());
    ASSERT_TRUE(helper->press(QStringLiteral("tab-profile")));
    ASSERT_TRUE(helper->press(QStringLiteral("history0")));
    ASSERT_TRUE(helper->shows(QStringLiteral("closingLine"), QStringLiteral("Закрыта · Помогли")));
    ASSERT_TRUE(step(QStringLiteral("history")));
    ASSERT_TRUE(readsWell());
}

}  // namespace
