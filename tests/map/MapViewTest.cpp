// MapView in a real web view: the page is loaded, says it is ready, receives the state and reports a
// tap on a request marker; navigations after the first load are refused; a later screen's map is the
// same page, showing only that screen's markers.
#include "support/EventLoop.h"
#include "support/HeldDisplay.h"
#include "ui/QmlSetup.h"
#include "ui/components/MapHolder.h"
#include "ui/components/MapState.h"
#include "ui/theme/Contrast.h"

#include <gtest/gtest.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QtPlugin>

#include <memory>

#include <signal.h>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora::ui::components;

namespace {

constexpr double kLat = 55.7522;
constexpr double kLon = 37.6156;

// The page is asked again every try, until the tests' one limit has passed.
constexpr int kTryMs = 300;
constexpr int kTries = velmora::test::kPatienceMs / kTryMs;

const char* const kScene = R"(
import QtQuick
import Velmora

Window {
    width: 400
    height: 400
    visible: true
    // What a screen is handed for a tap on a request.
    property string clicked
    MapView {
        objectName: "map"
        onRequestClicked: id => clicked = id
        anchors.fill: parent
        centerLat: 55.7522
        centerLon: 37.6156
        zoom: 14
    }
}
)";

// Two screens with a map, one shown at a time as the app's host shows them.
const char* const kTwoScreens = R"(
import QtQuick
import Velmora

Window {
    width: 400
    height: 400
    visible: true
    property string clicked
    property int shown: 0
    Component {
        id: home
        MapView {
            objectName: "home"
            onRequestClicked: id => clicked = "home " + id
            centerLat: 55.7522
            centerLon: 37.6156
            zoom: 14
        }
    }
    Component {
        id: request
        MapView {
            objectName: "request"
            onRequestClicked: id => clicked = "request " + id
            centerLat: 59.9386
            centerLon: 30.3141
            zoom: 15
        }
    }
    Loader {
        anchors.fill: parent
        sourceComponent: shown === 0 ? home : request
    }
}
)";

MapState requestAt(qint64 id, double lat, double lon) {
    MapState state;
    velmora::model::MapRequest request;
    request.id = id;
    request.lat = lat;
    request.lon = lon;
    state.requests = {request};
    return state;
}

// Drawn, at full opacity, inside the window, and its text at least 4.5 : 1 on its pill.
bool readableInView(const QQuickItem& text) {
    qreal opacity = 1;
    for (const QQuickItem* item = &text; item; item = item->parentItem())
        opacity *= item->opacity();
    const QRectF where = text.mapRectToScene(text.boundingRect());
    const QRectF window(QPointF(0, 0), text.window()->size());
    const auto color = [](const QObject* item) { return item->property("color").value<QColor>(); };
    const double contrast = velmora::ui::theme::contrastRatio(color(&text), color(text.parentItem()));
    EXPECT_EQ(opacity, 1);
    EXPECT_TRUE(window.contains(where)) << where.x() << ", " << where.y();
    EXPECT_GE(contrast, velmora::ui::theme::kTextContrast);
    return opacity == 1 && window.contains(where) && contrast >= velmora::ui::theme::kTextContrast;
}

// Serves, to any request, a page that reports a tap with the id 666 as soon as it is shown, in the
// test's one showing (the first lend of the surface).
class ElsewhereServer {
public:
    ElsewhereServer() {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    socket->write(
                        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n"
                        "<script>bridge.post(JSON.stringify({t: 'click', id: 666, seq: 1}))</script>");
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/elsewhere").arg(server.serverPort()); }

private:
    QTcpServer server;
};

class MapViewTest : public testing::Test {
protected:
    void SetUp() override { open(kScene, "map"); }

    void open(const char* scene, const char* name) {
        velmora::ui::prepareEngine(engine);
        QQmlComponent component(&engine);
        component.setData(scene, QUrl(QStringLiteral("qrc:/MapViewTest.qml")));
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        ASSERT_TRUE(window) << component.errorString().toStdString();
        find(name);
    }

    void find(const char* name) {
        map = window->findChild<QObject*>(QString::fromLatin1(name));
        ASSERT_TRUE(map);
        holder = map->findChild<MapHolder*>();
        ASSERT_TRUE(holder);
    }

    bool drawn() const {
        QSignalSpy changes(holder, &MapHolder::drawnChanged);
        for (int attempt = 0; attempt < kTries && !holder->drawn(); ++attempt)
            changes.wait(kTryMs);
        return holder->drawn();
    }

    // Taps the middle of the view until the page reports a tap on a request, so the test does not
    // depend on how long the page takes to load and draw.
    QList<QVariant> tapUntilClicked(QSignalSpy& clicks) {
        for (int attempt = 0; attempt < kTries && clicks.isEmpty(); ++attempt) {
            QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(200, 200));
            clicks.wait(kTryMs);
        }
        return clicks.isEmpty() ? QList<QVariant>() : clicks.takeFirst();
    }

    // The shown one of the items of that name: a web view being replaced is hidden until it is gone.
    QQuickItem* shownItem(const char* name) const {
        for (QQuickItem* item : window->findChildren<QQuickItem*>(QString::fromLatin1(name)))
            if (item->isVisible())
                return item;
        return nullptr;
    }

