#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <functional>
#include <optional>

#include "qml/PressSweep.h"
#include "support/ScreenHarness.h"

namespace velmora::test {

// Holds every write a press sends, as a slow service would, and every position it asks the device
// for, as a device still finding its fix would, and looks at the screen meanwhile: what
// sent a call shows that it waits (a spinner of the button's own, or one the screen shows for it);
// the button still takes a press, unless its call creates something, which a second press must not
// send again; and once the answers are let go the waiting ends. Pictures each wait as
// "waiting-<fixture>-<button>-<scheme>.png".
class CallWaits : public PressCheck {
public:
    // The harness under the fixture shown now, which the sweep replaces with each fresh fixture.
    using Harness = std::function<ScreenHarness&()>;

    CallWaits(Harness harness, QString fixture);

    void pressing(QQuickWindow* window) override;
    QStringList pressed(QQuickWindow* window, QQuickItem* source, const QString& what) override;

private:
    // Lets the positions a press asked the device for come; says when nothing showed that it waited.
    std::optional<QString> awaitDevice(QQuickWindow* window, const QString& what);
    QStringList lookWhileHeld(QQuickWindow* window, QPointer<QQuickItem> source, const QString& what, qsizetype sent);
    // The spinners in view that were not running before the press.
    QList<QQuickItem*> newSpinners(QQuickWindow* window) const;

    Harness harness_;
    QString fixture_;
    QList<QPointer<QQuickItem>> spinningBefore_;
    qsizetype onTheirWayBefore_ = 0;
    bool signedInBefore_ = false;
};

}  // namespace velmora::test
