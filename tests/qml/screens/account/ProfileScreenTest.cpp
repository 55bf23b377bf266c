#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QTest>

#include "qml/Harness.h"
#include "qml/ScreenFixture.h"
#include "strings/Strings.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"

namespace {

using velmora::test::ShownScreen;

qsizetype callsTo(const ShownScreen& shown, const char* method, const char* path) {
    qsizetype calls = 0;
    for (const auto& request : shown.harness.service.requests())
        calls += request.method == method && request.path() == path;
    return calls;
}

QRectF sceneRect(const QQuickItem* item) { return item->mapRectToScene(item->boundingRect()); }

// The part of the item a user sees: inside the window and inside every list it scrolls in; empty
// when it is hidden or scrolled away.
QRectF shownPart(const ShownScreen& shown, const QQuickItem* item) {
    if (!item || !item->isVisible())
        return {};
    QRectF part = sceneRect(item) & QRectF(0, 0, shown.window()->width(), shown.window()->height());
    for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (up->clip())
            part &= sceneRect(up);
    }
    return part;
}

// Whether a user sees the whole item.
bool inView(const ShownScreen& shown, const QQuickItem* item) {
    return item && !shownPart(shown, item).isEmpty() && shownPart(shown, item) == sceneRect(item);
}

// The texts a user sees, whole or in part, under `item`.
void textsInView(const ShownScreen& shown, const QQuickItem* item, QList<const QQuickItem*>& texts) {
    for (const QQuickItem* child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->inherits("QQuickText") && !child->property("text").toString().isEmpty() &&
            !shownPart(shown, child).isEmpty())
            texts.append(child);
        textsInView(shown, child, texts);
    }
}

// An empty history says why: no requests yet, or a load that failed.
TEST(ProfileScreen, AnEmptyHistorySaysWhetherItsLoadFailed) {
    ShownScreen shown(QStringLiteral("account/ProfileScreenHistoryFailed"));
    ASSERT_TRUE(shown.show());
    const QString failed = velmora::Strings::get(QStringLiteral("profile.history.failed"));
    EXPECT_TRUE(velmora::test::runUntil([&] {
        return shown.item("historyEmpty") && shown.item("historyEmpty")->property("text").toString() == failed;
    }));
}

// The computer's notification service is a channel: while it lets the app notify, the profile does
// not say that requests nearby will pass the user by.
TEST(ProfileScreen, TheNotificationLinesFollowTheDevicesNotificationService) {
    for (const auto& [fixture, allowed] :
         {std::pair{"account/ProfileScreen", false}, std::pair{"account/ProfileScreenNotified", true}}) {
        SCOPED_TRACE(fixture);
        ShownScreen shown(QString::fromLatin1(fixture));
        ASSERT_TRUE(shown.show());
        ASSERT_TRUE(velmora::test::runUntil([&] { return shown.item("notificationsNone") != nullptr; }));
        EXPECT_EQ(shown.item("notificationsNone")->isVisible(), !allowed);
        EXPECT_EQ(shown.item("deviceNotificationsOn")->isVisible(), allowed);
    }
}

// Without a keychain the sign-in lasts until the app closes: the profile says so once, and says why:
// one that stayed locked after the user dismissed its prompt did answer.
TEST(ProfileScreen, AMissingKeychainIsToldOnceWithItsCause) {
    for (const auto& [fixture, key] : {std::pair{"account/ProfileScreenNotified", "profile.keychainMissing"},
                                       std::pair{"account/ProfileScreenKeychainLocked", "profile.keychainLocked"}}) {
        SCOPED_TRACE(fixture);
        ShownScreen shown(QString::fromLatin1(fixture));
        ASSERT_TRUE(shown.show());
        ASSERT_TRUE(velmora::test::runUntil([&] { return shown.item("keychainNotice") != nullptr; }));
        EXPECT_TRUE(shown.item("keychainNotice")->isVisible());
        EXPECT_EQ(shown.item("keychainNotice")->property("text").toString(),
                  velmora::Strings::get(QString::fromLatin1(key)));
        EXPECT_FALSE(shown.harness.platform.takeMemoryOnlyNotice()) << "taken by this visit";
    }
}

