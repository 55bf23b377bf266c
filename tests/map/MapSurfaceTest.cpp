/*
 * Drives the map surface against a fake web view, so both sides of the conversation with the page
 * are plain data: the tests hand page messages to the bridge as JSON text and compare the scripts
 * the surface runs in return. A MapHolder is one screen's map, and showing it on the shared
 * surface gives that showing a number, `seq`, which the page repeats in its messages. The fixture
 * has already shown the home map as showing 1 and loaded the page once, but the page counts as not
 * ready until a test posts `ready`. Tests that need another starting order build their own surface
 * instead.
 */
#include "support/EventLoop.h"
#include "support/ScreenHarness.h"
#include "ui/components/BridgeHandler.h"
#include "ui/components/MapController.h"
#include "ui/components/MapHolder.h"
#include "ui/components/MapScheme.h"
#include "ui/components/MapSurface.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonObject>
#include <QSignalSpy>

#include <memory>

using namespace velmora::ui::components;
using velmora::model::LatLon;
using velmora::model::MapRequest;

// Stands in for the web view: records what the surface loads and runs.
class FakeWebView : public QObject {
    Q_OBJECT
    Q_PROPERTY(QUrl url READ url WRITE load)

public:
    // The empty case comes first because back() must not be called on an empty list.
    QUrl url() const { return loaded.isEmpty() ? QUrl() : loaded.back(); }
    void load(const QUrl& url) { loaded.append(url); }
    // The surface can know this class only as a QObject, so the script call has to be invokable by
    // name, just as the address is a property.
    Q_INVOKABLE void runJavaScript(const QString& script) { scripts.append(script); }

    // Addresses are kept in order and not overwritten, so the size is the number of page loads so
    // far.
    QList<QUrl> loaded;
    QStringList scripts;
};

namespace {

// Two states from here differ in the id alone, so the id in a script tells which state was sent.
MapState stateWithRequest(qint64 id) {
    MapState state;
    MapRequest request;
    request.id = id;
    request.lat = 55.7;
    request.lon = 37.6;
    state.requests = {request};
    return state;
}

// The page the web engine is served for the address it was told to load.
QString servedPage(const QUrl& url) {
    // An unknown address or a body that will not open yields an empty string, so a test that looks
    // for text in the page fails there instead of crashing.
    auto file = map_scheme::file(url);
    if (!file || !file->body->open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file->body->readAll());
}

// The home map's view, as the first screen of the fixture opens it.
const QString kHomeView = R"({"lat":55.7522,"lon":37.6156,"zoom":14.0,"inset":0.0,"seq":%1,"fit":false})";

// Builds the exact call expected when a page is handed a whole screen. The showing number fills %1
// in the view before the state is appended, so nothing in the state can be taken for a
// placeholder. Without a state, the document of an empty one is expected.
QString showCall(const QString& view, qint64 showing, const MapState& state = {}) {
    return "vlm.show(" + view.arg(showing) + ", " + stateDocument(state) + ")";
}

// Does by hand what a QML engine does for a declared map. The view is set before
// componentComplete(), so the holder is complete with the place it opens at.
void openAt(MapHolder& holder, double lat, double lon, double zoom, int inset = 0) {
    holder.setProperty("centerLat", lat);
    holder.setProperty("centerLon", lon);
    holder.setProperty("zoom", zoom);
    holder.setProperty("bottomInset", inset);
    holder.classBegin();
    holder.componentComplete();
}

class MapSurfaceTest : public testing::Test {
protected:
    // The order counts: the holder has its view and the surface its web view before showOn(),
    // which therefore loads the page at once with 55.7522, 37.6156 and zoom 14.
    MapSurfaceTest() {
        openAt(*holder, 55.7522, 37.6156, 14);
        surface.attach(&web);
        holder->showOn(&surface);
    }

    // The page sends its messages as JSON text, so the text goes in as a string value and not as a
    // parsed object.
    void post(const QString& message) { bridge()->post(QJsonValue(message)); }
    BridgeHandler* bridge() { return qobject_cast<BridgeHandler*>(surface.bridge()); }

    // A second screen with a map, shown after the first, its page long ready.
    std::unique_ptr<MapHolder> showPicker() {
        auto picker = std::make_unique<MapHolder>();
        openAt(*picker, 59.9386, 30.3141, 16, 140);
        // The state is set before the picker takes the surface, so it travels inside the one show
        // call. The home holder is not told to leave first; the picker simply takes over.
        picker->setMapState(stateWithRequest(2));
        picker->showOn(&surface);
        return picker;
    }

