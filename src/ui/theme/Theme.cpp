/*
 * Gives QML the current scheme, the brand colours and the fonts. The scheme is kept in colors_ and
 * replaced when the desktop's preference changes, while the tones of the brand's marks are
 * computed from it on every read.
 */
#include "ui/theme/Theme.h"

#include "ui/theme/Brand.h"
#include "ui/theme/SystemColorScheme.h"

namespace velmora::ui::theme {

Theme::Theme(QObject* parent) : Theme(QDBusConnection::sessionBus(), parent) {}

Theme::Theme(QDBusConnection bus, QObject* parent)
    : QObject(parent), system_(new SystemColorScheme(std::move(bus), this)) {
    // The first scheme is taken directly, since a forced preference is set during construction and
    // sends no signal. A portal reply comes later and goes through rebuild.
    colors_ = schemeFor(system_->dark());
    connect(system_, &SystemColorScheme::darkChanged, this, &Theme::rebuild);
}

// The new scheme must be in place before the signal, because bindings read the colours again as
// soon as it is emitted.
void Theme::rebuild() {
    colors_ = schemeFor(system_->dark());
    Q_EMIT schemeChanged();
}

bool Theme::dark() const { return system_->dark(); }
TypeScale Theme::type() const { return typeScale(); }
QColor Theme::primary() const { return Primary(); }
QColor Theme::secondary() const { return Secondary(); }
QColor Theme::success() const { return inkOn(colors_, Success()); }
QColor Theme::warning() const { return inkOn(colors_, Warning()); }
QColor Theme::danger() const { return inkOn(colors_, Danger()); }
QColor Theme::muted() const { return inkOn(colors_, Muted()); }
QColor Theme::warningHue() const { return Warning(); }
QColor Theme::mutedHue() const { return Muted(); }
QColor Theme::ink(const QColor& hue, const ColorScheme& scheme) const { return inkOn(scheme, hue); }
QColor Theme::mark(const QColor& hue, const ColorScheme& scheme) const { return markOn(scheme, hue); }
// The `theme::` prefix picks the free function. Without it the name would find this member and
// call itself without end.
QColor Theme::fillUnder(const QColor& hue, const QColor& text) const { return theme::fillUnder(hue, text); }
QFont Theme::emphasised(const QFont& style) const { return theme::emphasised(style); }
QFont Theme::bold(const QFont& style) const { return theme::bold(style); }

}  // namespace velmora::ui::theme
