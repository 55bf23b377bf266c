#pragma once

#include "ui/theme/ColorScheme.h"
#include "ui/theme/TypeScale.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QDBusConnection>
#include <QObject>

namespace velmora::ui::theme {

class SystemColorScheme;

// The theme as QML reads it: the colour scheme that matches the desktop's preference (switched
// live), the brand colours and the type scale.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY schemeChanged)
    Q_PROPERTY(velmora::ui::theme::ColorScheme colors READ colors NOTIFY schemeChanged)
    Q_PROPERTY(velmora::ui::theme::TypeScale type READ type CONSTANT)
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor warning READ warning CONSTANT)
    Q_PROPERTY(QColor danger READ danger CONSTANT)
    Q_PROPERTY(QColor muted READ muted CONSTANT)

public:
    explicit Theme(QObject* parent = nullptr);
    // Following the desktop over another bus than the session's, for tests.
    explicit Theme(QDBusConnection bus, QObject* parent = nullptr);

    bool dark() const;
    ColorScheme colors() const { return colors_; }
    TypeScale type() const;
    QColor primary() const;
    QColor secondary() const;
    QColor success() const;
    QColor warning() const;
    QColor danger() const;
    QColor muted() const;

Q_SIGNALS:
    void schemeChanged();

private:
    void rebuild();

    SystemColorScheme* system_;
    ColorScheme colors_;
};

}  // namespace velmora::ui::theme
