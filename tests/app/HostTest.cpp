// The shell's host of the back stack in a window, with every screen of the route table replaced
// by a probe that shows what the host gave it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QJSValue>
#include <QOpenGLContext>
#include <QPointer>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

#include "app/AppShell.h"
#include "app/Routes.h"
#include "app/SharedGlContext.h"
#include "support/EventLoop.h"
#include "support/QtPrinters.h"
#include "support/QuickWindow.h"
#include "support/ScreenHarness.h"
#include "ui/QmlSetup.h"

// Refers to the statically linked QML plugin so that the linker keeps it. It stays outside the
// namespaces because the symbol it declares is defined at global scope.
Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace velmora::app {
namespace {

// Global because a Qt message handler is a plain function with no place for a context; SetUp
// empties it so that one test's messages do not fail the next.
QStringList g_messages;

void recordMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Warnings and worse are kept, so a QML binding error fails the test in TearDown. This handler
    // replaces Qt's own output, so debug and info messages are dropped.
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_messages.append(message);
}

// Every screen file of the route table ("screens/<feature>/<Name>Screen.qml") is the probe.
class ScreensAsProbe : public QQmlAbstractUrlInterceptor {
public:
    // The engine passes the URLs it loads through here. Only a QML file whose full address equals
    // a row of the route table is swapped, so the shell's own components still load as they are.
    QUrl intercept(const QUrl& url, DataType type) override {
        for (const RouteRow& row : routeTable()) {
            if (type == QmlFile && url == QUrl(QStringLiteral("qrc:/qt/qml/Velmora/") + row.screen))
                return QUrl::fromLocalFile(QStringLiteral(VELMORA_HOST_TEST_DIR "/host/ProbeScreen.qml"));
        }
        return url;
    }
};

// The shell is a required property, so creation fails unless SetUp supplies it. At 412 wide the
// window is narrower than the 480 column limit tested below.
constexpr auto kWindow = R"(
import QtQuick
import Velmora
import Velmora.Shell

VelmoraWindow {
    id: window
    required property AppShell shell
    width: 412
    height: 915
    visible: true
    VelmoraTheme {
        anchors.fill: parent
        NavigationShell { anchors.fill: parent; shell: window.shell }
    }
}
)";

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_messages.clear();
        // The engine and its interceptor must be ready before the component is given its text,
        // since imports and file addresses are resolved while it loads.
        ui::prepareEngine(engine);
        engine.addUrlInterceptor(&probes);
        QQmlComponent component(&engine);
        component.setData(kWindow, QUrl(QStringLiteral("qrc:/host/Window.qml")));
        // The result is null if creation fails or the root is no window; the assertion below then
        // prints the component's errors.
        window.reset(qobject_cast<QQuickWindow*>(
            component.createWithInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&shell)}})));
        ASSERT_TRUE(window) << component.errorString().toStdString();
        ASSERT_TRUE(test::showWindow(window.get()));
    }
    void TearDown() override {
        // The window goes first so that warnings raised while its items are torn down are counted
        // too.
        window.reset();
        EXPECT_TRUE(g_messages.isEmpty()) << g_messages.join(u'\n').toStdString();
    }

    // The screen the host shows now, once the covered one is gone.
    QQuickItem* shown() {
        // Objects given to deleteLater normally wait for the event loop; handling those events
        // here lets a test see at once that a covered screen is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return test::findItem(window.get(), QStringLiteral("screen"))->property("item").value<QQuickItem*>();
    }
    QString typeOf(const char* name) {
        QVariant type;
        // The probe names the type from inside JavaScript, because a value converted to QVariant
        // and compared by content would not show whether QML received text or a number.
        QMetaObject::invokeMethod(shown(), "typeOf", Q_RETURN_ARG(QVariant, type),
                                  Q_ARG(QVariant, QString::fromLatin1(name)));
        return type.toString();
    }
    void keep(const QString& state) { shown()->setProperty("kept", state); }
    QString kept() { return shown()->property("kept").toString(); }
    // The bar shows from the first tab route on; its tabs are laid out on the next frame.
    void clickTab(const char* route) {
        QQuickItem* tab = test::findItem(window.get(), QStringLiteral("tab-") + QLatin1String(route));
        ASSERT_TRUE(tab);
        // Before layout the tab has no width, and a click aimed at it would miss. A failed
        // assertion here leaves only this helper, so callers check the current route where it
        // matters.
        ASSERT_TRUE(velmora::test::runUntil([&] { return tab->isVisible() && tab->width() > 0; }));
        test::click(window.get(), tab);
    }

    test::ScreenHarness harness;
    AppShell shell{harness.repo};
    // The engine holds a bare pointer to the interceptor, so probes is declared before it and
    // outlives it.
    ScreensAsProbe probes;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(HostTest, ANewEntryOfTheSameRouteIsANewScreenWithANewModel) {
    ASSERT_TRUE(shell.nav()->navigateClearingStack(QStringLiteral("helper/1")));
    // A QPointer turns null when its object is destroyed, which lets the test check for
    // destruction without touching freed memory.
    QPointer<QQuickItem> first = shown();
    ASSERT_TRUE(first);
    QPointer<QObject> firstModel = first->property("model").value<QObject*>();
    ASSERT_TRUE(firstModel);

    ASSERT_TRUE(shell.nav()->navigate(QStringLiteral("helper/2")));
    // This call also flushes the deferred deletions, so it has to come before the checks that the
    // first screen is gone.
    QQuickItem* second = shown();
    ASSERT_TRUE(second);
    EXPECT_FALSE(first);  // the covered screen and its model are destroyed
    EXPECT_FALSE(firstModel);
    EXPECT_TRUE(second->property("model").value<QObject*>());
    EXPECT_EQ(second->property("requestId").toLongLong(), 2);
}