    // Members are destroyed in reverse order: the holder goes while the surface still exists, the
    // surface while the web view does, and the session last.
    velmora::test::ScreenHarness harness;  // an installed session, as a window has
    FakeWebView web;
    MapSurface surface;
    std::unique_ptr<MapHolder> holder = std::make_unique<MapHolder>();
};

TEST_F(MapSurfaceTest, LoadsThePageOnceByItsAddress) {
    ASSERT_EQ(web.loaded.size(), 1);
    EXPECT_EQ(web.loaded.front().scheme(), map_scheme::kName);
    // The view written into the page has no inset and no showing number; those come later with
    // vlm.show.
    EXPECT_TRUE(servedPage(web.loaded.front()).contains("{\"lat\":55.7522,\"lon\":37.6156,\"zoom\":14.0}"));
    post(R"({"t":"ready"})");
    const auto picker = showPicker();
    EXPECT_EQ(web.loaded.size(), 1);
}

TEST_F(MapSurfaceTest, SendsOnlyTheNewestStateWhenThePageIsReady) {
    holder->setMapState(stateWithRequest(1));
    holder->setMapState(stateWithRequest(2));
    holder->setMapState(stateWithRequest(3));
    // Before `ready` the three states only replace one another, so a single call carrying id 3 is
    // left to send.
    EXPECT_TRUE(web.scripts.isEmpty());
    post(R"({"t":"ready"})");
    EXPECT_EQ(web.scripts, QStringList{showCall(kHomeView, 1, stateWithRequest(3))});
}

// Only what changed is written and sent: a long way or a crowd of markers that stayed as it was
// costs nothing when the request around it changes.
TEST_F(MapSurfaceTest, SendsOnlyTheMembersThatChanged) {
    // Five states are set, but two repeat the one before and send nothing. With the show call on
    // `ready` that makes four scripts. The last one carries `me` and `track` together, as both
    // changed in one step; scripts are compared as text, so the order of members counts too.
    post(R"({"t":"ready"})");
    MapState state = stateWithRequest(1);
    holder->setMapState(state);
    holder->setMapState(state);
    state.focusKey = 1;
    holder->setMapState(state);
    state.track = {LatLon{55.1, 37.1}, LatLon{55.2, 37.2}};
    state.me = LatLon{55.3, 37.3};
    holder->setMapState(state);
    holder->setMapState(state);
    EXPECT_EQ(web.scripts,
              (QStringList{showCall(kHomeView, 1), R"(vlm.state({"requests":[{"id":"1","lat":55.7,"lon":37.6}]}))",
                           R"(vlm.state({"focusKey":1}))",
                           R"(vlm.state({"me":{"lat":55.3,"lon":37.3},)"
                           R"("track":[{"lat":55.1,"lon":37.1},{"lat":55.2,"lon":37.2}]}))"}));
}

// A straight way with a point every 0.0001 degrees of latitude: northward(3) is 55, 55.0001 and
// 55.0002, all at longitude 37.
QList<LatLon> northward(int points) {
    QList<LatLon> track;
    for (int i = 0; i < points; ++i)
        track.append(LatLon{55 + i * 1e-4, 37});
    return track;
}

// A helper's next point is sent alone, however long the way; where the way was thinned again, the
// few points that changed. The whole way goes only when it was replaced, and to a page that loaded
// again.
TEST_F(MapSurfaceTest, ANewPointOfTheWayIsSentAlone) {
    post(R"({"t":"ready"})");
    const QList<LatLon> added{LatLon{56, 38}};
    enum class Sent { Alone, Changed, Whole };
    // Each case is a way before and after one change. A way of kTrackDrawnPoints - 2 points grows
    // to one below that constant, while 100499 points pass through drawnTrack() before and after
    // the new point. No `now` may be empty, since its last point is read below.
    const struct {
        const char* what;
        QList<LatLon> before;
        QList<LatLon> now;
        Sent sent;
    } cases[] = {
        {"a short way", northward(2), northward(2) + added, Sent::Alone},
        {"a long way", northward(kTrackDrawnPoints - 2), northward(kTrackDrawnPoints - 2) + added, Sent::Alone},
        {"thinned again", drawnTrack(northward(100499)), drawnTrack(northward(100499) + added), Sent::Changed},
        {"replaced", northward(3), QList{LatLon{56, 38}, LatLon{56.1, 38.1}}, Sent::Whole},
        {"a new way", {}, northward(2), Sent::Whole},
    };
    for (const auto& c : cases) {
        MapState before;
        before.track = c.before;
        holder->setMapState(before);
        // Whatever it took to reach the `before` state is dropped, so only the step to `now` is
        // counted.
        web.scripts.clear();
        MapState now = before;
        now.track = c.now;
        // The helper moves along with the end of the way. A way that is extended needs its own
        // vlm.extend, and the helper follows in a vlm.state; a way sent whole shares one vlm.state
        // with the helper. Hence two scripts or one.
        now.helpers = {{c.now.last().lat, c.now.last().lon, "helper"}};
        holder->setMapState(now);
        ASSERT_EQ(web.scripts.size(), c.sent == Sent::Whole ? 1 : 2) << c.what;
        switch (c.sent) {
            case Sent::Alone:
                // Nothing is removed and nothing put in between: the one new point is simply added
                // at the end.
                EXPECT_EQ(web.scripts[0],
                          R"(vlm.extend({"seq":1,"at":0,"remove":0,"between":[],"track":[{"lat":56.0,"lon":38.0}]}))")
                    << c.what;
                break;
            case Sent::Changed:
                EXPECT_TRUE(web.scripts[0].startsWith(R"(vlm.extend({"seq":1,)")) << c.what;
                // Which points a second thinning touches is not spelled out here, so only the
                // start and the size of the script are checked.
                EXPECT_LT(web.scripts[0].size(), 1000) << c.what;
                break;
            case Sent::Whole:
                EXPECT_EQ(web.scripts[0], "vlm.state(" + *stateChanges(before, now) + ")") << c.what;
                break;
        }
        if (c.sent != Sent::Whole) {
            // The helper's third value, "helper", is not part of what the page gets.
            EXPECT_EQ(web.scripts[1], R"(vlm.state({"helpers":[{"lat":56.0,"lon":38.0}]}))") << c.what;
        }
    }

    // Goes on from the last case, so this state holds a way and a helper. The reload has to bring
    // both back in one show call, still as showing 1, because no screen changed.
    MapState state = holder->mapState();
    state.track.append(LatLon{56.2, 38.2});
    holder->setMapState(state);
    web.scripts.clear();
    surface.rendererEnded();
    post(R"({"t":"ready"})");
    EXPECT_EQ(web.scripts, QStringList{showCall(kHomeView, 1, state)}) << "a page loaded again is shown the whole way";
}

TEST_F(MapSurfaceTest, ShowsTheScreenAgainOnEveryReady) {
    holder->setMapState(stateWithRequest(1));
    post(R"({"t":"ready"})");
    post(R"({"t":"ready"})");
    EXPECT_EQ(web.scripts, QStringList(2, showCall(kHomeView, 1, stateWithRequest(1))));
}

TEST_F(MapSurfaceTest, ALaterScreenGetsThePageWithItsOwnViewAndState) {
    post(R"({"t":"ready"})");
    post(R"({"t":"drawn","seq":1})");
    ASSERT_TRUE(holder->drawn());
    // With the log empty, the check below also shows that a change of screens sends no vlm.clear()
    // in between: the new show call replaces what was there.
    web.scripts.clear();

    const auto picker = showPicker();
    EXPECT_EQ(web.scripts,
              QStringList{showCall(R"({"lat":59.9386,"lon":30.3141,"zoom":16.0,"inset":140.0,"seq":%1,"fit":false})", 2,
                                   stateWithRequest(2))});
    // The page said `ready` during the first showing and was not loaded again, so the picker is
    // ready without a new message.
    EXPECT_TRUE(picker->ready());
    EXPECT_FALSE(holder->ready());
    // Until the page drew the picker's own view, the surface is not shown.
    EXPECT_FALSE(surface.drawn());
    // A late report about showing 1 must not count for the picker, or its map would be taken as
    // drawn while the page still has the home map.
    post(R"({"t":"drawn","seq":1})");
    EXPECT_FALSE(picker->drawn());
    post(R"({"t":"drawn","seq":2})");
    EXPECT_TRUE(picker->drawn());
    EXPECT_FALSE(holder->drawn());

    // The screen before no longer reaches the page, whatever it is handed.
    holder->setMapState(stateWithRequest(9));
    holder->eval("vlm.zoomBy(1)");
    EXPECT_EQ(web.scripts.size(), 1);
}

TEST_F(MapSurfaceTest, WhatThePageSaidForAnEarlierScreenNeverReachesTheNext) {
    post(R"({"t":"ready"})");
    const auto picker = showPicker();
    QSignalSpy homeClicks(holder.get(), &MapHolder::requestClicked);
    QSignalSpy pickerClicks(picker.get(), &MapHolder::requestClicked);
    QSignalSpy pickerRests(picker.get(), &MapHolder::cameraIdle);
    post(R"({"t":"click","id":7,"seq":1})");
    post(R"({"t":"idle","lat":55.75,"lon":37.62,"seq":1})");
    // A message from a past showing is dropped altogether; it is not passed back to the screen it
    // was meant for either.
    EXPECT_TRUE(homeClicks.isEmpty());
    EXPECT_TRUE(pickerClicks.isEmpty());
    EXPECT_TRUE(pickerRests.isEmpty());
    post(R"({"t":"click","id":8,"seq":2})");
    post(R"({"t":"idle","lat":59.9,"lon":30.3,"seq":2})");
    ASSERT_EQ(pickerClicks.size(), 1);
    EXPECT_EQ(pickerClicks.front().front().toString(), "8");
    EXPECT_EQ(pickerRests.size(), 1);
}

TEST_F(MapSurfaceTest, AScreenThatLeavesLeavesNothingOfItsOwnOnThePage) {
    holder->setMapState(stateWithRequest(1));
    post(R"({"t":"ready"})");
    post(R"({"t":"drawn","seq":1})");
    QSignalSpy clicks(holder.get(), &MapHolder::requestClicked);
    holder->leave();
    EXPECT_EQ(web.scripts.back(), "vlm.clear()");
    EXPECT_FALSE(surface.drawn());
    // Showing 1 is over, so its number no longer matches; a click that carries no number is
    // dropped as well.
    post(R"({"t":"click","id":1,"seq":1})");
    post(R"({"t":"click","id":1})");
    EXPECT_TRUE(clicks.isEmpty());

    // The next screen is sent all it shows, the same state included.
    holder->showOn(&surface);
    // The number goes from 1 to 3 over the leave and the new showing, so a message still numbered
    // 1 cannot be taken for this one.
    EXPECT_EQ(web.scripts.back(), showCall(kHomeView, 3, stateWithRequest(1)));
}

TEST_F(MapSurfaceTest, AScreenGoneAfterTheNextTookThePageChangesNothing) {
    post(R"({"t":"ready"})");
    const auto picker = showPicker();
    web.scripts.clear();
    // The holder no longer has the surface when it is destroyed. Were it to send vlm.clear() here,
    // it would wipe the picker's map.
    holder.reset();
    EXPECT_TRUE(web.scripts.isEmpty());
    EXPECT_TRUE(picker->ready());
}

TEST_F(MapSurfaceTest, CameraMovesBeforeReadyAreLost) {
    MapController controller;
    holder->setController(&controller);
    controller.zoomBy(1);
    controller.moveTo(LatLon{1, 2});
    post(R"({"t":"ready"})");
    EXPECT_EQ(web.scripts, QStringList{showCall(kHomeView, 1)});
    controller.zoomBy(-0.5);
    controller.moveTo(LatLon{55.7522, 0.0005});
    // The first script is the show call, skipped by mid(1). 0.0005 is written as 5.0E-4, which a
    // script reads as the same number.
    EXPECT_EQ(web.scripts.mid(1), (QStringList{"vlm.zoomBy(-0.5)", "vlm.moveTo(55.7522, 5.0E-4)"}));
}

TEST_F(MapSurfaceTest, ControllerDoesNothingOnceTheMapIsGone) {
    MapController controller;
    holder->setController(&controller);
    post(R"({"t":"ready"})");
    // The holder still has the surface, so its end clears the page. The controller outlives it and
    // must cope with having no map.
    holder.reset();
    controller.zoomBy(1);
    controller.moveTo(1, 2);
    EXPECT_EQ(web.scripts, (QStringList{showCall(kHomeView, 1), "vlm.clear()"}));
}

TEST_F(MapSurfaceTest, NothingIsSentAfterTheWebViewIsGone) {
    auto gone = std::make_unique<FakeWebView>();
    // The later view takes the place of the fixture's, so `web` staying empty shows that nothing
    // falls back to the earlier one once this one is destroyed.
    surface.attach(gone.get());
    post(R"({"t":"ready"})");
    gone.reset();
    MapController controller;
    holder->setController(&controller);
    holder->setMapState(stateWithRequest(1));
    controller.zoomBy(1);
    EXPECT_TRUE(web.scripts.isEmpty());
}

TEST_F(MapSurfaceTest, ReportsTapsAndRestingCentres) {
    QSignalSpy clicks(holder.get(), &MapHolder::requestClicked);
    QSignalSpy idles(holder.get(), &MapHolder::cameraIdle);
    // No `ready` was posted: reports are passed on as long as their number is that of the current
    // showing.
    post(R"({"t":"click","id":42,"seq":1})");
    post(R"({"t":"idle","lat":55.75,"lon":37.62,"seq":1})");
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.front().front().toString(), "42");
    ASSERT_EQ(idles.size(), 1);
    EXPECT_EQ(idles.front(), (QVariantList{55.75, 37.62}));
}

