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
QColor Theme::success() const { return Success(); }
QColor Theme::warning() const { return Warning(); }
QColor Theme::danger() const { return Danger(); }
QColor Theme::muted() const { return Muted(); }

}  // namespace velmora::ui::theme
