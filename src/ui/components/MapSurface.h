#pragma once

#include "ui/components/MapState.h"

#include <QtQml/qqmlregistration.h>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <optional>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace velmora::ui::components {

class BridgeHandler;
class MapHolder;

// The window's one map page, lent to whichever screen shows a map: starting a web engine's page
// costs half a second and a renderer's memory, and only one screen is shown at a time. A screen
// that takes it is given its own view and state; until the page drew them, the view is not shown,
// so nothing of the screen before flashes. The web view it talks to is any object with a writable
// url and the invokable method runJavaScript(QString).
class MapSurface : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("each window makes its own")
    Q_PROPERTY(QObject* bridge READ bridge CONSTANT)
    // Gives the page its "bridge" before any of the page's own scripts run.
    Q_PROPERTY(QString bridgeScript READ bridgeScript CONSTANT)
    // The page drew what the screen holding it shows.
    Q_PROPERTY(bool drawn READ drawn NOTIFY drawnChanged)
    // Said over the map from its renderer's death until the page drew again; empty otherwise.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)

public:
    // A page loaded again after its renderer died that has not said it is ready within `readyWaitMs`
    // is loaded once more, within the same limit of loads.
    static constexpr int kReadyWaitMs = 30000;
    explicit MapSurface(QObject* parent = nullptr, int readyWaitMs = kReadyWaitMs);
    ~MapSurface() override;

    // The window's surface, made with its web view on the first call; none without the view's file.
    static MapSurface* of(QQuickWindow* window, QQmlEngine* engine);

    QObject* bridge() const;
    QString bridgeScript() const;
    bool drawn() const { return drawn_; }
    QString notice() const { return notice_; }

    // Takes the web view that shows the page; the page loads once a screen holds the surface, or at
    // once when it was loaded ahead.
    Q_INVOKABLE void attach(QObject* web);
    // True for the first load of the page only, and for the load again after its renderer died:
    // every other navigation is refused.
    Q_INVOKABLE bool admitNavigation();
    // The web engine's renderer of the page is gone (crashed, killed, out of memory): the page loads
    // again, the screen holding it shows its state again, and the user is told until it drew. A
    // page whose renderer dies each time before it draws is loaded again only a few times.
    Q_INVOKABLE void rendererEnded();

    // Loads the page before any screen holds the surface, opened at `centre`, so that the page's own
    // start runs while the client still readies the screen that will show it; it draws nothing until
    // a screen takes it. A screen holding the surface already has the page loaded where it looks.
    void loadAhead(model::LatLon centre, double zoom, bool dark);

    // The holder's screen shows now: the page shows its view and state. A later holder takes the
    // surface from an earlier one that did not give it back yet.
    void lend(MapHolder* holder);
    // Cleared and put away; nothing when the holder no longer has it.
    void giveBack(const MapHolder* holder);
    bool heldBy(const MapHolder* holder) const;
    bool ready() const { return ready_; }

    // What the holder changed, sent when it holds the surface.
    void stateChanged(const MapHolder* holder);
    void darkChanged(const MapHolder* holder);
    // Runs script text in the page for the holder; dropped unless it holds a ready page, never queued.
    void eval(const MapHolder* holder, const QString& script);

Q_SIGNALS:
    void drawnChanged();
    void noticeChanged();

private:
    void load();
    void restart();
    bool replaceView();
    void tell(const QString& key);
    void show();
    void sendScheme();
    void extendTrack(const QList<model::LatLon>& track);
    void run(const QString& script);
    void receive(const QString& message);
    bool current(qint64 showing) const;
    void setDrawn(bool drawn);
    void place();
    void park();

    BridgeHandler* bridge_;
    QPointer<QObject> web_;
    QPointer<QQuickItem> view_;  // the item that holds the web view, when the window made one
    QPointer<QQuickWindow> window_;
    QPointer<QQmlEngine> engine_;
    QMetaObject::Connection followWidth_;
    QMetaObject::Connection followHeight_;
    bool loaded_ = false;
    bool navigated_ = false;
    bool ready_ = false;
    bool dark_ = false;
    bool pageDark_ = false;    // the scheme the page starts with, after every load
    bool schemeSent_ = false;  // the scheme the page shows now
    QPointer<MapHolder> tenant_;
    qint64 showing_ = 0;            // the number of the current turn with the page
    std::optional<MapState> sent_;  // what the page shows for the current turn
    model::LatLon near_;            // where the current turn's map looks first
    // Where a page loaded before any screen took it opens.
    struct Opening {
        model::LatLon centre;
        double zoom = 0;
    };
    std::optional<Opening> ahead_;
    bool drawn_ = false;
    QString notice_;
    int endsUndrawn_ = 0;  // renderer ends and hung loads since the page last drew
    QTimer readyWait_;
};

}  // namespace velmora::ui::components