TEST_F(MapSurfaceTest, MalformedMessagesChangeNothing) {
    QSignalSpy clicks(holder.get(), &MapHolder::requestClicked);
    QSignalSpy idles(holder.get(), &MapHolder::cameraIdle);
    // With a state waiting, a message wrongly read as `ready` would show up as a script.
    holder->setMapState(stateWithRequest(1));
    // Well-formed in content, but an object where text is expected. The ones below are text with a
    // wrong capital, a fractional id, a missing longitude and a cut-off end.
    bridge()->post(QJsonValue(QJsonObject{{"t", "ready"}}));
    bridge()->post(QJsonValue(42));
    for (const char* text : {"{\"t\":\"Ready\"}", "{\"t\":\"click\",\"id\":1.5}", "{\"t\":\"idle\",\"lat\":1}", "{"})
        post(text);
    EXPECT_TRUE(web.scripts.isEmpty());
    EXPECT_TRUE(clicks.isEmpty());
    EXPECT_TRUE(idles.isEmpty());
}

TEST_F(MapSurfaceTest, AFailingReactionIsDropped) {
    // The exception must stop before it reaches post(), and the surface must go on working: the
    // state set afterwards is still sent.
    QObject::connect(holder.get(), &MapHolder::requestClicked, [] { throw std::runtime_error("screen failed"); });
    EXPECT_NO_THROW(post(R"({"t":"click","id":1,"seq":1})"));
    holder->setMapState(stateWithRequest(1));
    post(R"({"t":"ready"})");
    EXPECT_EQ(web.scripts.size(), 1);
}