TEST(ProfileScreen, AnEditedNameIsSavedWhenTheUserTapsAnEmptyPlace) {
    ShownScreen shown(QStringLiteral("account/ProfileScreen"));
    ASSERT_TRUE(shown.window()) << shown.error().toStdString();
    ASSERT_TRUE(shown.show());
    shown.harness.service.route("PATCH", "/api/me",
                                velmora::test::Answer::json(200, R"({"id":7,"displayName":"Ира"})"));
    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.item("profileNameInput") != nullptr; }));
    EXPECT_FALSE(shown.item("saveProfile")->isVisible());

    velmora::test::typeText(shown.window(), shown.item("profileNameInput"), QStringLiteral("!"));
    EXPECT_TRUE(shown.item("saveProfile")->isVisible());
    velmora::test::click(shown.window(), shown.item("stats"));  // a place no control takes
    ASSERT_TRUE(velmora::test::runUntil([&] { return callsTo(shown, "PATCH", "/api/me") == 1; }));
    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.item("saved")->isVisible(); }));
    EXPECT_FALSE(shown.item("saveProfile")->isVisible());
}

// No press that cannot do its work passes in silence: a Telegram link the client may not open is
// said on the error line, and a temporary point without its place offers no new duration.
TEST(ProfileScreen, APressThatCannotRunSaysWhyOrIsNotOffered) {
    ShownScreen link(QStringLiteral("account/ProfileScreen"));
    ASSERT_TRUE(link.show());
    link.harness.service.route("POST", "/api/me/telegram-link",
                               velmora::test::Answer::json(200, R"({"url":"http://t.me/velmora_bot?start=x"})"));
    ASSERT_TRUE(velmora::test::runUntil([&] { return link.visible("enableTelegram"); }));
    velmora::test::scrollIntoView(link.item("enableTelegram"));
    ASSERT_TRUE(link.click("enableTelegram"));
    const QString refused = velmora::Strings::get(QStringLiteral("profile.telegramLinkRefused"));
    EXPECT_TRUE(velmora::test::runUntil(
        [&] { return link.visible("error") && link.item("error")->property("text").toString() == refused; }));
    EXPECT_TRUE(link.harness.platform.openedUrls.isEmpty());

    ShownScreen here(QStringLiteral("account/ProfileScreenHereNoPoint"));
    ASSERT_TRUE(here.show());
    ASSERT_TRUE(velmora::test::runUntil([&] { return here.visible("countdown"); }));
    velmora::test::scrollIntoView(here.item("countdown"));
    ASSERT_TRUE(here.click("countdown"));
    ASSERT_TRUE(velmora::test::runUntil([&] { return here.visible("durationWheels"); }));
    EXPECT_FALSE(here.visible("applyDuration"));
    EXPECT_TRUE(here.visible("herePick")) << "picking the place is the way on";
}

// The floating save button says what it does and lies over no text, the failure it leaves behind
// included; the notice of a save shows where the user is, not at the foot of a long page.
TEST(ProfileScreen, TheSaveButtonCoversNoTextAndItsNoticeShowsInView) {
    // A message long enough to take the line's whole width, as the service's often do.
    ShownScreen failing(QStringLiteral("account/ProfileScreen"));
    ASSERT_TRUE(failing.show());
    failing.harness.service.route(
        "PATCH", "/api/me",
        velmora::test::Answer::json(
            400, R"({"error":"bad","message":"Имя не длиннее сорока букв: сократите его и сохраните снова"})"));
    ASSERT_TRUE(velmora::test::runUntil([&] { return failing.visible("profileNameInput"); }));
    velmora::test::typeText(failing.window(), failing.item("profileNameInput"), QStringLiteral("!"));
    ASSERT_TRUE(velmora::test::runUntil([&] { return failing.visible("saveProfile"); }));
    QQuickItem* save = failing.item("saveProfile");
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(save);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Сохранить имя и телефон"));
    ASSERT_TRUE(failing.click("saveProfile"));
    ASSERT_TRUE(velmora::test::runUntil([&] { return !shownPart(failing, failing.item("error")).isEmpty(); }));
    ASSERT_TRUE(save->isVisible()) << "the failed save is still to be made";
    QList<const QQuickItem*> texts;
    textsInView(failing, failing.window()->contentItem(), texts);
    velmora::test::saveScreenshot(failing.window(), velmora::test::screenshotDir(),
                                  QStringLiteral("account-ProfileScreenSaveFailed-") + velmora::test::schemeName());
    for (const QQuickItem* text : texts) {
        if (!save->isAncestorOf(text)) {
            EXPECT_FALSE(shownPart(failing, text).intersects(sceneRect(save)))
                << text->property("text").toString().toStdString();
        }
    }

    ShownScreen saving(QStringLiteral("account/ProfileScreen"));
    ASSERT_TRUE(saving.show());
    saving.harness.service.route("PATCH", "/api/me",
                                 velmora::test::Answer::json(200, R"({"id":7,"displayName":"Ирина Соколова!"})"));
    ASSERT_TRUE(velmora::test::runUntil([&] { return saving.visible("profileNameInput"); }));
    velmora::test::typeText(saving.window(), saving.item("profileNameInput"), QStringLiteral("!"));
    velmora::test::click(saving.window(), saving.item("stats"));  // a place no control takes
    EXPECT_TRUE(velmora::test::runUntil([&] { return inView(saving, saving.item("saved")); }));
    velmora::test::saveScreenshot(saving.window(), velmora::test::screenshotDir(),
                                  QStringLiteral("account-ProfileScreenSaved-") + velmora::test::schemeName());
}

TEST(ProfileScreen, DeletionAsksFirstAndGoesOutOnlyOnConfirm) {
    for (const char* scheme : {"light", "dark"}) {
        qputenv("VELMORA_COLOR_SCHEME", scheme);
        ShownScreen shown(QStringLiteral("account/ProfileScreenEnd"));
        ASSERT_TRUE(shown.show());
        shown.harness.service.route("DELETE", "/api/me", velmora::test::Answer::json(200, R"({"status":"deleted"})"));
        ASSERT_TRUE(velmora::test::runUntil([&] { return shown.item("deleteAccount") != nullptr; }));
        ASSERT_TRUE(shown.scrollToFixtureItem());
        ASSERT_TRUE(shown.click("deleteAccount"));
        ASSERT_TRUE(
            velmora::test::runUntil([&] { return shown.item("confirmOk") && shown.item("confirmOk")->isVisible(); }));
        velmora::test::runFor(300);  // the dialog fades in before its picture
        EXPECT_TRUE(velmora::test::saveScreenshot(
            shown.window(), velmora::test::screenshotDir(),
            QStringLiteral("account-ProfileScreenDelete-") + QString::fromLatin1(scheme)));
        EXPECT_EQ(callsTo(shown, "DELETE", "/api/me"), 0);
        ASSERT_TRUE(shown.click("confirmOk"));
        ASSERT_TRUE(velmora::test::runUntil([&] { return !shown.harness.repo.me().has_value(); }));
        EXPECT_EQ(callsTo(shown, "DELETE", "/api/me"), 1);
    }
}

TEST(ProfileScreen, SignOutTellsTheServiceAndForgetsTheUser) {
    ShownScreen shown(QStringLiteral("account/ProfileScreenEnd"));
    ASSERT_TRUE(shown.show());
    shown.harness.service.route("POST", "/api/auth/logout", velmora::test::Answer::json(200, "{}"));
    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.item("logout") != nullptr; }));
    ASSERT_TRUE(shown.scrollToFixtureItem());
    ASSERT_TRUE(shown.click("logout"));
    ASSERT_TRUE(velmora::test::runUntil([&] { return !shown.harness.repo.me().has_value(); }));
    // The service is told behind the user's back, once.
    ASSERT_TRUE(velmora::test::runUntil([&] { return callsTo(shown, "POST", "/api/auth/logout") > 0; }));
    EXPECT_EQ(callsTo(shown, "POST", "/api/auth/logout"), 1);
    ASSERT_FALSE(shown.harness.platform.tokenWrites.isEmpty());
    EXPECT_EQ(shown.harness.platform.tokenWrites.last(), std::nullopt) << "the token is forgotten";
}

