#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace velmora::ui::components {

// The strings table for QML: `Strings.get(key)`, and `Strings.format(key, n)` for a component
// without a model of its own whose text holds a number. Other texts with placeholders come ready
// from the screen models.
class TextLookup : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Strings)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString get(const QString& key) const;
    Q_INVOKABLE QString format(const QString& key, int n) const;
};

}  // namespace velmora::ui::components
