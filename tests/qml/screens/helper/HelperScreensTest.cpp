#include <gtest/gtest.h>

#include <tuple>

#include <QQuickItem>
#include <QQuickWindow>

#include "qml/Harness.h"
#include "qml/ScreenFixture.h"
#include "strings/Strings.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"
#include "support/RunTask.h"

namespace {

using velmora::test::ShownScreen;

qsizetype callCount(const ShownScreen& shown, const QByteArray& method, const QByteArray& path) {
    qsizetype n = 0;
    for (const auto& request : shown.harness.service.requests())
        n += request.method == method && request.path() == path;
    return n;
}

QByteArray sentBody(const ShownScreen& shown, const QByteArray& method, const QByteArray& path) {
    for (const auto& request : shown.harness.service.requests()) {
        if (request.method == method && request.path() == path)
            return request.body;
    }
    return {};
}

bool shows(const ShownScreen& shown, const char* objectName) {
    return velmora::test::runUntil([&] { return shown.item(objectName) && shown.item(objectName)->isVisible(); });
}

// A section's title: the first text inside it.
QString titleOf(const QQuickItem* section) {
    for (QQuickItem* child : section->childItems()) {
        if (child->inherits("QQuickText"))
            return child->property("text").toString();
        if (const QString title = titleOf(child); !title.isEmpty())
            return title;
    }
    return {};
}

// The texts a user sees in the item, in the order they were made.
QStringList visibleTexts(const QQuickItem* item) {
    QStringList texts;
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->inherits("QQuickText"))
            texts.append(child->property("text").toString());
        texts.append(visibleTexts(child));
    }
    return texts;
}

const char kConfirmed[] =
    R"({"id":42,"state":"confirmed","wave":1,"point":{"lat":55.7522,"lon":37.6156},"pointIsExact":true,)"
    R"("description":"Сел аккумулятор","aiCard":{"equipmentNeeded":[]},)"
    R"("vehicle":{"make":"Lada","model":"Vesta","color":"белый","plate":"А123ВС77"},"requesterName":"Анна",)"
    R"("isChosenHelper":true,"contact":{"displayName":"Анна","phone":"+79001234567"},)"
    R"("createdAt":"2026-12-15T07:55:00Z"})";

TEST(InboxScreen, ATappedCardOpensTheHelpersViewOfItsRequest) {
    ShownScreen shown(QStringLiteral("helper/Inbox"));
    ASSERT_TRUE(shown.window()) << shown.error().toStdString();
    ASSERT_TRUE(shown.show());
    ASSERT_TRUE(shows(shown, "inboxCard43"));
    ASSERT_TRUE(shown.click("inboxCard43"));
    // 2^53 + 1, which a script number would read as 2^53.
    ASSERT_TRUE(shows(shown, "inboxCard9007199254740993"));
    ASSERT_TRUE(shown.click("inboxCard9007199254740993"));
    EXPECT_EQ(shown.driver.recorded().asked(), (QStringList{"helper 43", "helper 9007199254740993"}));
}

// Fast flings make and drop many cards at the list's ends while it moves; each must come to rest
// there, showing the end's card, rather than hold the window in one layout pass making cards.
TEST(InboxScreen, ALongListFlungToEachEndComesToRestShowingThatEndsCard) {
    ShownScreen shown(QStringLiteral("helper/InboxLong"));
    ASSERT_TRUE(shown.show());
    ASSERT_TRUE(shows(shown, "inboxCard1"));
    QQuickItem* list = shown.item("inboxList");
    constexpr qreal kVelocity = 10000;
    list->setProperty("maximumFlickVelocity", kVelocity);
    list->setProperty("flickDeceleration", 8000);
    const auto restsShowing = [&](const char* card) {
        const QQuickItem* item = shown.item(card);
        if (!item || !item->isVisible() || list->property("moving").toBool())
            return false;
        const QRectF inList = item->mapRectToItem(list, item->boundingRect());
        return inList.bottom() > 0 && inList.top() < list->height();
    };
    // The cards the list hands to other rows as they scroll out must show their new row, not the
    // old: the last request needs one piece of equipment, the first two.
    const std::tuple<qreal, const char*, QString, bool> ends[] = {
        {-1.0, "inboxCard100", QStringLiteral("Запрос 100: сел аккумулятор"), false},
        {1.0, "inboxCard1", QStringLiteral("Запрос 1: сел аккумулятор"), true}};
    for (const auto& [direction, card, title, needsBooster] : ends) {
        EXPECT_TRUE(velmora::test::runUntil(
            [&] {
                if (restsShowing(card))
                    return true;
                if (!list->property("moving").toBool())
                    QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, direction * kVelocity));
                return false;
            },
            60000))
            << card;
        if (const QQuickItem* shownCard = shown.item(card)) {
            EXPECT_EQ(titleOf(shownCard), title);
            EXPECT_EQ(visibleTexts(shownCard).contains(QStringLiteral("Пусковое устройство")), needsBooster)
                << visibleTexts(shownCard).join(u'|').toStdString();
        }
    }
}