// A refusal leaves the button for another try; a grant shows the channel and registers the device.
TEST(ProfileScreen, EnablingNotificationsAsksThePermissionThenRegistersForPush) {
    ShownScreen shown(QStringLiteral("account/ProfileScreenPush"));
    ASSERT_TRUE(shown.show());
    shown.harness.service.route("POST", "/api/me/device-token", velmora::test::Answer::json(200, R"({"id":7})"));
    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.item("enablePush") != nullptr; }));
    ASSERT_TRUE(shown.scrollToFixtureItem());
    shown.harness.platform.notificationsGrant = false;
    ASSERT_TRUE(shown.click("enablePush"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.item("enablePush")->isVisible());
    EXPECT_FALSE(shown.item("pushOn")->isVisible());

    shown.harness.platform.notificationsGrant = true;
    ASSERT_TRUE(shown.click("enablePush"));
    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.item("pushOn")->isVisible(); }));
    EXPECT_FALSE(shown.item("enablePush")->isVisible());
    ASSERT_TRUE(velmora::test::runUntil([&] { return callsTo(shown, "POST", "/api/me/device-token") == 1; }));
    EXPECT_EQ(shown.harness.platform.pushTokenAsks, 1) << "the refusal registered nothing";
}

TEST(ProfileScreen, TheProsPhoneFieldAsksForAPhoneKeyboard) {
    ShownScreen shown(QStringLiteral("account/ProfileScreenProForm"));
    ASSERT_TRUE(shown.show());
    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.item("proPhoneInput") != nullptr; }));
    const int hints = shown.item("proPhoneInput")->property("inputMethodHints").toInt();
    EXPECT_TRUE(hints & Qt::ImhDialableCharactersOnly) << hints;
}

