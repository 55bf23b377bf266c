/*
 * Parses six fixed hex strings once, inside a function-local static, and hands out references into
 * it. A colour asked for during another file's static initialisation is therefore already parsed,
 * and concurrent first calls build it only once.
 */
#include "ui/theme/Brand.h"

#include "ui/theme/Hex.h"

namespace velmora::ui::theme {

namespace {

struct BrandColors {
    QColor primary = hex(u"#D84315");
    QColor secondary = hex(u"#1565C0");
    QColor success = hex(u"#2E7D32");
    QColor warning = hex(u"#F9A825");
    QColor danger = hex(u"#C62828");
    QColor muted = hex(u"#75777C");
};

const BrandColors& brand() {
    static const BrandColors colors;
    return colors;
}

}  // namespace

const QColor& Primary() { return brand().primary; }
const QColor& Secondary() { return brand().secondary; }
const QColor& Success() { return brand().success; }
const QColor& Warning() { return brand().warning; }
const QColor& Danger() { return brand().danger; }
const QColor& Muted() { return brand().muted; }

}  // namespace velmora::ui::theme
