#include "support/WindowUser.h"

#include <QStringList>

#include "support/EventLoop.h"
#include "support/QuickWindow.h"

namespace velmora::test {
namespace {

// The first item shown whose name begins with `prefix`.
QQuickItem* findShownStartingWith(QQuickItem* from, QStringView prefix) {
    if (!from->isVisible())
        return nullptr;
    if (from->objectName().startsWith(prefix))
        return from;
    for (QQuickItem* child : from->childItems()) {
        if (QQuickItem* found = findShownStartingWith(child, prefix))
            return found;
    }
    return nullptr;
}

}  // namespace

WindowUser::WindowUser(QQuickWindow* window, std::function<bool()> comeForward)
    : window_(window), comeForward_(std::move(comeForward)) {}

QQuickItem* WindowUser::find(const QString& name) const {
    QQuickItem* found = window_ ? window_->contentItem() : nullptr;
    for (const QString& part : name.split(u'/')) {
        if (!found)
            break;
        found =
            part.endsWith(u'*') ? findShownStartingWith(found, QStringView(part).chopped(1)) : findItem(found, part);
    }
    return found;
}

QString WindowUser::obstacle(const QString& name) const {
    const QQuickItem* item = find(name);
    const char16_t* state = !item                ? u"missing"
                            : !item->isVisible() ? u"hidden"
                            : !item->isEnabled() ? u"disabled"
                                                 : nullptr;
    return state ? QStringLiteral("\"%1\" is %2").arg(name, QStringView(state)) : QString();
}

bool WindowUser::opaque(const QString& name) const {
    for (const QQuickItem* up = find(name); up; up = up->parentItem())
        if (up->opacity() < 1.0)
            return false;
    return true;
}

bool WindowUser::says(const QString& name, const QString& text) const {
    const QQuickItem* item = find(name);
    return item && item->property("text").toString() == text;
}

QQuickItem* WindowUser::reach(const QString& name, QString& why) const {
    why = obstacle(name);
    if (!why.isEmpty())
        return nullptr;
    const QPointer<QQuickItem> item = find(name);
    scrollIntoView(item);
    if (comeForward_ && !comeForward_()) {
        why = QStringLiteral("the window did not come forward");
        return nullptr;
    }
    // An item that has just appeared or moved is laid out, and the scene has taken the new scroll
    // position, only once a frame is drawn: a press before it would land where the item is not.
    if (!nextFrame(window_)) {
        why = QStringLiteral("the window drew no frame");
        return nullptr;
    }
    if (!item)
        why = QStringLiteral("\"%1\" went away before the press").arg(name);
    return item;
}

QString WindowUser::press(const QString& name) const {
    QString why;
    if (QQuickItem* item = reach(name, why))
        click(window_, item);
    return why;
}

// Another client may take the keyboard while the keys go in (one that starts brings its window
// forward): each key first gets the input back, so that none lands in a window without it.
QString WindowUser::type(const QString& name, const QString& text) const {
    QString why;
    QQuickItem* item = reach(name, why);
    if (!item)
        return why;
    item->forceActiveFocus();
    for (const QChar c : text) {
        if (comeForward_ && !comeForward_())
            return QStringLiteral("the window did not come forward");
        typeCharacter(window_, c);
    }
    return why;
}

bool WindowUser::waitFor(const std::function<bool()>& seen) { return runUntil(seen); }

}  // namespace velmora::test