// What the helper reads of where they stand holds in each case: once the driver took the choice
// back nobody else was chosen, and a helper on the way waits for no decision of the driver's.
TEST(HelperTexts, SayOnlyWhatHappened) {
    const QString notChosen = QStringLiteral("Вы не выбраны помощником");
    for (const auto& [fixture, text] :
         {std::pair{"helper/HelperNotChosen", notChosen}, std::pair{"helper/HelperOtherChosen", notChosen}}) {
        SCOPED_TRACE(fixture);
        ShownScreen shown(QString::fromLatin1(fixture));
        ASSERT_TRUE(shown.show());
        ASSERT_TRUE(shows(shown, "notChosen"));
        EXPECT_EQ(shown.item("notChosen")->property("text").toString(), text);
    }

    ShownScreen inbox(QStringLiteral("helper/Inbox"));
    ASSERT_TRUE(inbox.show());
    ASSERT_TRUE(shows(inbox, "inboxCard9007199254740993"));
    const QStringList onTheWay = visibleTexts(inbox.item("inboxCard9007199254740993"));
    EXPECT_TRUE(onTheWay.contains(QStringLiteral("Вы едете"))) << onTheWay.join(u'|').toStdString();
    EXPECT_TRUE(onTheWay.contains(QStringLiteral("Вы откликнулись"))) << onTheWay.join(u'|').toStdString();
}

TEST(HelperRequestScreen, LoadsTheRequestOfAnIdPastWhatAScriptNumberHolds) {
    ShownScreen shown(QStringLiteral("helper/HelperFarId"));
    ASSERT_TRUE(shown.window()) << shown.error().toStdString();
    ASSERT_TRUE(shown.show());
    EXPECT_TRUE(
        velmora::test::runUntil([&] { return callCount(shown, "GET", "/api/requests/9007199254740993/card") == 1; }));
}

// The list keeps the cards of rows that went for later rows; once the inbox empties, none of them
// may stay on screen for a user, or a screen reader, to find.
TEST(InboxScreen, CardsOfRowsThatWentAreNotShown) {
    ShownScreen shown(QStringLiteral("helper/Inbox"));
    ASSERT_TRUE(shown.show());
    ASSERT_TRUE(shows(shown, "inboxCard43"));
    shown.driver.answer(QStringLiteral("GET"), QStringLiteral("/api/inbox"), 200, QStringLiteral("[]"));
    velmora::test::runTask(shown.harness.repo.refreshInbox());
    ASSERT_TRUE(shows(shown, "inboxEmpty"));
    for (const char* card : {"inboxCard42", "inboxCard43", "inboxCard9007199254740993"}) {
        EXPECT_TRUE(velmora::test::runUntil([&] {
            const QQuickItem* item = shown.item(card);
            return !item || !item->isVisible();
        })) << card;
    }
}

// An empty inbox says why: nothing nearby, or a load that failed.
TEST(InboxScreen, AnEmptyListSaysWhetherItsLoadFailed) {
    for (const auto& [fixture, key] :
         {std::pair{"helper/InboxEmpty", "helper.inboxEmpty"}, std::pair{"helper/InboxFailed", "helper.inboxFailed"}}) {
        SCOPED_TRACE(fixture);
        ShownScreen shown(QString::fromLatin1(fixture));
        ASSERT_TRUE(shown.show());
        const QString text = velmora::Strings::get(QString::fromLatin1(key));
        EXPECT_TRUE(velmora::test::runUntil([&] {
            return shown.item("inboxEmpty") && shown.item("inboxEmpty")->property("text").toString() == text;
        })) << key;
    }
}

TEST(HelperRequestScreen, ASharedRequestLoadsByIdRespondSendsTheTypedCommentOnceAndRetryLoadsAgain) {
    ShownScreen shown(QStringLiteral("helper/HelperRespond"));
    ASSERT_TRUE(shown.show());
    ASSERT_TRUE(shows(shown, "respond"));
    EXPECT_EQ(callCount(shown, "GET", "/api/r/tok3n"), 0) << "the card of a shared request is loaded by its id";
    shown.harness.service.route("POST", "/api/requests/42/responses", velmora::test::Answer::silence());
    velmora::test::typeText(shown.window(), shown.item("commentInput"), QStringLiteral("  cables here "));
    ASSERT_TRUE(shown.click("respond"));
    ASSERT_TRUE(velmora::test::runUntil([&] { return callCount(shown, "POST", "/api/requests/42/responses") == 1; }));
    EXPECT_FALSE(shown.item("respond")->isEnabled()) << "no second response while the first is on its way";
    EXPECT_EQ(sentBody(shown, "POST", "/api/requests/42/responses"), R"({"comment":"cables here"})");

    ShownScreen failed(QStringLiteral("helper/HelperLoadFailed"));
    ASSERT_TRUE(failed.show());
    ASSERT_TRUE(shows(failed, "retry"));
    const qsizetype loads = callCount(failed, "GET", "/api/requests/42/card");
    ASSERT_TRUE(failed.click("retry"));
    EXPECT_TRUE(
        velmora::test::runUntil([&] { return callCount(failed, "GET", "/api/requests/42/card") == loads + 1; }));
}

