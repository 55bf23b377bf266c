#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QUrl>
#include <QVariant>

namespace velmora::ui::components {

// What the shared QML components look up themselves; screens hand them ready values otherwise.
class Presentation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Urgency by wire name; an unknown name gets the joined key and the muted colour.
    Q_INVOKABLE QString urgencyLabel(const QString& urgency) const;
    Q_INVOKABLE QColor urgencyColor(const QString& urgency) const;

    // A vehicle colour by name; transparent when the palette lacks it.
    Q_INVOKABLE QColor vehicleColor(const QString& name) const;
    Q_INVOKABLE bool isVehicleColor(const QString& name) const;

    Q_INVOKABLE QString avatarInitial(const QString& name) const;
    Q_INVOKABLE QUrl avatarSource(const QString& url) const;

    // The trimmed comment, or null when nothing is left.
    Q_INVOKABLE QVariant reviewComment(const QString& text) const;
};

}  // namespace velmora::ui::components
