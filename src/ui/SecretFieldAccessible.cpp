#include "ui/SecretFieldAccessible.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace velmora::ui {

namespace {

// The property of the field that names it for a screen reader, and marks it as one of the client's.
constexpr const char* kSpokenName = "spokenName";

// Asked for each class the object derives from, most derived first: the text input's own class is
// asked before Qt Quick answers for any item, so this reading wins for the client's fields and
// leaves every other one to Qt's. A field is read this way whatever its echo mode when first read:
// a screen reader first reads it as it is being made, before its bindings have masked it.
QAccessibleInterface* readSecretField(const QString& className, QObject* object) {
    if (className != u"QQuickTextInput" || !object->property(kSpokenName).isValid())
        return nullptr;
    auto* field = qobject_cast<QQuickItem*>(object);
    return field ? new SecretFieldAccessible(field) : nullptr;
}

}  // namespace

SecretFieldAccessible::SecretFieldAccessible(QQuickItem* field) : QAccessibleObject(field) {}

void SecretFieldAccessible::install() { QAccessible::installFactory(&readSecretField); }

QQuickItem* SecretFieldAccessible::field() const { return static_cast<QQuickItem*>(object()); }

QString SecretFieldAccessible::shown() const { return field()->property("displayText").toString(); }

QWindow* SecretFieldAccessible::window() const { return field()->window(); }

// The nearest item a screen reader knows of above the field, or the window once the field's
// ancestors run out: the items between only lay it out.
QAccessibleInterface* SecretFieldAccessible::parent() const {
    QQuickWindow* window = field()->window();
    for (QQuickItem* above = field()->parentItem(); above; above = above->parentItem()) {
        if (window && above == window->contentItem())
            return QAccessible::queryAccessibleInterface(window);
        if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(above))
            return known;
    }
    return nullptr;
}

QString SecretFieldAccessible::text(QAccessible::Text kind) const {
    switch (kind) {
        case QAccessible::Name:
            return field()->property(kSpokenName).toString();
        case QAccessible::Value:
            return shown();
        default:
            return {};
    }
}

bool SecretFieldAccessible::hidden() const {
    const QWindow* shownIn = field()->window();
    return !shownIn || !shownIn->isVisible() || !field()->isVisible() || qFuzzyIsNull(field()->opacity());
}

QRect SecretFieldAccessible::rect() const {
    if (hidden())
        return {};
    const QPoint topLeft = field()->mapToScene(QPointF(0, 0)).toPoint();
    return {field()->window()->mapToGlobal(topLeft), QSize(int(field()->width()), int(field()->height()))};
}

QAccessible::State SecretFieldAccessible::state() const {
    const QQuickItem* item = field();
    QAccessible::State state;
    state.invisible = hidden();
    state.offscreen =
        state.invisible || !QRect(item->window()->mapToGlobal(QPoint(0, 0)), item->window()->size()).intersects(rect());
    state.focusable = item->isEnabled();
    state.focused = item->hasActiveFocus();
    state.disabled = !item->isEnabled();
    state.readOnly = item->property("readOnly").toBool();
    state.editable = !state.readOnly;
    state.passwordEdit = item->property("echoMode").toInt() != 0;
    state.selectableText = true;
    return state;
}

void* SecretFieldAccessible::interface_cast(QAccessible::InterfaceType kind) {
    return kind == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
}

void SecretFieldAccessible::selection(int index, int* start, int* end) const {
    const bool first = index == 0;
    *start = first ? field()->property("selectionStart").toInt() : 0;
    *end = first ? field()->property("selectionEnd").toInt() : 0;
}

int SecretFieldAccessible::selectionCount() const {
    return field()->property("selectionStart") != field()->property("selectionEnd") ? 1 : 0;
}

int SecretFieldAccessible::cursorPosition() const { return field()->property("cursorPosition").toInt(); }

void SecretFieldAccessible::setCursorPosition(int position) { field()->setProperty("cursorPosition", position); }

QString SecretFieldAccessible::text(int start, int end) const { return shown().mid(start, end - start); }

int SecretFieldAccessible::characterCount() const { return int(shown().size()); }

QString SecretFieldAccessible::attributes(int, int* start, int* end) const {
    *start = 0;
    *end = 0;
    return {};
}

}  // namespace velmora::ui
