#include "qml/PressSweep.h"

#include <QCoreApplication>
#include <QQuickItem>

#include <algorithm>

#include "qml/Harness.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"

namespace velmora::test {

namespace {

// What takes a press: buttons, text fields, mouse areas, and what is shown and enabled.
bool pressable(const QQuickItem* item) {
    return item->isVisible() && item->isEnabled() && item->acceptedMouseButtons().testFlag(Qt::LeftButton) &&
           !item->objectName().isEmpty();
}

void collect(QQuickItem* item, QList<QQuickItem*>& into) {
    if (!item->isVisible())
        return;
    into << item;
    for (QQuickItem* child : item->childItems())
        collect(child, into);
}

QList<QQuickItem*> shownItems(QQuickWindow* window) {
    QList<QQuickItem*> all;
    collect(window->contentItem(), all);
    return all;
}

// A popup or dialog on show: the overlay holds it, and a modal one takes every press meant for the
// screen below.
bool popupShown(QQuickWindow* window) {
    const QObject* overlay = window->property("overlay").value<QObject*>();
    const auto* item = qobject_cast<const QQuickItem*>(overlay);
    if (!item)
        return false;
    for (const QQuickItem* child : item->childItems()) {
        if (child->isVisible())
            return true;
    }
    return false;
}

// Lets what the press started run: the answers of the loopback service and the frame they change.
void settle(QQuickWindow* window) {
    QCoreApplication::processEvents();
    nextFrame(window);
    QCoreApplication::processEvents();
}

}  // namespace

PressSweep::PressSweep(Fresh fresh, Moves moves) : fresh_(std::move(fresh)), moves_(std::move(moves)) {}

QList<PressSweep::Target> PressSweep::targets(QQuickWindow* window) {
    QList<Target> found;
    QHash<QString, int> seen;
    for (QQuickItem* item : shownItems(window)) {
        if (pressable(item))
            found.append({item->objectName(), seen[item->objectName()]++});
    }
    return found;
}

QQuickItem* PressSweep::find(QQuickWindow* window, const Target& target) {
    int nth = 0;
    for (QQuickItem* item : shownItems(window)) {
        if (item->objectName() == target.name && pressable(item) && nth++ == target.nth)
            return item;
    }
    return nullptr;
}

bool PressSweep::changed(QQuickWindow* window, const QList<Target>& before, qsizetype movesBefore) const {
    if (moves_() != movesBefore || popupShown(window))
        return true;
    // What appeared (a save button once something was edited) leaves the rest as it was; what went
    // away was in a part of the screen the press replaced.
    const QList<Target> now = targets(window);
    return std::any_of(before.begin(), before.end(), [&](const Target& target) { return !now.contains(target); });
}

QStringList PressSweep::run() {
    QStringList reported;
    const auto take = [&](const QString& when) {
        for (const QString& message : qmlMessages())
            reported << when + QStringLiteral(": ") + message;
        qmlMessages().clear();
    };
    QQuickWindow* window = fresh_();
    if (!window)
        return {QStringLiteral("the fixture did not show")};
    take(QStringLiteral("showing"));
    const QList<Target> all = targets(window);
    bool stale = false;
    for (const Target& target : all) {
        const QString what = QStringLiteral("pressing \"%1\" (%2)").arg(target.name).arg(target.nth);
        QQuickItem* item = stale ? nullptr : find(window, target);
        if (!item) {  // an earlier press changed the fixture, or took the item away
            window = fresh_();
            // Rows a load fills in appear once its answer has arrived, on a busy machine later.
            runUntil([&] { return !window || (item = find(window, target)); });
            take(QStringLiteral("showing again"));
        }
        if (!item) {
            reported << what + QStringLiteral(": not on a fresh fixture");
            stale = true;
            continue;
        }
        const QList<Target> before = targets(window);
        const qsizetype movesBefore = moves_();
        click(window, item);
        settle(window);
        take(what);
        stale = changed(window, before, movesBefore);
    }
    return reported;
}

}  // namespace velmora::test
