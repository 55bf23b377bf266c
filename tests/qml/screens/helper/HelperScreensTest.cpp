#include <gtest/gtest.h>

#include <QQuickItem>

#include "qml/ScreenFixture.h"
#include "strings/Strings.h"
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

}  // namespace
