#include "ui/theme/Theme.h"

#include "ui/theme/Brand.h"
#include "ui/theme/SystemColorScheme.h"

namespace velmora::ui::theme {

Theme::Theme(QObject* parent) : Theme(QDBusConnection::sessionBus(), parent) {}

Theme::Theme(QDBusConnection bus, QObject* parent)
    : QObject(parent), system_(new SystemColorScheme(std::move(bus), this)) {
    colors_ = schemeFor(system_->dark());
    connect(system_, &SystemColorScheme::darkChanged, this, &Theme::rebuild);
}

void Theme::rebuild() {
    colors_ = schemeFor(system_->dark());
    Q_EMIT schemeChanged();
}

bool Theme::dark() const { return system_->dark(); }
TypeScale Theme::type() const { return typeScale(); }
QColor Theme::primary() const { return Primary(); }
QColor Theme::secondary() const { return Secondary(); }
QColor Theme::success() const { return ink(Success()); }
QColor Theme::warning() const { return ink(Warning()); }
QColor Theme::danger() const { return ink(Danger()); }
QColor Theme::muted() const { return ink(Muted()); }
QColor Theme::ink(const QColor& hue) const { return inkOn(colors_, hue); }
QColor Theme::fillUnder(const QColor& hue, const QColor& text) const { return theme::fillUnder(hue, text); }
QFont Theme::emphasised(const QFont& style) const { return theme::emphasised(style); }

}  // namespace velmora::ui::theme
