#include "qml/PressSweep.h"

#include <QCoreApplication>
#include <QPointer>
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

QList<QQuickItem*> shownItems(QQuickItem* from) {
    QList<QQuickItem*> all;
    if (from)
        collect(from, all);
    return all;
}

// What holds the window's popups and dialogs: the style makes it in the window's content item when
// the first popup asks for it. A window of the application's own type names it as a property too,
// but a fixture's window is a plain one.
QQuickItem* overlay(QQuickWindow* window) {
    for (QQuickItem* child : window->contentItem()->childItems()) {
        if (child->inherits("QQuickOverlay"))
            return child;
    }
    return nullptr;
}

// The popups and dialogs on show: the overlay holds them, and a modal one takes every press meant for
// the screen below.
QList<QQuickItem*> shownPopups(QQuickWindow* window) {
    QList<QQuickItem*> shown;
    if (const QQuickItem* item = overlay(window)) {
        for (QQuickItem* child : item->childItems()) {
            if (child->isVisible())
                shown << child;
        }
    }
    return shown;
}

// A question asked from a question is followed once more, no further: what a popup's press opens
// could otherwise ask the same again.
constexpr qsizetype kDeepestPath = 3;

void take(QStringList& reported, const QString& when) {
    for (const QString& message : qmlMessages())
        reported << when + QStringLiteral(": ") + message;
    qmlMessages().clear();
}

// "pressing "a (0)" then "b (0)"", for the report of a press that followed others.
QString described(const QList<QString>& names) {
    return QStringLiteral("pressing \"%1\"").arg(names.join(QStringLiteral("\" then \"")));
}

}  // namespace

void settlePress(QQuickWindow* window) {
    QCoreApplication::processEvents();
    nextFrame(window);
    QCoreApplication::processEvents();
}

PressSweep::PressSweep(Fresh fresh, Moves moves, PressCheck* check)
    : fresh_(std::move(fresh)), moves_(std::move(moves)), check_(check) {}

QList<PressSweep::Step> PressSweep::targets(QQuickWindow* window, const QList<QQuickItem*>& popups) {
    QList<Step> found;
    QHash<QString, int> seen;
    for (QQuickItem* item : shownItems(window->contentItem())) {
        if (pressable(item))
            found.append({item->objectName(), seen[item->objectName()]++});
    }
    if (popups.isEmpty())
        return found;
    QList<QQuickItem*> popupItems;
    for (QQuickItem* popup : popups)
        popupItems << shownItems(popup);
    found.removeIf([&](const Step& step) { return !popupItems.contains(find(window, step)); });
    return found;
}

QQuickItem* PressSweep::find(QQuickWindow* window, const Step& step) {
    int nth = 0;
    for (QQuickItem* item : shownItems(window->contentItem())) {
        if (item->objectName() == step.name && pressable(item) && nth++ == step.nth)
            return item;
    }
    return nullptr;
}

bool PressSweep::changed(QQuickWindow* window, const QList<Step>& before, qsizetype movesBefore) const {
    if (moves_() != movesBefore || !shownPopups(window).isEmpty())
        return true;
    // What appeared (a save button once something was edited) leaves the rest as it was; what went
    // away was in a part of the screen the press replaced.
    const QList<Step> now = targets(window);
    return std::any_of(before.begin(), before.end(), [&](const Step& step) { return !now.contains(step); });
}

void PressSweep::press(QQuickWindow* window, QQuickItem* item, QQuickItem* source, const QString& what,
                       QStringList& reported) {
    if (check_)
        check_->pressing(window);
    const QPointer<QQuickItem> pressedFrom = source;  // the press may take it away
    click(window, item);
    settlePress(window);
    take(reported, what);
    if (check_)
        reported << check_->pressed(window, pressedFrom.data(), what);
}

QQuickWindow* PressSweep::reach(const Path& prefix, const Step& last, QStringList& reported) {
    QQuickWindow* window = fresh_();
    for (const Step& earlier : prefix) {
        QQuickItem* item = nullptr;
        runUntil([&] { return !window || (item = find(window, earlier)); });
        if (!item)
            return nullptr;
        click(window, item);
        settlePress(window);
    }
    // Rows a load fills in appear once its answer has arrived, on a busy machine later.
    runUntil([&] { return !window || find(window, last); });
    take(reported, QStringLiteral("showing again"));
    return window;
}

QStringList PressSweep::run() {
    QStringList reported;
    QQuickWindow* window = fresh_();
    if (!window)
        return {QStringLiteral("the fixture did not show")};
    take(reported, QStringLiteral("showing"));
    QList<Path> work;
    for (const Step& step : targets(window))
        work.append({step});
    Path at;  // the presses the fixture shown has had since it was fresh
    bool stale = false;
    QPointer<QQuickItem> opener;  // what opened the popup shown
    for (qsizetype i = 0; i < work.size(); ++i) {
        const Path path = work[i];
        const Path prefix = path.first(path.size() - 1);
        const Step step = path.last();
        QList<QString> names;
        for (const Step& s : path)
            names << QStringLiteral("%1 (%2)").arg(s.name).arg(s.nth);
        const QString what = described(names);
        QQuickItem* item = !stale && at == prefix ? find(window, step) : nullptr;
        if (!item) {  // an earlier press changed the fixture, or took the item away
            window = reach(prefix, step, reported);
            at = prefix;
            item = window ? find(window, step) : nullptr;
            opener = window && !prefix.isEmpty() ? find(window, prefix.first()) : nullptr;
        }
        if (!item) {
            reported << what + QStringLiteral(": not on a fresh fixture");
            stale = true;
            continue;
        }
        const QList<Step> before = targets(window);
        const qsizetype movesBefore = moves_();
        const QList<QQuickItem*> popupsBefore = shownPopups(window);
        QQuickItem* source = prefix.isEmpty() ? item : opener.data();
        QPointer<QQuickItem> pressed = item;
        press(window, item, source, what, reported);
        QList<QQuickItem*> opened = shownPopups(window);
        opened.removeIf([&](QQuickItem* popup) { return popupsBefore.contains(popup); });
        if (path.size() < kDeepestPath && moves_() == movesBefore && !opened.isEmpty()) {
            // What the popup offers is pressed next, the first of it on this very fixture.
            qsizetype next = i + 1;
            for (const Step& offered : targets(window, opened))
                work.insert(next++, path + Path{offered});
            at = path;
            if (prefix.isEmpty())
                opener = pressed;
            stale = false;
            continue;
        }
        stale = changed(window, before, movesBefore);
    }
    return reported;
}

}  // namespace velmora::test
