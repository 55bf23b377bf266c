#include "support/ScreenHarness.h"
#include "ui/components/BridgeHandler.h"
#include "ui/components/MapController.h"
#include "ui/components/MapHolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonObject>
#include <QSignalSpy>

#include <memory>

using namespace velmora::ui::components;
using velmora::model::LatLon;
using velmora::model::MapRequest;

// Stands in for the web view: records what the holder loads and runs.
class FakeWebView : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void loadHtml(const QString& html, const QUrl& baseUrl) {
        loaded.append(html);
        base = baseUrl;
    }
    Q_INVOKABLE void runJavaScript(const QString& script) { scripts.append(script); }

    QStringList loaded;
    QUrl base;
    QStringList scripts;
};

namespace {

MapState stateWithRequest(qint64 id) {
    MapState state;
    MapRequest request;
    request.id = id;
    request.lat = 55.7;
    request.lon = 37.6;
    state.requests = {request};
    return state;
}

QString stateCall(const MapState& state) { return "vlm.state(" + stateDocument(state) + ")"; }

class MapHolderTest : public testing::Test {
protected:
    MapHolderTest() {
        holder->setProperty("centerLat", 55.7522);
        holder->setProperty("centerLon", 37.6156);
        holder->setProperty("zoom", 14.0);
        holder->classBegin();
        holder->componentComplete();
        holder->attach(&web);
    }

    void post(const QString& message) { bridge()->post(QJsonValue(message)); }
    BridgeHandler* bridge() { return qobject_cast<BridgeHandler*>(holder->bridge()); }

    velmora::test::ScreenHarness harness;  // the session whose service the page is given
    FakeWebView web;
    std::unique_ptr<MapHolder> holder = std::make_unique<MapHolder>();
};

TEST_F(MapHolderTest, LoadsTheAssembledPageOnceWithTheServiceAsBase) {
    ASSERT_EQ(web.loaded.size(), 1);
    EXPECT_EQ(web.loaded.front(), holder->page());
    EXPECT_TRUE(holder->page().contains("{\"lat\":55.7522,\"lon\":37.6156,\"zoom\":14.0}"));
    EXPECT_EQ(web.base, QUrl(harness.service.baseUrl()));
}

TEST_F(MapHolderTest, SendsOnlyTheNewestStateWhenThePageIsReady) {
    holder->setMapState(stateWithRequest(1));
    holder->setMapState(stateWithRequest(2));
    holder->setMapState(stateWithRequest(3));
    EXPECT_TRUE(web.scripts.isEmpty());
    post(R"({"t":"ready"})");
    EXPECT_EQ(web.scripts, QStringList{stateCall(stateWithRequest(3))});
}

TEST_F(MapHolderTest, SendsAStateOnlyWhenItsTextChanged) {
    post(R"({"t":"ready"})");
    EXPECT_TRUE(web.scripts.isEmpty());
    MapState state = stateWithRequest(1);
    holder->setMapState(state);
    holder->setMapState(state);
    state.focusKey = 1;
    holder->setMapState(state);
    EXPECT_EQ(web.scripts, (QStringList{stateCall(stateWithRequest(1)), stateCall(state)}));
}

TEST_F(MapHolderTest, SendsTheLatestStateAgainOnEveryReady) {
    holder->setMapState(stateWithRequest(1));
    post(R"({"t":"ready"})");
    post(R"({"t":"ready"})");
    EXPECT_EQ(web.scripts, QStringList(2, stateCall(stateWithRequest(1))));
}

TEST_F(MapHolderTest, CameraMovesBeforeReadyAreLost) {
    MapController controller;
    holder->setController(&controller);
    controller.zoomBy(1);
    controller.moveTo(LatLon{1, 2});
    post(R"({"t":"ready"})");
    EXPECT_TRUE(web.scripts.isEmpty());
    controller.zoomBy(-0.5);
    controller.moveTo(LatLon{55.7522, 0.0005});
    EXPECT_EQ(web.scripts, (QStringList{"vlm.zoomBy(-0.5)", "vlm.moveTo(55.7522, 5.0E-4)"}));
}

TEST_F(MapHolderTest, ControllerDoesNothingOnceTheMapIsGone) {
    MapController controller;
    holder->setController(&controller);
    post(R"({"t":"ready"})");
    holder.reset();
    controller.zoomBy(1);
    controller.moveTo(1, 2);
    EXPECT_TRUE(web.scripts.isEmpty());
}

TEST_F(MapHolderTest, NothingIsSentAfterTheWebViewIsGone) {
    auto gone = std::make_unique<FakeWebView>();
    holder->attach(gone.get());
    post(R"({"t":"ready"})");
    gone.reset();
    MapController controller;
    holder->setController(&controller);
    holder->setMapState(stateWithRequest(1));
    controller.zoomBy(1);
    EXPECT_TRUE(web.scripts.isEmpty());
}

TEST_F(MapHolderTest, ReportsTapsAndRestingCentres) {
    QSignalSpy clicks(holder.get(), &MapHolder::requestClicked);
    QSignalSpy idles(holder.get(), &MapHolder::cameraIdle);
    post(R"({"t":"click","id":42})");
    post(R"({"t":"idle","lat":55.75,"lon":37.62})");
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.front().front().toString(), "42");
    ASSERT_EQ(idles.size(), 1);
    EXPECT_EQ(idles.front(), (QVariantList{55.75, 37.62}));
}