// Wherever the helper or the home map shows a request, its state is a chip in the state's colour.
TEST(RequestCards, ShowTheStateAsAChip) {
    for (const char* fixture :
         {"helper/Inbox", "helper/HelperRespond", "map/MapScreenActive", "account/ProfileScreen"}) {
        ShownScreen shown(QString::fromLatin1(fixture));
        ASSERT_TRUE(shown.show()) << fixture;
        ASSERT_TRUE(shows(shown, "stateChip")) << fixture;
        const QQuickItem* chip = shown.item("stateChip");
        EXPECT_TRUE(QByteArray(chip->metaObject()->className()).startsWith("Chip_")) << fixture;
        EXPECT_FALSE(chip->property("text").toString().isEmpty()) << fixture;
    }
}

// The meeting confirmed, the trip goes on under a title that still holds: the photos and the
// completion take the place of the code.
TEST(HelperRequestScreen, TheRightCodeTurnsTheTripToTheMeeting) {
    ShownScreen shown(QStringLiteral("helper/HelperChosen"));
    ASSERT_TRUE(shown.show());
    ASSERT_TRUE(shows(shown, "confirmCode"));
    shown.harness.service.route("POST", "/api/requests/42/confirm-code", velmora::test::Answer::json(200, kConfirmed));
    velmora::test::typeText(shown.window(), shown.item("meetCodeInput"), QStringLiteral("34"));
    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.item("confirmCode")->isEnabled(); }));
    ASSERT_TRUE(shown.click("confirmCode"));
    ASSERT_TRUE(shows(shown, "photoBefore"));
    EXPECT_EQ(sentBody(shown, "POST", "/api/requests/42/confirm-code"), R"({"code":"1234"})");
    EXPECT_FALSE(shown.item("meetCode")->isVisible());
    EXPECT_FALSE(shown.item("cancelTrip")->isVisible());
    EXPECT_EQ(titleOf(shown.item("tripSection")), QStringLiteral("Вас выбрали помощником"))
        << "no call to drive to the driver once met";
}

// The dialog's flag is cleared as the dialog answers, so its confirmation must reach the model
// first; either answer closes the question.
TEST(HelperRequestScreen, GivingTheTripUpAsksFirstAndWithdrawsOnlyOnConfirm) {
    for (const auto& [answer, withdrawals] : {std::pair{"confirmOk", 1}, std::pair{"confirmDismiss", 0}}) {
        SCOPED_TRACE(answer);
        ShownScreen shown(QStringLiteral("helper/HelperCancelTrip"));
        ASSERT_TRUE(shown.show());
        ASSERT_TRUE(shows(shown, answer));
        ASSERT_TRUE(shown.click(answer));
        ASSERT_TRUE(velmora::test::runUntil([&] { return shown.item("confirmOk") == nullptr; }));
        EXPECT_TRUE(velmora::test::runUntil(
            [&] { return callCount(shown, "DELETE", "/api/requests/42/responses/mine") == withdrawals; }));
    }
}

TEST(HelperRequestScreen, AWrongMeetCodesMessageIsScrolledIntoView) {
    ShownScreen shown(QStringLiteral("helper/HelperChosen"));
    ASSERT_TRUE(shown.show());
    ASSERT_TRUE(shows(shown, "confirmCode"));
    shown.harness.service.route("POST", "/api/requests/42/confirm-code",
                                velmora::test::Answer::json(409, R"({"error":"bad_code","message":"Неверный код"})"));
    velmora::test::typeText(shown.window(), shown.item("meetCodeInput"), QStringLiteral("1234"));
    ASSERT_TRUE(shown.click("confirmCode"));
    QQuickItem* error = shown.item("error");
    ASSERT_TRUE(velmora::test::runUntil([&] {
        return error->isVisible() && error->mapToScene(QPointF(0, error->height())).y() <= shown.window()->height();
    }));
}

// A photo the helper took after meeting says, once it reached the service, that it arrived.
TEST(HelperScreen, AnUploadedPhotoSaysThatItArrived) {
    ShownScreen shown(QStringLiteral("helper/HelperConfirmed"));
    ASSERT_TRUE(shown.show());
    shown.harness.service.route(
        "POST", "/api/requests/42/photos",
        velmora::test::Answer::json(200, R"({"id":5,"kind":"after","url":"https://cdn.example/5.jpg"})"));
    shown.harness.platform.photos = {QByteArray("\xFF\xD8 jpeg \xFF\xD9")};
    ASSERT_TRUE(shows(shown, "photoAfter"));
    EXPECT_FALSE(shown.visible("photosArrived"));
    ASSERT_TRUE(shown.reveal("photoAfter"));
    ASSERT_TRUE(shown.click("photoAfter"));
    ASSERT_TRUE(shows(shown, "photosArrived"));
    EXPECT_EQ(shown.item("photosArrived")->property("text").toString(),
              QStringLiteral("Загружено фото: до — 0, после — 1"));
    shown.settle();
    velmora::test::saveScreenshot(shown.window(), velmora::test::screenshotDir(),
                                  QStringLiteral("helper-HelperPhotosArrived-") + velmora::test::schemeName());
}

}  // namespace
