#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

namespace velmora::ui::components {

// Makes its window's map surface once `wanted` holds, before any screen takes it: the web engine
// that the surface's view starts takes longer to come up than a signed-in boot's calls, so a start
// bound for the home map has it running by the time the map is shown. Nothing of it is seen.
class MapAhead : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool wanted READ wanted WRITE setWanted NOTIFY wantedChanged)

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
};

}  // namespace velmora::ui::components