struct ArgumentCase {
    const char* route;
    const char* argument;
    const char* type;  // as JavaScript names it
    // Left invalid when only the type is to be checked, as for the null arguments.
    QVariant value;
};

TEST_F(HostTest, ArgumentsArriveTyped) {
    // 9007199254740993 is 2^53 + 1, which a JavaScript number would round to 9007199254740992, so
    // ids must arrive as strings. A latitude without a longitude gives null, not half a point.
    const ArgumentCase cases[] = {
        {"request/9", "requestId", "string", QStringLiteral("9")},
        {"helper/9007199254740993", "requestId", "string", QStringLiteral("9007199254740993")},
        {"helper/7?share=a%20b", "share", "string", QStringLiteral("a b")},
        {"helper/7", "share", "null", {}},
        {"create?fromChat=1", "fromChat", "boolean", true},
        {"create", "fromChat", "boolean", false},
        {"pick/home?lat=55.5&lon=37.25", "purpose", "string", QStringLiteral("home")},
        {"pick/home?lat=55.5&lon=37.25", "initial", "object",
         QVariantMap{{QStringLiteral("lat"), 55.5}, {QStringLiteral("lon"), 37.25}}},
        {"pick/home?lat=55.5", "initial", "null", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        ASSERT_TRUE(shell.nav()->navigateClearingStack(QString::fromLatin1(c.route)));
        EXPECT_EQ(typeOf(c.argument), QLatin1String(c.type)) << c.argument;
        QVariant value = shown()->property(c.argument);
        // A JavaScript object may come back wrapped in a QJSValue; it is unwrapped so that the
        // JSON comparison below sees its contents.
        if (value.canConvert<QJSValue>())
            value = value.value<QJSValue>().toVariant();
        if (c.value.isValid()) {
            EXPECT_EQ(value.toJsonValue(), c.value.toJsonValue()) << c.argument;
        }
    }
}

TEST_F(HostTest, StateSavedBeforeAPushComesBackAfterThePop) {
    ASSERT_TRUE(shell.nav()->navigateClearingStack(QStringLiteral("request/1")));
    keep(QStringLiteral("draft"));
    const QPointer<QQuickItem> covered = shown();

    ASSERT_TRUE(shell.nav()->navigate(QStringLiteral("helper/2")));
    EXPECT_EQ(kept(), u"");  // the pushed screen starts from nothing
    ASSERT_TRUE(shell.nav()->back());
    EXPECT_FALSE(covered);  // a new instance of the entry's screen, given the entry's state
    EXPECT_EQ(shown()->property("requestId").toLongLong(), 1);
    EXPECT_EQ(kept(), u"draft");

    // What a popped entry had saved goes with it.
    ASSERT_TRUE(shell.nav()->navigate(QStringLiteral("helper/2")));
    // The same route is pushed again after the pop, so an empty result shows that state belongs to
    // the stack entry and not to the route's name.
    keep(QStringLiteral("answer"));
    ASSERT_TRUE(shell.nav()->back());
    ASSERT_TRUE(shell.nav()->navigate(QStringLiteral("helper/2")));
    EXPECT_EQ(kept(), u"");
}

TEST_F(HostTest, SwitchingTabsRestoresEachTabsState) {
    ASSERT_TRUE(shell.nav()->navigateClearingStack(QStringLiteral("map")));
    keep(QStringLiteral("on the map"));
    clickTab("profile");
    ASSERT_EQ(shell.nav()->current(), u"profile");
    keep(QStringLiteral("profile"));
    ASSERT_TRUE(shell.nav()->navigate(QStringLiteral("checklists")));
    keep(QStringLiteral("checklists"));

    clickTab("map");
    ASSERT_EQ(shell.nav()->current(), u"map");
    EXPECT_EQ(kept(), u"on the map");
    clickTab("inbox");
    EXPECT_EQ(kept(), u"");  // never shown before

    clickTab("profile");
    ASSERT_EQ(shell.nav()->current(), u"checklists");  // the tab's own stack, its top shown
    EXPECT_EQ(kept(), u"checklists");
    // Going back stays within the profile tab's own stack, although the inbox and the map were
    // shown in between.
    ASSERT_TRUE(shell.nav()->back());
    EXPECT_EQ(kept(), u"profile");
}

TEST_F(HostTest, TheDesktopsBackInputsLeaveTheShownScreen) {
    const QPoint middle(206, 400);
    const QList<std::pair<const char*, std::function<void()>>> inputs{
        {"Alt+Left", [&] { QTest::keyClick(window.get(), Qt::Key_Left, Qt::AltModifier); }},
        {"the back key", [&] { QTest::keyClick(window.get(), Qt::Key_Back); }},
        {"the mouse's back button", [&] { QTest::mouseClick(window.get(), Qt::BackButton, {}, middle); }},
    };
    // Active focus and window shortcuts work only in an active window, so keys sent before this
    // could go unheard.
    ASSERT_TRUE(test::activateWindow(window.get()));
    for (const auto& [input, send] : inputs) {
        // Clearing the stack gives each input the same two entries, whatever the previous one left
        // behind.
        ASSERT_TRUE(shell.nav()->navigateClearingStack(QStringLiteral("request/1")));
        ASSERT_TRUE(shell.nav()->navigate(QStringLiteral("helper/2")));
        send();
        EXPECT_EQ(shell.nav()->current(), route::REQUEST) << input;
        EXPECT_EQ(shown()->property("requestId").toLongLong(), 1) << input;
        send();  // at the first screen there is nothing behind
        EXPECT_EQ(shell.nav()->depth(), 1) << input;
    }
}

TEST_F(HostTest, AWideWindowKeepsTheScreensInAPhonesColumnCentred) {
    ASSERT_TRUE(shell.nav()->navigateClearingStack(QStringLiteral("map")));
    window->resize(1280, 800);
    QQuickItem* column = test::findItem(window.get(), QStringLiteral("column"));
    ASSERT_TRUE(column);
    // Resizing takes effect through the event loop, so both widths are awaited before anything is
    // measured.
    ASSERT_TRUE(velmora::test::runUntil([&] { return window->width() == 1280 && column->width() == 480; }));
    // The screen's own coordinates are relative to its parents; mapped to the scene, its centre
    // must lie at 640, half of 1280.
    const QRectF shownAt = shown()->mapRectToScene(QRectF(0, 0, shown()->width(), shown()->height()));
    EXPECT_LE(shownAt.width(), 480);
    EXPECT_GE(shownAt.width(), 412) << "still as wide as a phone";
    EXPECT_EQ(shownAt.center().x(), 640);

    window->resize(412, 800);
    ASSERT_TRUE(velmora::test::runUntil([&] { return column->width() == 412; }));
}

// The context is made on a thread that ends before the client does: it and its group must belong to
// the main thread by then, or they are never deleted.
TEST(SharedGlContextTest, WindowsShareAContextOfTheMainThread) {
    {
        // The inner block ends the object's life before the last check, which expects the global
        // share context to be cleared with it.
        SharedGlContext shared;
        shared.install();
        QOpenGLContext* context = QOpenGLContext::globalShareContext();
        ASSERT_TRUE(context);
        EXPECT_EQ(context->thread(), QCoreApplication::instance()->thread());
        EXPECT_EQ(context->shareGroup()->thread(), QCoreApplication::instance()->thread());
    }
    EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr);
}

}  // namespace
}  // namespace velmora::app

// The application object comes first because windows and the context test need it. The handler is
// set before any test runs, so messages from the first window on are recorded.
int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    velmora::ui::applyStyle();
    qInstallMessageHandler(velmora::app::recordMessage);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
