#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

namespace velmora::ui::screens {

// Makes its window's map surface once `wanted` holds, before any screen takes it, and loads its page
// where the home map opens: the web engine's start and the map library's own take longer than a
// signed-in boot's calls, so a start bound for the home map has its page ready by the time the map
// is shown. Nothing of it is seen before a screen takes the surface.
class MapAhead : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool wanted READ wanted WRITE setWanted NOTIFY wantedChanged)
    // The scheme the page starts in, so that a dark home map need not change its style once shown.
    Q_PROPERTY(bool dark MEMBER dark_)

public:
    explicit MapAhead(QQuickItem* parent = nullptr);

    bool wanted() const { return wanted_; }
    void setWanted(bool wanted);

Q_SIGNALS:
    void wantedChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void makeSurfaceSoon();
    void makeSurface();

    bool wanted_ = false;
    bool dark_ = false;
};

}  // namespace velmora::ui::screens
