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

    // The newcomer signs in and goes through onboarding; the helper, signed up long ago, lands on the map.
    ASSERT_TRUE(signIn(*driver, QStringLiteral("newcomer"), secret));
    ASSERT_TRUE(signIn(*helper, QStringLiteral("helper1"), secret));
    ASSERT_TRUE(driver->shows(QStringLiteral("consentRow")));
    ASSERT_TRUE(helper->shows(QStringLiteral("tab-inbox")));
    ASSERT_TRUE(step(QStringLiteral("consent")));
    ASSERT_TRUE(driver->press(QStringLiteral("consentRow")));
    ASSERT_TRUE(driver->press(QStringLiteral("consentNext")));
    ASSERT_TRUE(driver->type(QStringLiteral("vehicleMakeFieldInput"), QStringLiteral("Lada")));
    // Latin look-alikes become the Cyrillic letters of a standard plate as they are typed.
    ASSERT_TRUE(driver->type(QStringLiteral("vehiclePlateFieldInput"), QStringLiteral("A123BC77")));
    ASSERT_TRUE(driver->shows(QStringLiteral("vehiclePlateFieldInput"), QStringLiteral("А123ВС77")));
    ASSERT_TRUE(step(QStringLiteral("vehicle")));
    ASSERT_TRUE(driver->press(QStringLiteral("vehicleNext")));
    ASSERT_TRUE(driver->press(QStringLiteral("tile_tow_rope")));
    ASSERT_TRUE(step(QStringLiteral("equipment")));
    ASSERT_TRUE(driver->press(QStringLiteral("equipmentNext")));
    ASSERT_TRUE(driver->press(QStringLiteral("readinessSkip")));
    ASSERT_TRUE(driver->shows(QStringLiteral("finish")));
    ASSERT_TRUE(step(QStringLiteral("onboarded")));
    ASSERT_TRUE(driver->press(QStringLiteral("finish")));
    ASSERT_TRUE(driver->shows(QStringLiteral("hazard")));
    ASSERT_TRUE(step(QStringLiteral("map")));

    // The helper starts streaming the position; the driver looks through the tabs and what they lead to.
    ASSERT_TRUE(helper->press(QStringLiteral("tab-profile")));
    ASSERT_TRUE(helper->press(QStringLiteral("presenceTabs/segment0")));
    ASSERT_TRUE(helper->press(QStringLiteral("streamOn")));
    ASSERT_TRUE(helper->shows(QStringLiteral("presenceStatus"), QStringLiteral("Сейчас: обновление каждые 2 мин")));
    ASSERT_TRUE(driver->press(QStringLiteral("tab-vehicles")));
    ASSERT_TRUE(driver->shows(QStringLiteral("readiness")));
    ASSERT_TRUE(step(QStringLiteral("streaming")));
    ASSERT_TRUE(driver->press(QStringLiteral("tab-profile")));
    ASSERT_TRUE(driver->press(QStringLiteral("checklists")));
    ASSERT_TRUE(driver->shows(QStringLiteral("checklist_jump_start")));
    ASSERT_TRUE(helper->press(QStringLiteral("tab-inbox")));
    ASSERT_TRUE(helper->shows(QStringLiteral("inboxEmpty")));
    ASSERT_TRUE(step(QStringLiteral("checklists")));
    ASSERT_TRUE(driver->back());
    ASSERT_TRUE(driver->press(QStringLiteral("pros")));
    ASSERT_TRUE(driver->shows(QStringLiteral("prosFilter")));
    ASSERT_TRUE(step(QStringLiteral("pros")));
    ASSERT_TRUE(driver->press(QStringLiteral("tab-map")));

    // Reopened, the helper's client is still signed in: the token came back from its own keyring.
    ASSERT_TRUE(helper->restart());
    ASSERT_TRUE(helper->shows(QStringLiteral("tab-inbox")));
    ASSERT_TRUE(step(QStringLiteral("reopened")));

    // The driver asks the assistant from the map's bubble first: it knows a flat battery.
    ASSERT_TRUE(driver->press(QStringLiteral("chatBubble")));
    ASSERT_TRUE(driver->type(QStringLiteral("chatInputInput"), kBreakdown));
    ASSERT_TRUE(driver->press(QStringLiteral("send")));
    ASSERT_TRUE(driver->shows(QStringLiteral("action0"), QStringLiteral("Создать заявку")));
    ASSERT_TRUE(step(QStringLiteral("assistant")));
    ASSERT_TRUE(driver->back());

    // The hazard button: the point confirmed on the picker, the breakdown described and analysed.
    ASSERT_TRUE(driver->press(QStringLiteral("hazard")));
    ASSERT_TRUE(driver->press(QStringLiteral("changePoint")));
    ASSERT_TRUE(driver->shows(QStringLiteral("pickConfirm")));
    ASSERT_TRUE(step(QStringLiteral("picker")));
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

    // Published, the request reaches the helper waiting nearby, in the background, as a notification
    // and a row of the inbox.
    ASSERT_TRUE(driver->press(QStringLiteral("publish")));
    ASSERT_TRUE(driver->shows(QStringLiteral("mySolvedRemotely")));
    ASSERT_TRUE(helper->notified(QStringLiteral("🆘 Рядом нужна помощь. Откройте заявку")));
    ASSERT_TRUE(helper->press(QStringLiteral("tab-inbox")));
    ASSERT_TRUE(helper->shows(QStringLiteral("inboxCard*")));
    ASSERT_TRUE(step(QStringLiteral("published")));
}

}  // namespace
