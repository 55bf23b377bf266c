#pragma once

#include <QAccessibleObject>

class QQuickItem;

namespace velmora::ui {

// How a screen reader meets the client's one-line text field, masked (a password echo mode) or not.
// Qt Quick 6.4 hears a masked field by no name at all, whatever its Accessible.name: its Accessible
// object answers an empty name whenever it knows the field is a password edit, which it does as soon
// as a screen reader is on, so a user who cannot see the label cannot tell what the field asks for;
// and it reads out the typed secret itself as the field's text. This reading names the field by its
// `spokenName` property (the QML sets it to what Accessible.name says) and reads its text as the
// field shows it, masked where it is masked.
class SecretFieldAccessible : public QAccessibleObject, public QAccessibleTextInterface {
public:
    explicit SecretFieldAccessible(QQuickItem* field);

    // Has every text input with a `spokenName` read this way from now on; one already read keeps its reading.
    static void install();

    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::EditableText; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType kind) override;

    void selection(int index, int* start, int* end) const override;
    int selectionCount() const override;
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int start, int end) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override;

private:
    QQuickItem* field() const;
    QString shown() const;
    // Not drawn at all: no window, hidden or wholly transparent.
    bool hidden() const;
};

}  // namespace velmora::ui
