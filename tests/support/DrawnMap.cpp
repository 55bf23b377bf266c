/*
 * Checks a map page from outside it, in two ways: `notes` asks the page by script, while `shows`
 * and `showsSomewhere` grab the window's picture and compare pixels. The constructor reads the
 * centre and zoom once, and `windowPoint` projects a coordinate from them into window units, which
 * `shows` scales to picture pixels. Each of the three checks polls with pauses of 200 ms until it
 * holds or `kDrawnWithinMs` is over, and a failure tells what the last round saw.
 */
#include "support/DrawnMap.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QJSValue>
#include <QQmlEngine>
#include <QTest>

#include <cmath>
#include <numbers>
#include <optional>

#include "support/EventLoop.h"
#include "ui/components/MapHolder.h"

namespace velmora::test {

namespace {

// Allowed difference per colour channel, ends included: for a red of 198, anything from 182 to 214
// passes.
constexpr int kTolerance = 16;
// A page in a loaded test display can take a while to start its web engine and draw.
constexpr int kDrawnWithinMs = 60000;

// `world` is the width of the whole map: at 512, longitude -180 gives 0, 0 gives 256 and 90 gives
// 384.
double mercatorX(double lon, double world) { return (lon + 180) / 360 * world; }

// Grows southwards like window coordinates: the equator gives half of `world`, northern latitudes
// less. The value runs off to infinity towards the poles.
double mercatorY(double lat, double world) {
    const double phi = lat * std::numbers::pi / 180;
    return (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / std::numbers::pi) / 2 * world;
}

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= kTolerance && std::abs(a.green() - b.green()) <= kTolerance &&
           std::abs(a.blue() - b.blue()) <= kTolerance;
}

// The answer of a script run in the window's map page, as the page's own scripts see it; null when
// the page does not answer in time. The web view hands its answer to a callback only.
std::optional<QVariant> askPage(QQuickWindow* window, const QString& script, int limitMs) {
    // A window without the web view, or a view without a QML engine, ends the question at once
    // instead of using up the limit.
    QObject* web = window->findChild<QObject*>(QStringLiteral("mapWebView"));
    QQmlEngine* engine = web ? qmlEngine(web) : nullptr;
    if (!engine)
        return std::nullopt;
    // The script function and this code hold the same object, so what the callback writes can be
    // read here. `done` is kept apart from `answer` because a script may well answer null or an
    // empty text.
    QJSValue box = engine->newObject();
    const QJSValue answerInto =
        engine->evaluate(QStringLiteral("(box => answer => { box.answer = answer; box.done = true; })"));
    const QJSValue callback = answerInto.call({box});
    QMetaObject::invokeMethod(web, "runJavaScript", Q_ARG(QString, script), Q_ARG(QJSValue, callback));
    // The answer arrives through the event loop, so the loop has to run while this waits.
    if (!runUntil([&] { return box.property(QStringLiteral("done")).toBool(); }, limitMs))
        return std::nullopt;
    return box.property(QStringLiteral("answer")).toVariant();
}

}  // namespace

DrawnMap::DrawnMap(QQuickWindow* window, QQuickItem* map) : window_(window), map_(map) {
    // Without a holder below the item, `zoom_` stays 0 and the centre keeps its default.
    const auto* holder = map->findChild<ui::components::MapHolder*>();
    if (!holder)
        return;
    center_ = {holder->property("centerLat").toDouble(), holder->property("centerLon").toDouble()};
    zoom_ = holder->property("zoom").toDouble();
}

QPointF DrawnMap::windowPoint(model::LatLon point) const {
    // The world is 512 units wide at zoom 0 and doubles with each level. At zoom 2 it is 2048, so
    // a point 45 degrees east of the centre lies 256 units right of the item's middle.
    const double world = 512 * std::pow(2.0, zoom_);
    const QPointF middle = map_->mapToScene(QPointF(map_->width() / 2, map_->height() / 2));
    return middle + QPointF(mercatorX(point.lon, world) - mercatorX(center_.lon, world),
                            mercatorY(point.lat, world) - mercatorY(center_.lat, world));
}

::testing::AssertionResult DrawnMap::notes(const QString& notice) const {
    const QDeadlineTimer deadline(kDrawnWithinMs);
    std::optional<QVariant> shown;
    do {
        // Each question gets only the time left, so a page that never answers cannot stretch the
        // wait beyond the one deadline.
        shown = askPage(window_,
                        QStringLiteral("(notice => notice.hidden ? '' : notice.textContent)("
                                       "document.getElementById('notice'))"),
                        int(deadline.remainingTime()));
        if (shown && shown->toString() == notice)
            return ::testing::AssertionSuccess();
        QTest::qWait(200);
    } while (!deadline.hasExpired());
    // `shown` holds the last question's result only: a page that answered earlier but not this
    // time is reported as not answering.
    if (!shown)
        return ::testing::AssertionFailure() << "the map's page does not answer";
    return ::testing::AssertionFailure() << "the map's notice reads \"" << shown->toString().toStdString()
                                         << "\" instead of \"" << notice.toStdString() << '"';
}

::testing::AssertionResult DrawnMap::shows(model::LatLon point, const QColor& color) const {
    // The picture is in device pixels and the point in window units: at a ratio of 2, the point
    // (100, 50) is read at pixel (200, 100).
    const qreal scale = window_->effectiveDevicePixelRatio();
    const QDeadlineTimer deadline(kDrawnWithinMs);
    QColor seen;
    do {
        // Read again each time: the screen around the map may still scroll while its content arrives.
        const QPointF at = windowPoint(point);
        const QRectF view(map_->mapToScene(QPointF(0, 0)), map_->size());
        // Fails without waiting: beyond the map's edges the picture shows other content, whose
        // colour could match by chance.
        if (!view.contains(at))
            return ::testing::AssertionFailure() << "the point lies outside the map's view";
        const QImage picture = window_->grabWindow();
        seen = picture.pixelColor((at * scale).toPoint());
        if (near(seen, color))
            return ::testing::AssertionSuccess();
        QTest::qWait(200);
    } while (!deadline.hasExpired());
    return ::testing::AssertionFailure() << "at " << point.lat << ", " << point.lon << " the map shows "
                                         << seen.name().toStdString() << " instead of " << color.name().toStdString();
}

::testing::AssertionResult DrawnMap::showsSomewhere(const QColor& color) const {
    // Fewer than a marker's fill: its edge is smoothed and its stroke is another colour.
    constexpr int kMarkerPixels = 40;
    const qreal scale = window_->effectiveDevicePixelRatio();
    const QDeadlineTimer deadline(kDrawnWithinMs);
    int found = 0;
    do {
        const QRect view = QRectF(map_->mapToScene(QPointF(0, 0)) * scale, map_->size() * scale).toRect();
        const QImage picture = window_->grabWindow();
        found = 0;
        // Stops at the first row that brings the count to the threshold. A count below it
        // therefore covers the whole view, which is what the failure text reports.
        for (int y = view.top(); y <= view.bottom() && found < kMarkerPixels; ++y) {
            // The view may reach beyond the picture, so `valid` has to come before the pixel is
            // read.
            for (int x = view.left(); x <= view.right(); ++x)
                found += picture.valid(x, y) && near(picture.pixelColor(x, y), color);
        }
        if (found >= kMarkerPixels)
            return ::testing::AssertionSuccess();
        QTest::qWait(200);
    } while (!deadline.hasExpired());
    return ::testing::AssertionFailure() << "the map's view shows " << found << " pixels of "
                                         << color.name().toStdString();
}

}  // namespace velmora::test
