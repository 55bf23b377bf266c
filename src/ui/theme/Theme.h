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
// live), the brand colours and the type scale. The brand's marks (success, warning, danger, muted)
// are drawn as texts and icons, so they come in the scheme's tone of each: the brand hue at a
// lightness that reads on the scheme's grounds.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ dark NOTIFY schemeChanged)
    Q_PROPERTY(velmora::ui::theme::ColorScheme colors READ colors NOTIFY schemeChanged)
    Q_PROPERTY(velmora::ui::theme::TypeScale type READ type CONSTANT)
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor success READ success NOTIFY schemeChanged)
    Q_PROPERTY(QColor warning READ warning NOTIFY schemeChanged)
    Q_PROPERTY(QColor danger READ danger NOTIFY schemeChanged)
    Q_PROPERTY(QColor muted READ muted NOTIFY schemeChanged)
    // The brand's own warning and muted, for marks (given and empty stars) through `mark`.
    Q_PROPERTY(QColor warningHue READ warningHue CONSTANT)
    Q_PROPERTY(QColor mutedHue READ mutedHue CONSTANT)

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
    QColor warningHue() const;
    QColor mutedHue() const;

    // A text or an icon in `hue` (a state's or a chip's colour, the scheme's primary) as `scheme`
    // draws it: readable on its grounds and on a chip tinted with the hue itself. QML passes
    // `Theme.colors`, so that a binding to it follows the desktop's switch of the scheme.
    Q_INVOKABLE QColor ink(const QColor& hue, const velmora::ui::theme::ColorScheme& scheme) const;
    // `hue` as a mark that is no text (a star) in `scheme`: the brand's colour itself where it reads
    // at 3 : 1 on the scheme's grounds, as marks need, else its nearest tone that does.
    Q_INVOKABLE QColor mark(const QColor& hue, const velmora::ui::theme::ColorScheme& scheme) const;
    // `hue` as the fill of a button whose label is drawn in `text`: readable under it.
    Q_INVOKABLE QColor fillUnder(const QColor& hue, const QColor& text) const;
    // `style`, a font of the type scale, drawn heavier (TypeScale's `emphasised`).
    Q_INVOKABLE QFont emphasised(const QFont& style) const;
    // `style` in bold (TypeScale's `bold`).
    Q_INVOKABLE QFont bold(const QFont& style) const;

Q_SIGNALS:
    void schemeChanged();

private:
    void rebuild();

    SystemColorScheme* system_;
    ColorScheme colors_;
};

}  // namespace velmora::ui::theme