TEST(ProfileScreen, PickerButtonsOpenThePickerWithTheirPurpose) {
    ShownScreen shown(QStringLiteral("account/ProfileScreenHome"));
    ASSERT_TRUE(shown.show());
    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.item("homePick") != nullptr; }));
    ASSERT_TRUE(shown.click("homePick"));
    EXPECT_EQ(shown.driver.recorded().asked(), QStringList{"pick home 59.93428 30.3351"});
}

}  // namespace

namespace {

// "Not taking requests" moves up towards where "turn streaming on" was the moment streaming is on,
// so a quick second press may meet it: it asks first, and streaming stays on until the user says yes.
TEST(ProfileScreen, NotTakingRequestsAsksBeforeItTurnsStreamingOff) {
    ShownScreen shown(QStringLiteral("account/ProfileScreen"));
    shown.harness.platform.positions = {velmora::model::LatLon{59.95, 30.31}};
    ASSERT_TRUE(shown.show());
    const QByteArray streaming = R"({"id":7,"displayName":"Ирина Соколова","consentGiven":true,)"
                                 R"("presence":{"mode":"stream","lat":59.95,"lon":30.31,"intervalSec":300}})";
    shown.harness.service.route("PUT", "/api/me/presence", velmora::test::Answer::json(200, streaming));
    ASSERT_TRUE(shown.reveal("streamOn"));
    ASSERT_TRUE(shown.click("streamOn"));
    ASSERT_TRUE(velmora::test::runUntil([&] {
        const QQuickItem* off = shown.item("presenceOff");
        return !shown.visible("streamOn") && off && off->isEnabled();
    })) << "streaming is on";
    ASSERT_TRUE(shown.reveal("presenceOff"));
    ASSERT_TRUE(shown.click("presenceOff"));
    EXPECT_TRUE(velmora::test::runUntil([&] { return shown.visible("confirmOk"); })) << "it asks first";
    EXPECT_EQ(callsTo(shown, "PUT", "/api/me/presence"), 1) << "nothing sent before the answer";
    ASSERT_TRUE(shown.click("confirmOk"));
    EXPECT_TRUE(velmora::test::runUntil([&] { return callsTo(shown, "PUT", "/api/me/presence") == 2; }));
    EXPECT_TRUE(shown.harness.service.requests().last().body.contains(R"("mode":"off")"));
}

}  // namespace
