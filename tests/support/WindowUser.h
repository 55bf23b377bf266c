#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include <functional>

namespace velmora::test {

// A user at a Qt Quick window: looks for an item by name, sees whether it is there to be pressed,
// scrolls to it, presses and types with input events as a user's would arrive, and waits for what
// the window shows. The window tests drive one in their own process, the road's clients one for each
// command of the test in the other process, so both press the same way.
//
// A name "a/b" is the item "b" inside the item "a": screens reuse the names of shared components.
// "b*" is the first one shown of the items named "b...": a list's rows carry their record's key,
// which the test does not know.
class WindowUser {
public:
    // `comeForward` gives the window the input before a press or typing, where windows of other
    // processes share the display; it answers whether the window took it.
    explicit WindowUser(QQuickWindow* window, std::function<bool()> comeForward = {});

    QQuickWindow* window() const { return window_; }
    QQuickItem* find(const QString& name) const;

    // Why a user could not press the item now ("\"b\" is hidden"); empty when they could.
    QString obstacle(const QString& name) const;
    bool takesInput(const QString& name) const { return obstacle(name).isEmpty(); }
    // Whether the item and everything holding it have faded in, as a picture of it should show.
    bool opaque(const QString& name) const;
    bool says(const QString& name, const QString& text) const;

    // Right now, without waiting for the item: empty when done, else why not.
    QString press(const QString& name) const;
    QString type(const QString& name, const QString& text) const;

    // Until what a user looks for is on screen, within a patience that only keeps a broken test
    // from hanging; whether it came.
    static bool waitFor(const std::function<bool()>& seen);

private:
    // The item scrolled into view with a frame drawn since, so it is pressed where it is drawn; null
    // with `why` set when it cannot take the input.
    QQuickItem* reach(const QString& name, QString& why) const;

    QPointer<QQuickWindow> window_;
    std::function<bool()> comeForward_;
};

}  // namespace velmora::test
