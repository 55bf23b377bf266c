/*
 * Changes its own copy of the list: toggling B in A, B, C gives A, C.
 */
#include "ui/components/ToggleList.h"

namespace velmora::ui::components {

QStringList toggled(QStringList codes, const QString& code) {
    const qsizetype at = codes.indexOf(code);
    if (at >= 0)
        codes.removeAt(at);
    else
        codes.append(code);
    return codes;
}

}  // namespace velmora::ui::components
