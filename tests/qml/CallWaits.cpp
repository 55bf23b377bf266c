#include "qml/CallWaits.h"

#include <QQuickWindow>

#include <algorithm>
#include <utility>

#include "qml/Harness.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"

namespace velmora::test {

namespace {

void collectSpinners(QQuickItem* item, QList<QQuickItem*>& into) {
    if (!item->isVisible())
        return;
    if (item->inherits("QQuickBusyIndicator") && item->property("running").toBool())
        into << item;
    for (QQuickItem* child : item->childItems())
        collectSpinners(child, into);
}

// Where each part of the item is drawn and how opaque, as its picture shows it: what still moves or
// fades differs from one frame to the next. A spinner turns for ever and is left out.
void collectParts(const QQuickItem* item, QList<qreal>& into) {
    if (!item->isVisible() || item->inherits("QQuickBusyIndicator"))
        return;
    const QRectF drawn = item->mapRectToScene(item->boundingRect());
    into << drawn.x() << drawn.y() << drawn.width() << drawn.height() << item->opacity();
    for (const QQuickItem* child : item->childItems())
        collectParts(child, into);
}

QList<qreal> drawnParts(const QQuickItem* item) {
    QList<qreal> parts;
    collectParts(item, parts);
    return parts;
}

// Where the fixtures' device finds itself when a press asks.
constexpr model::LatLon kFoundAt{59.9343, 30.3351};

QList<QQuickItem*> spinners(QQuickWindow* window) {
    QList<QQuickItem*> found;
    collectSpinners(window->contentItem(), found);
    return found;
}

// The writes that create something: a second press while one is on its way would create it twice,
// so their buttons take no press meanwhile. So do the assistant's, whose chat waits for each answer.
bool creates(const RecordedRequest& request) {
    const QByteArray path = request.path();
    if (request.method != "POST")
        return false;
    return path.endsWith("/publish") || path == "/api/me/vehicles" || path == "/api/me/pro" ||
           path.endsWith("/responses") || path.endsWith("/reviews") || path.endsWith("/messages") ||
           path == "/api/chat" || path == "/api/requests/draft";
}

}  // namespace

CallWaits::CallWaits(Harness harness, QString fixture) : harness_(std::move(harness)), fixture_(std::move(fixture)) {}

void CallWaits::pressing(QQuickWindow* window) {
    ScreenHarness& harness = harness_();
    onTheirWayBefore_ = harness.replies.writesOnTheirWay();
    signedInBefore_ = harness.repo.me().has_value();
    spinningBefore_.clear();
    for (QQuickItem* spinner : spinners(window))
        spinningBefore_ << spinner;
    harness.service.holdWrites();
    harness.platform.holdPositions();
}

std::optional<QString> CallWaits::awaitDevice(QQuickWindow* window, const QString& what) {
    FakePlatform& device = harness_().platform;
    const int asked = device.positionsAsked();
    std::optional<QString> fault;
    if (asked > 0 && newSpinners(window).isEmpty())
        fault = what + QStringLiteral(": nothing shows that it waits for the device's position");
    // The device finds itself where the fixture's stand-in service expects its users.
    while (device.positions.size() < asked)
        device.positions << kFoundAt;
    device.releasePositions();
    runUntil([&] { return device.positionsAsked() == 0; });
    settlePress(window);
    return fault;
}

QList<QQuickItem*> CallWaits::newSpinners(QQuickWindow* window) const {
    QList<QQuickItem*> found = spinners(window);
    found.removeIf([&](QQuickItem* spinner) {
        return std::any_of(spinningBefore_.cbegin(), spinningBefore_.cend(),
                           [spinner](const QPointer<QQuickItem>& was) { return was == spinner; });
    });
    return found;
}

QStringList CallWaits::pressed(QQuickWindow* window, QQuickItem* source, const QString& what) {
    ScreenHarness& harness = harness_();
    // What a press sends after the device said where it is waits for the device first.
    const std::optional<QString> deviceFault = awaitDevice(window, what);
    const qsizetype sent = harness.replies.writesOnTheirWay() - onTheirWayBefore_;
    QStringList faults;
    // Signing out ends the session at once; the service is told in the background, waited for by nobody.
    const bool signedOut = signedInBefore_ && !harness.repo.me();
    if (sent > 0 && !signedOut) {
        if (deviceFault)
            faults << *deviceFault;
        faults << lookWhileHeld(window, source, what, sent);
    }
    harness.service.releaseWrites();
    if (sent > 0 && !runUntil([&] { return harness.replies.writesOnTheirWay() == 0 && newSpinners(window).isEmpty(); }))
        faults << what + QStringLiteral(": still shows that it waits once its answer has come");
    return faults;
}

QStringList CallWaits::lookWhileHeld(QQuickWindow* window, QPointer<QQuickItem> source, const QString& what,
                                     qsizetype sent) {
    ScreenHarness& harness = harness_();
    // Every call the press sent reaches the service, which holds it, before the screen is judged.
    runUntil([&] { return harness.service.heldWrites() >= sent; });
    const QList<RecordedRequest>& requests = harness.service.requests();
    QStringList calls;
    bool creating = false;
    for (auto request = requests.crbegin(); request != requests.crend() && calls.size() < sent; ++request) {
        if (request->method == "GET")
            continue;
        calls << QString::fromLatin1(request->method + ' ' + request->path());
        creating = creating || creates(*request);
    }
    const QString said = what + QStringLiteral(" (") + calls.join(QStringLiteral(", ")) + QStringLiteral(")");
    if (newSpinners(window).isEmpty())
        return {said + QStringLiteral(": nothing shows that its call waits")};
    // The picture shows the spinner once it has faded in.
    runUntil([&] {
        const QList<QQuickItem*> shown = newSpinners(window);
        return std::all_of(shown.cbegin(), shown.cend(), [](const QQuickItem* spinner) {
            const auto* drawn = spinner->property("contentItem").value<QQuickItem*>();
            return !drawn || drawn->opacity() == 1.0;
        });
    });
    // And what was pressed once it has come to rest (a switch's knob on its way across).
    if (source)
        runUntil([&] {
            const QList<qreal> before = drawnParts(source);
            nextFrame(window);
            return source && drawnParts(source) == before;
        });
    QString name = fixture_;
    name.replace(u'/', u'-');
    saveScreenshot(
        window, screenshotDir(),
        QStringLiteral("waiting-%1-%2-%3").arg(name, source ? source->objectName() : QString(), schemeName()));
    if (!source || !source->isVisible())
        return {};
    if (creating && source->isEnabled())
        return {said + QStringLiteral(": takes a second press while what it creates is on its way")};
    if (!creating && !source->isEnabled())
        return {said + QStringLiteral(": takes no press while its call waits")};
    return {};
}

}  // namespace velmora::test
