#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "qml/ScreenFixture.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"

namespace {

using velmora::test::ShownScreen;

qsizetype calls(const ShownScreen& shown, const QByteArray& method, const QByteArray& path) {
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

TEST(InboxScreen, ATappedCardOpensTheHelpersViewOfItsRequest) {
    ShownScreen shown(QStringLiteral("helper/Inbox"));
    ASSERT_TRUE(shown.window()) << shown.error().toStdString();
    ASSERT_TRUE(shown.show());
    ASSERT_TRUE(shows(shown, "inboxCard43"));
    ASSERT_TRUE(shown.click("inboxCard43"));
    EXPECT_EQ(shown.driver.recorded().asked(), QStringList{"navigate helper/43"});
}

TEST(HelperRequestScreen, RespondSendsTheTypedCommentOnceAndRetryLoadsAgain) {
    ShownScreen shown(QStringLiteral("helper/HelperRespond"));
    ASSERT_TRUE(shown.show());
    ASSERT_TRUE(shows(shown, "respond"));
    shown.harness.service.route("POST", "/api/requests/42/responses", velmora::test::Answer::silence());
    velmora::test::typeText(shown.window(), shown.item("commentInput"), QStringLiteral("  cables here "));
    ASSERT_TRUE(shown.click("respond"));
    ASSERT_TRUE(velmora::test::runUntil([&] { return calls(shown, "POST", "/api/requests/42/responses") == 1; }));
    EXPECT_FALSE(shown.item("respond")->isEnabled()) << "no second response while the first is on its way";
    EXPECT_EQ(sentBody(shown, "POST", "/api/requests/42/responses"), R"({"comment":"cables here"})");

    ShownScreen failed(QStringLiteral("helper/HelperLoadFailed"));
    ASSERT_TRUE(failed.show());
    ASSERT_TRUE(shows(failed, "retry"));
    const qsizetype loads = calls(failed, "GET", "/api/requests/42/card");
    ASSERT_TRUE(failed.click("retry"));
    EXPECT_TRUE(velmora::test::runUntil([&] { return calls(failed, "GET", "/api/requests/42/card") == loads + 1; }));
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

}  // namespace
