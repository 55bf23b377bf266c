#pragma once

#include <QList>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::test {

// Lets what a press started run: the answers of the loopback service and the frame they change.
void settlePress(QQuickWindow* window);

// What a sweep looks at in each press besides the warnings it causes.
class PressCheck {
public:
    virtual ~PressCheck() = default;
    // Just before a press.
    virtual void pressing(QQuickWindow* window) = 0;
    // Once the press has settled: the faults seen, each said as "pressing ...: what was wrong".
    // `source` is what the user pressed to start it: the item itself, or the one whose question
    // (a popup) the item answered.
    virtual QStringList pressed(QQuickWindow* window, QQuickItem* source, const QString& what) = 0;
};

// Presses every item a user could press on a fixture, each once, as though on a fixture just shown:
// a press that leaves the fixture other than it was (it navigated, opened a popup, took away what
// could be pressed) is followed by a fresh fixture, so that no press meets a screen another press
// replaced, while a screen of many buttons is not rebuilt for each. What a press opens in a popup
// (a question, a menu) is pressed too, each item after that same press on a fresh fixture, and so is
// what a popup's press opens in turn.
class PressSweep {
public:
    // Drops the fixture shown so far, shows a fresh one and gives its window (null when it failed).
    using Fresh = std::function<QQuickWindow*()>;
    // How many times the fixture has asked to move elsewhere (navigate, back...).
    using Moves = std::function<qsizetype()>;

    explicit PressSweep(
        Fresh fresh, Moves moves = [] { return qsizetype(0); }, PressCheck* check = nullptr);

    // Every warning and script error Qt reported, and every fault the check saw, each under the press
    // it followed; empty when every press went cleanly. The fixture is left shown; what its teardown
    // reports is the caller's.
    QStringList run();

private:
    // An item found by its name and which of the items of that name it is, in the order drawn.
    struct Step {
        QString name;
        int nth = 0;
        bool operator==(const Step&) const = default;
    };
    // The presses that reach an item from a fresh fixture, the item's own last.
    using Path = QList<Step>;

    // What can be pressed on the window; only what the popups hold when some are given.
    static QList<Step> targets(QQuickWindow* window, const QList<QQuickItem*>& popups = {});
    static QQuickItem* find(QQuickWindow* window, const Step& step);
    // Whether the window has been changed by a press so that the next one would not meet it fresh.
    bool changed(QQuickWindow* window, const QList<Step>& before, qsizetype movesBefore) const;
    // A fresh fixture with the presses of `prefix` made; null when one of them found no item.
    QQuickWindow* reach(const Path& prefix, const Step& last, QStringList& reported);
    // Presses the item and reports what the press caused under `what`.
    void press(QQuickWindow* window, QQuickItem* item, QQuickItem* source, const QString& what, QStringList& reported);

    Fresh fresh_;
    Moves moves_;
    PressCheck* check_;
};

}  // namespace velmora::test