    qint64 rendererPid() const {
        const QQuickItem* web = shownItem("mapWebView");
        return web ? web->property("renderProcessPid").toLongLong() : 0;
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QObject* map = nullptr;
    MapHolder* holder = nullptr;
};

TEST_F(MapViewTest, PageGetsTheStateAfterReadyAndReportsTapsWithTheExactId) {
    MapState state;
    velmora::model::MapRequest request;
    request.id = 9007199254740993;  // 2^53 + 1, which a script number reads as 2^53
    request.lat = kLat;
    request.lon = kLon;
    state.requests = {request};
    map->setProperty("mapState", QVariant::fromValue(state));

    QSignalSpy clicks(holder, &MapHolder::requestClicked);
    const auto click = tapUntilClicked(clicks);
    ASSERT_FALSE(click.isEmpty()) << "no tap reached the page";
    EXPECT_EQ(click.front().toString(), "9007199254740993");
    EXPECT_EQ(window->property("clicked").toString(), "9007199254740993");
}

// The page first arranges to report a tap with the id 8 a little later, then tries to go elsewhere.
// Were it let go, the other page would report 666 and the timer of the map page would be gone.
TEST_F(MapViewTest, RefusesNavigationAwayFromThePage) {
    map->setProperty("mapState", QVariant::fromValue(MapState{}));
    QSignalSpy clicks(holder, &MapHolder::requestClicked);
    QObject* web = window->findChild<QObject*>(QStringLiteral("mapWebView"));
    ASSERT_TRUE(web);
    // Scripts are dropped until the page is ready, so this repeats until one got through.
    for (int attempt = 0; attempt < kTries && clicks.isEmpty(); ++attempt) {
        holder->eval(QStringLiteral("bridge.post(JSON.stringify({t: 'click', id: 1, seq: 1}))"));
        clicks.wait(kTryMs);
    }
    ASSERT_FALSE(clicks.isEmpty()) << "the page never got ready";
    clicks.clear();

    ElsewhereServer elsewhere;
    QSignalSpy navigations(web, SIGNAL(navigationRequested(QWebEngineNavigationRequest*)));
    holder->eval(QStringLiteral("setTimeout(() => bridge.post(JSON.stringify({t: 'click', id: 8, seq: 1})), 1500);"
                                "location.href = '%1';")
                     .arg(elsewhere.url()));
    ASSERT_TRUE(navigations.wait(velmora::test::kPatienceMs));

    // Readiness probes still on their way are not the answer.
    const auto answer = [&] {
        for (const auto& click : clicks)
            if (click.front().toLongLong() != 1)
                return click.front().toLongLong();
        return qint64(0);
    };
    while (answer() == 0)
        ASSERT_TRUE(clicks.wait(velmora::test::kPatienceMs));
    EXPECT_EQ(answer(), 8);
}

// The renderer is killed as the system would kill it (out of memory): each time, the page loads again
// with its bridge, says it is ready and draws the screen's markers again; meanwhile the user reads,
// over the map, that it is starting again.
TEST_F(MapViewTest, ThePageComesBackWithItsBridgeAfterEveryDeathOfItsRenderer) {
    map->setProperty("mapState", QVariant::fromValue(requestAt(5, kLat, kLon)));
    ASSERT_TRUE(drawn()) << "the map was never drawn";
    for (int death = 1; death <= 3; ++death) {
        SCOPED_TRACE(death);
        const qint64 pid = rendererPid();
        ASSERT_GT(pid, 0);
        ASSERT_EQ(::kill(pid_t(pid), SIGKILL), 0);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !holder->drawn() && shownItem("mapNotice"); }, velmora::test::kPatienceMs))
            << "the user was never told";
        EXPECT_TRUE(readableInView(*shownItem("mapNotice")));
        ASSERT_TRUE(drawn()) << "the map never came back";
        EXPECT_FALSE(shownItem("mapNotice"));
        EXPECT_NE(rendererPid(), pid);
    }
    // Killed again while it loads again, before it could say it is ready.
    const qint64 dying = rendererPid();
    ASSERT_EQ(::kill(pid_t(dying), SIGKILL), 0);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return rendererPid() > 0 && rendererPid() != dying; }, velmora::test::kPatienceMs));
    ASSERT_EQ(::kill(pid_t(rendererPid()), SIGKILL), 0);
    ASSERT_TRUE(drawn()) << "the map never came back";

    QSignalSpy clicks(holder, &MapHolder::requestClicked);
    const auto click = tapUntilClicked(clicks);
    ASSERT_FALSE(click.isEmpty()) << "no tap reached the page";
    EXPECT_EQ(click.front().toString(), "5");
}

class TwoMapScreens : public MapViewTest {
protected:
    void SetUp() override { open(kTwoScreens, "home"); }
};

TEST_F(TwoMapScreens, TheNextScreenShowsOnlyItsOwnMarkersOnTheSamePage) {
    map->setProperty("mapState", QVariant::fromValue(requestAt(1, 55.7522, 37.6156)));
    ASSERT_TRUE(drawn()) << "the home map was never drawn";
    QObject* web = window->findChild<QObject*>(QStringLiteral("mapWebView"));
    ASSERT_TRUE(web);

    window->setProperty("shown", 1);
    find("request");
    // Its marker lies where the home map's was on the screen: a tap there tells whose it is.
    map->setProperty("mapState", QVariant::fromValue(requestAt(9007199254740995, 59.9386, 30.3141)));
    ASSERT_TRUE(drawn()) << "the request's map was never drawn";
    EXPECT_EQ(window->findChild<QObject*>(QStringLiteral("mapWebView")), web);
    QSignalSpy clicks(holder, &MapHolder::requestClicked);
    const auto click = tapUntilClicked(clicks);
    ASSERT_FALSE(click.isEmpty()) << "no tap reached the page";
    EXPECT_EQ(window->property("clicked").toString(), "request 9007199254740995");
}

}  // namespace

int main(int argc, char** argv) {
    // The web view draws the map with OpenGL, which the offscreen platform the tests default to lacks.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The application gives up at once on a display resetting as an earlier test's last window left;
    // held from here, the display cannot reset before it connects.
    const velmora::test::HeldDisplay display;
    velmora::ui::prepareGraphicsForMaps();
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