TEST_F(MapSurfaceTest, PageFollowsTheSchemeFromItsFirstLoadOn) {
    EXPECT_TRUE(servedPage(web.loaded.front()).contains("\"scheme\":\"light\""));
    // Changed before the page could take calls: sent when it is ready.
    holder->setDark(true);
    EXPECT_TRUE(web.scripts.isEmpty());
    post(R"({"t":"ready"})");
    // The scheme goes ahead of the show call, so the map is not drawn in the old colours first.
    EXPECT_EQ(web.scripts, (QStringList{"vlm.scheme(\"dark\")", showCall(kHomeView, 1)}));
    web.scripts.clear();
    holder->setDark(true);
    holder->setDark(false);
    EXPECT_EQ(web.scripts, QStringList{"vlm.scheme(\"light\")"});
    // A reloaded page starts light again, which is what the app shows now: nothing to send.
    web.scripts.clear();
    post(R"({"t":"ready"})");
    EXPECT_EQ(web.scripts, QStringList{showCall(kHomeView, 1)});
    web.scripts.clear();
    holder->setDark(true);
    post(R"({"t":"ready"})");
    // The first call is the change itself, sent to a page that was ready. The second answers the
    // new `ready`, since that page starts light again, as it was assembled.
    EXPECT_EQ(web.scripts, (QStringList{"vlm.scheme(\"dark\")", "vlm.scheme(\"dark\")", showCall(kHomeView, 1)}));
}

