#pragma once

#include <QQuickWindow>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::test {

// Presses every item a user could press on a fixture, each once, as though on a fixture just shown:
// a press that leaves the fixture other than it was (it navigated, opened a popup, took away what
// could be pressed) is followed by a fresh fixture, so that no press meets a screen another press
// replaced, while a screen of many buttons is not rebuilt for each.
class PressSweep {
public:
    // Drops the fixture shown so far, shows a fresh one and gives its window (null when it failed).
    using Fresh = std::function<QQuickWindow*()>;
    // How many times the fixture has asked to move elsewhere (navigate, back...).
    using Moves = std::function<qsizetype()>;

    explicit PressSweep(
        Fresh fresh, Moves moves = [] { return qsizetype(0); });

    // Every warning and script error Qt reported, each under the press it followed; empty when
    // every press went cleanly. The fixture is left shown; what its teardown reports is the caller's.
    QStringList run();

private:
    // An item found by its name and which of the items of that name it is, in the order drawn.
    struct Target {
        QString name;
        int nth = 0;
        bool operator==(const Target&) const = default;
    };
    static QList<Target> targets(QQuickWindow* window);
    static QQuickItem* find(QQuickWindow* window, const Target& target);
    // Whether the window has been changed by a press so that the next one would not meet it fresh.
    bool changed(QQuickWindow* window, const QList<Target>& before, qsizetype movesBefore) const;

    Fresh fresh_;
    Moves moves_;
};

}  // namespace velmora::test
