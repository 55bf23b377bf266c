#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointF>

namespace velmora::ui::screens {

// The warning triangle of the hazard button, as closed outlines in a drawing area of the given
// size (y grows downwards). Each outline ends where it starts, so a stroke joins every corner.
class HazardShape : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit HazardShape(QObject* parent = nullptr);

    Q_INVOKABLE static QList<QPointF> outer(double width, double height);
    Q_INVOKABLE static QList<QPointF> inner(double width, double height);
};

}  // namespace velmora::ui::screens