TEST_F(MapSurfaceTest, ALaterScreenBringsItsSchemeAlong) {
    post(R"({"t":"ready"})");
    auto dark = std::make_unique<MapHolder>();
    dark->setDark(true);
    web.scripts.clear();
    dark->showOn(&surface);
    // Only the first script is checked, as this holder was given no view of its own.
    EXPECT_EQ(web.scripts.front(), "vlm.scheme(\"dark\")");
}

// The fixture cannot be used here: it has loaded a light page before a test could set the scheme.
TEST(MapSurfaceScheme, APageAssembledDarkSendsNothingForIt) {
    FakeWebView web;
    MapSurface surface;
    MapHolder holder;
    holder.setDark(true);
    openAt(holder, 0, 0, 1);
    surface.attach(&web);
    holder.showOn(&surface);
    EXPECT_TRUE(servedPage(web.loaded.front()).contains("\"scheme\":\"dark\""));
    qobject_cast<BridgeHandler*>(surface.bridge())->post(QJsonValue(QStringLiteral(R"({"t":"ready"})")));
    EXPECT_EQ(web.scripts,
              QStringList{showCall(R"({"lat":0.0,"lon":0.0,"zoom":1.0,"inset":0.0,"seq":%1,"fit":false})", 1)});
}

// A page loaded before any screen took the surface opens where it was told and shows nothing; the
// first screen to take it gets its own view and scheme on that same page, and a later load ahead
// changes nothing of a page a screen holds.
TEST(MapSurfaceAhead, TheFirstScreenGetsThePageLoadedAhead) {
    velmora::test::ScreenHarness harness;
    FakeWebView web;
    MapSurface surface;
    surface.attach(&web);
    // Attaching a web view loads nothing by itself; a screen or loadAhead() has to ask for the
    // page.
    EXPECT_TRUE(web.loaded.isEmpty());
    surface.loadAhead({55.7522, 37.6156}, 13, true);
    ASSERT_EQ(web.loaded.size(), 1);
    const QString page = servedPage(web.loaded.front());
    EXPECT_TRUE(page.contains("{\"lat\":55.7522,\"lon\":37.6156,\"zoom\":13.0}"));
    EXPECT_TRUE(page.contains("\"scheme\":\"dark\""));
    qobject_cast<BridgeHandler*>(surface.bridge())->post(QJsonValue(QStringLiteral(R"({"t":"ready"})")));
    EXPECT_TRUE(web.scripts.isEmpty());

    MapHolder picker;
    openAt(picker, 59.9386, 30.3141, 16, 140);
    picker.showOn(&surface);
    EXPECT_EQ(web.loaded.size(), 1);
    EXPECT_TRUE(picker.ready());
    // The page was loaded dark and the picker is light, so the scheme has to be sent. The picker
    // is showing 1: loading ahead uses up no number.
    EXPECT_EQ(
        web.scripts,
        (QStringList{"vlm.scheme(\"light\")",
                     showCall(R"({"lat":59.9386,"lon":30.3141,"zoom":16.0,"inset":140.0,"seq":%1,"fit":false})", 1)}));
    surface.loadAhead({0, 0}, 1, false);
    EXPECT_EQ(web.loaded.size(), 1);
}

