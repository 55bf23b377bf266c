/*
 * Keeps the colour field's value and its two mode flags, which share one change signal. The value
 * present at completion decides the starting mode; later calls to setValue() leave the mode alone.
 */
#include "ui/components/ColorMenu.h"

#include "geo/VehicleHints.h"
#include "model/TextRules.h"
#include "strings/Strings.h"

namespace velmora::ui::components {

void ColorMenu::setValue(const QString& value) {
    if (value == value_)
        return;
    value_ = value;
    Q_EMIT valueChanged();
}

void ColorMenu::setOpen(bool open) {
    if (open == open_)
        return;
    open_ = open;
    Q_EMIT modeChanged();
}

QStringList ColorMenu::palette() {
    QStringList names;
    for (const geo::NamedColor& color : geo::VehicleHints::colorHex())
        names.append(color.name);
    return names;
}

QStringList ColorMenu::entries() { return palette() << Strings::get(QStringLiteral("vehicle.color.other")); }

QString ColorMenu::pickPalette(int index) {
    setOpen(false);
    // An index outside the palette, such as that of the last menu entry, gives an empty string.
    return palette().value(index);
}

void ColorMenu::chooseOther() {
    // Both flags change before the one signal, so no listener sees the menu closed with the mode
    // still old.
    open_ = false;
    custom_ = true;
    Q_EMIT modeChanged();
}

void ColorMenu::componentComplete() {
    // A blank value counts as no colour chosen yet, not as free text.
    custom_ = !model::text::trim(value_).isEmpty() && !geo::VehicleHints::hexFor(value_);
    Q_EMIT modeChanged();
}

}  // namespace velmora::ui::components