TEST_F(MapHolderTest, MalformedMessagesChangeNothing) {
    QSignalSpy clicks(holder.get(), &MapHolder::requestClicked);
    QSignalSpy idles(holder.get(), &MapHolder::cameraIdle);
    holder->setMapState(stateWithRequest(1));
    bridge()->post(QJsonValue(QJsonObject{{"t", "ready"}}));
    bridge()->post(QJsonValue(42));
    for (const char* text : {"{\"t\":\"Ready\"}", "{\"t\":\"click\",\"id\":1.5}", "{\"t\":\"idle\",\"lat\":1}", "{"})
        post(text);
    EXPECT_TRUE(web.scripts.isEmpty());
    EXPECT_TRUE(clicks.isEmpty());
    EXPECT_TRUE(idles.isEmpty());
}

TEST_F(MapHolderTest, AFailingReactionIsDropped) {
    QObject::connect(holder.get(), &MapHolder::requestClicked, [] { throw std::runtime_error("screen failed"); });
    EXPECT_NO_THROW(post(R"({"t":"click","id":1})"));
    holder->setMapState(stateWithRequest(1));
    post(R"({"t":"ready"})");
    EXPECT_EQ(web.scripts.size(), 1);
}

TEST_F(MapHolderTest, PageFollowsTheSchemeFromItsFirstLoadOn) {
    EXPECT_TRUE(holder->page().contains("\"scheme\":\"light\""));
    // Changed before the page could take calls: sent when it is ready.
    holder->setDark(true);
    EXPECT_TRUE(web.scripts.isEmpty());
    post(R"({"t":"ready"})");
    EXPECT_EQ(web.scripts, QStringList{"vlm.scheme(\"dark\")"});
    holder->setDark(true);
    holder->setDark(false);
    EXPECT_EQ(web.scripts.size(), 2);
    EXPECT_EQ(web.scripts.back(), "vlm.scheme(\"light\")");
    // A reloaded page starts light again, which is what the app shows now: nothing to send.
    post(R"({"t":"ready"})");
    EXPECT_EQ(web.scripts.size(), 2);
    holder->setDark(true);
    post(R"({"t":"ready"})");
    EXPECT_EQ(web.scripts.mid(2), (QStringList{"vlm.scheme(\"dark\")", "vlm.scheme(\"dark\")"}));
}

TEST(MapHolderScheme, APageAssembledDarkSendsNothingForIt) {
    FakeWebView web;
    MapHolder holder;
    holder.setDark(true);
    holder.classBegin();
    holder.componentComplete();
    holder.attach(&web);
    EXPECT_TRUE(holder.page().contains("\"scheme\":\"dark\""));
    qobject_cast<BridgeHandler*>(holder.bridge())->post(QJsonValue(QStringLiteral(R"({"t":"ready"})")));
    EXPECT_TRUE(web.scripts.isEmpty());
}

TEST_F(MapHolderTest, LetsOnlyTheFirstLoadThrough) {
    EXPECT_TRUE(holder->admitNavigation());
    EXPECT_FALSE(holder->admitNavigation());
    EXPECT_FALSE(holder->admitNavigation());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "MapHolderTest.moc"