// The creation screen may learn its point only after it took the map: it opens on the point.
TEST_F(MapSurfaceTest, AScreenWithAFocusOpensOnIt) {
    post(R"({"t":"ready"})");
    MapHolder create;
    // The holder's own centre is 0, 0, yet the focus of the state is where the view opens. The
    // zoom of 14 is still the holder's.
    openAt(create, 0, 0, 14);
    MapState state;
    state.target = state.focus = LatLon{59.9386, 30.3141};
    create.setMapState(state);
    web.scripts.clear();
    create.showOn(&surface);
    EXPECT_EQ(web.scripts,
              QStringList{
                  showCall(R"({"lat":59.9386,"lon":30.3141,"zoom":14.0,"inset":0.0,"seq":%1,"fit":false})", 2, state)});
}

TEST_F(MapSurfaceTest, LetsOnlyTheFirstLoadThrough) {
    // One load allows one navigation, and the fixture's load has not used its own yet.
    EXPECT_TRUE(surface.admitNavigation());
    EXPECT_FALSE(surface.admitNavigation());
    EXPECT_FALSE(surface.admitNavigation());
}

// The renderer of the page dies: the page loads again (and that load alone is let through), the
// screen's state is shown again once it is ready, and the user is told until the page drew it.
TEST_F(MapSurfaceTest, ThePageComesBackAfterItsRendererDied) {
    ASSERT_TRUE(surface.admitNavigation());
    holder->setMapState(stateWithRequest(1));
    post(R"({"t":"ready"})");
    post(R"({"t":"drawn","seq":1})");
    ASSERT_TRUE(surface.drawn());
    EXPECT_TRUE(surface.notice().isEmpty());

    // Five rounds are more than the three reloads allowed in a row. They all succeed because the
    // page draws in each, which starts the count afresh.
    for (int end = 1; end <= 5; ++end) {
        SCOPED_TRACE(end);
        web.scripts.clear();
        surface.rendererEnded();
        EXPECT_FALSE(surface.drawn());
        EXPECT_EQ(web.loaded.size(), 1 + end);
        EXPECT_EQ(surface.notice(), QStringLiteral("Карта перезапускается после сбоя"));
        EXPECT_TRUE(surface.admitNavigation());
        EXPECT_FALSE(surface.admitNavigation());
        // The change made while the page is away is kept and goes out with the show call after
        // `ready`.
        holder->setMapState(stateWithRequest(2));
        EXPECT_TRUE(web.scripts.isEmpty()) << "nothing is sent to a page that is not there";
        post(R"({"t":"ready"})");
        EXPECT_EQ(web.scripts, QStringList{showCall(kHomeView, 1, stateWithRequest(2))});
        // Being ready is not enough to take the notice down; the user still sees no map until
        // `drawn` arrives.
        EXPECT_FALSE(surface.notice().isEmpty());
        post(R"({"t":"drawn","seq":1})");
        EXPECT_TRUE(surface.drawn());
        EXPECT_TRUE(surface.notice().isEmpty());
    }
}

