#pragma once

#include "ui/components/MapState.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QUrl>

#include <optional>

namespace velmora::ui::components {

class BridgeHandler;
class MapController;

// The C++ side of MapView: assembles the page once, keeps the newest state, and sends it to the page
// only after the page said it is ready, and after that only when it changed. The web view it talks
// to is any object with the invokable methods loadHtml(QString, QUrl) and runJavaScript(QString).
class MapHolder : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Where the map opens; read once, when the component is complete.
    Q_PROPERTY(double centerLat MEMBER centerLat_)
    Q_PROPERTY(double centerLon MEMBER centerLon_)
    Q_PROPERTY(double zoom MEMBER zoom_)
    // Room the screen's own controls cover at the bottom; read once, like the centre.
    Q_PROPERTY(int bottomInset MEMBER bottomInset_)
    // The app's colour scheme, which the page follows (also when it changes while the map shows).
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(velmora::ui::components::MapState mapState READ mapState WRITE setMapState NOTIFY mapStateChanged)
    Q_PROPERTY(
        velmora::ui::components::MapController* controller READ controller WRITE setController NOTIFY controllerChanged)
    // The assembled page; empty until assembled, and for good when a resource file is missing.
    Q_PROPERTY(QString page READ page NOTIFY pageChanged)
    Q_PROPERTY(QObject* bridge READ bridge CONSTANT)
    // Gives the page its "bridge" before any of the page's own scripts run.
    Q_PROPERTY(QString bridgeScript READ bridgeScript CONSTANT)
    // The page said it takes calls; what it draws follows the state sent since.
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    explicit MapHolder(QObject* parent = nullptr);
    ~MapHolder() override;

    void classBegin() override;
    void componentComplete() override;

    bool dark() const { return dark_; }
    void setDark(bool dark);
    MapState mapState() const;
    void setMapState(const MapState& state);
    MapController* controller() const;
    void setController(MapController* controller);
    QString page() const;
    QObject* bridge() const;
    QString bridgeScript() const;
    bool ready() const { return ready_; }

    // Takes the web view that shows this map and loads the page into it.
    Q_INVOKABLE void attach(QObject* web);
    // True for the first load of the page only: every later navigation is refused.
    Q_INVOKABLE bool admitNavigation();

    // Runs script text in the page once it is ready; dropped otherwise, never queued.
    void eval(const QString& script);

Q_SIGNALS:
    void darkChanged();
    void mapStateChanged();
    void controllerChanged();
    void pageChanged();
    void readyChanged();
    // The request's id as decimal text, so that QML, whose numbers are doubles, keeps it exact.
    void requestClicked(const QString& id);
    void cameraIdle(double lat, double lon);

private:
    void flush();
    void sendScheme();
    void run(const QString& script);
    void receive(const QString& message);

    double centerLat_ = 0;
    double centerLon_ = 0;
    double zoom_ = 0;
    int bottomInset_ = 0;
    bool dark_ = false;
    bool pageDark_ = false;    // the scheme the page starts with, after every load
    bool schemeSent_ = false;  // the scheme the page shows now
    MapState mapState_;
    QPointer<MapController> controller_;
    QString page_;
    BridgeHandler* bridge_;
    QPointer<QObject> web_;
    bool navigated_ = false;
    std::optional<QString> latest_;
    std::optional<QString> lastSent_;
    bool ready_ = false;
};

}  // namespace velmora::ui::components
