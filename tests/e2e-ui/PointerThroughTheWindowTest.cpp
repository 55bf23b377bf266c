#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QTest>

#include "Beforehand.h"
#include "ShellWindow.h"
#include "api/VelmoraApi.h"
#include "app/Routes.h"
#include "e2e/Phone.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"
#include "support/RunTask.h"

// What lies under the user's pointer in the client's window, as the conversation grows beside it: a
// press lands on what the user aimed at, never on what slid under the pointer as it was made.

using namespace velmora;

namespace {

// Every press the window's items are given.
class PressesTaken : public QObject {
public:
    PressesTaken() { QCoreApplication::instance()->installEventFilter(this); }
    ~PressesTaken() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count() const { return count_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && qobject_cast<QQuickItem*>(watched))
            ++count_;
        return false;
    }

private:
    int count_ = 0;
};

std::string placeText(const QRectF& r) {
    return QStringLiteral("(%1, %2 %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Drawn at the same place, to the pixel.
bool samePlace(const QRectF& a, const QRectF& b) {
    return !a.isNull() && (a.topLeft() - b.topLeft()).manhattanLength() < 0.5 &&
           (a.bottomRight() - b.bottomRight()).manhattanLength() < 0.5;
}

// The driver's request, given to the helper, on the window's requester's view.
class PointerThroughTheWindow : public ::testing::Test {
protected:
    void SetUp() override {
        test::signedInEarlier(phone, QStringLiteral("driver"));
        helper.signIn(QStringLiteral("helper1"), phone.secret());
        id = test::publishedRequest(phone.api(), test::kBreakdown, test::runTask(phone.api().me()).vehicle->id,
                                    QStringLiteral("Сел аккумулятор, машина не заводится"));
        test::chosen(helper.api(), phone.api(), id);
        ASSERT_TRUE(phone.open());
        ASSERT_TRUE(phone.reached(app::route::MAP));
        phone.nav().openRequest(id);
        ASSERT_TRUE(phone.reached(app::route::REQUEST));
        ASSERT_TRUE(phone.shown(QStringLiteral("talkInput")));
    }

    // Where the item is drawn in the window now, once in view and drawn so.
    QRectF drawnAt(const QString& name, bool scroll = false) const {
        QQuickItem* item = phone.item(name);
        if (!item)
            return {};
        if (scroll)
            test::scrollIntoView(item);
        test::nextFrame(phone.window());
        return item->mapRectToScene(item->boundingRect());
    }

    void helperWrites(const QString& text) {
        test::runTask(helper.api().sendRequestMessage(id, model::SendMessageDto{text, QStringLiteral("text")}));
    }

    test::ShellWindow phone;
    test::Phone helper{phone.baseUrl()};
    qint64 id = 0;
};

// A quick reply's bubble, and the helper's answer after it, leave the replies and the input where the
// pointer found them: the click aimed at the input after a reply lands in the input.
TEST_F(PointerThroughTheWindow, QuickRepliesAndTheInputStayWhereTheyArePressed) {
    const QString reply = QStringLiteral("talkQuick2");
    const QRectF replyAt = drawnAt(reply, true);
    const QRectF inputAt = drawnAt(QStringLiteral("talkInput"));
    const QString sent = phone.item(reply)->property("text").toString();

    // Pressed where the user sees it, the pointer left there.
    ASSERT_TRUE(test::pressTakenAt(phone.window(), replyAt.center().toPoint()));
    QTest::mouseClick(phone.window(), Qt::LeftButton, {}, replyAt.center().toPoint());
    ASSERT_TRUE(phone.says(QStringLiteral("talkBubble0"), sent));
    EXPECT_TRUE(samePlace(drawnAt(reply), replyAt))
        << "the reply moved under the pointer: " << placeText(replyAt) << " to " << placeText(drawnAt(reply));
    helperWrites(QStringLiteral("Подъезжаю"));
    ASSERT_TRUE(phone.says(QStringLiteral("talkBubble1"), QStringLiteral("Подъезжаю")));
    EXPECT_TRUE(samePlace(drawnAt(reply), replyAt))
        << "the reply moved under the pointer: " << placeText(replyAt) << " to " << placeText(drawnAt(reply));
    EXPECT_TRUE(samePlace(drawnAt(QStringLiteral("talkInput")), inputAt))
        << "the input moved: " << placeText(inputAt) << " to " << placeText(drawnAt(QStringLiteral("talkInput")));

    QTest::mouseMove(phone.window(), inputAt.center().toPoint());
    ASSERT_TRUE(test::pressTakenAt(phone.window(), inputAt.center().toPoint()));
    QTest::mouseClick(phone.window(), Qt::LeftButton, {}, inputAt.center().toPoint());
    QQuickItem* editor = phone.item(QStringLiteral("talkInputInput"));
    ASSERT_TRUE(editor);
    EXPECT_TRUE(test::runUntil([&] { return editor->hasActiveFocus(); })) << "the click went to the input";
    test::runQueued();
    EXPECT_FALSE(phone.visible(QStringLiteral("talkBubble2"))) << "a second reply went out";
    phone.screenshot(QStringLiteral("pointer-quick-replies"));
}

// A press that comes as what lay under the still pointer slides away is not taken; once the user
// has seen the change, it is.
TEST_F(PointerThroughTheWindow, APressRightAfterTheLayoutMovedUnderThePointerIsNotTaken) {
    QObject* guard = phone.window()->findChild<QObject*>(QStringLiteral("pressGuard"));
    ASSERT_TRUE(guard);
    // The moment lasts as long as the test may take to press, so a slow machine presses within it.
    guard->setProperty("settleMs", int(test::kPatienceMs));
    const QRectF cancelAt = drawnAt(QStringLiteral("myCancel"), true);
    const QPoint spot = cancelAt.center().toPoint();
    QTest::mouseMove(phone.window(), spot);
    ASSERT_TRUE(test::nextFrame(phone.window()));

    helperWrites(QStringLiteral("Буду через 5 минут"));
    ASSERT_TRUE(phone.says(QStringLiteral("talkBubble0"), QStringLiteral("Буду через 5 минут")));
    ASSERT_FALSE(samePlace(drawnAt(QStringLiteral("myCancel")), cancelAt)) << "nothing moved under the pointer";

    PressesTaken presses;
    QTest::mouseClick(phone.window(), Qt::LeftButton, {}, spot);
    test::runQueued();
    EXPECT_EQ(presses.count(), 0) << "a press on what slid under the pointer was taken";

    guard->setProperty("settleMs", 0);
    QTest::mouseClick(phone.window(), Qt::LeftButton, {}, spot);
    test::runQueued();
    EXPECT_GT(presses.count(), 0) << "a press after the moment was dropped";
}

// The mouse's back button over the request's map goes back, as it does over the rest of the window.
TEST_F(PointerThroughTheWindow, TheMouseBackButtonOverTheMapGoesBack) {
    ASSERT_TRUE(phone.shown(QStringLiteral("requestMap")));
    const QRectF mapAt = drawnAt(QStringLiteral("requestMap"), true);
    QTest::mouseClick(phone.window(), Qt::BackButton, {}, mapAt.center().toPoint());
    EXPECT_TRUE(phone.reached(app::route::MAP));
}

}  // namespace