// A page whose renderer dies at every load, before it ever draws, is not loaded again for ever.
TEST_F(MapSurfaceTest, APageThatNeverDrawsIsLoadedAgainOnlyAFewTimes) {
    for (int end = 0; end < 20; ++end)
        surface.rendererEnded();
    // The first load and three reloads; the other seventeen ends load nothing, and the notice
    // changes from restarting to did not start.
    EXPECT_EQ(web.loaded.size(), 1 + 3);
    EXPECT_EQ(surface.notice(), QStringLiteral("Карта не запустилась после сбоя"));
}

// A page loaded again that never says it is ready (its renderer hung, or started without the
// bridge) is loaded once more, within the same limit; one that is ready in time is left as it is.
TEST(MapSurfaceReload, APageLoadedAgainThatNeverGetsReadyIsLoadedOnceMore) {
    constexpr int kWaitMs = 50;
    velmora::test::ScreenHarness harness;
    FakeWebView web;
    // The second argument is how long a reloaded page may take to get ready.
    MapSurface surface(nullptr, kWaitMs);
    MapHolder holder;
    openAt(holder, 55.7522, 37.6156, 14);
    surface.attach(&web);
    holder.showOn(&surface);
    velmora::test::runPastTimers(kWaitMs);
    EXPECT_EQ(web.loaded.size(), 1) << "the first load is waited for as long as it takes";

    surface.rendererEnded();
    ASSERT_EQ(web.loaded.size(), 2);
    velmora::test::runPastTimers(kWaitMs);
    ASSERT_EQ(web.loaded.size(), 3);
    // The reload made after the wait ran out allows a navigation of its own, or the page could not
    // load.
    EXPECT_TRUE(surface.admitNavigation());
    qobject_cast<BridgeHandler*>(surface.bridge())->post(QJsonValue(QStringLiteral(R"({"t":"ready"})")));
    velmora::test::runPastTimers(kWaitMs);
    EXPECT_EQ(web.loaded.size(), 3);

    // The page got ready but never drew, so the two earlier reloads still count. This is the
    // third, and the waits that follow add no more: one first load and three reloads make four.
    surface.rendererEnded();
    for (int wait = 0; wait < 5; ++wait)
        velmora::test::runPastTimers(kWaitMs);
    EXPECT_EQ(web.loaded.size(), 4);
    EXPECT_EQ(surface.notice(), QStringLiteral("Карта не запустилась после сбоя"));
}

}  // namespace

int main(int argc, char** argv) {
    // Qt's timers and event loop need an application object, so it exists before any test runs. No
    // windows are opened, so the core one is enough.
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "MapSurfaceTest.moc"
