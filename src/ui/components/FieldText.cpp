/*
 * Both directions go through `holding()`: `after()` works out the shown text again to compare, so
 * no edited flag is needed.
 */
#include "ui/components/FieldText.h"

namespace velmora::ui::components::field {

QString holding(const QString& value) {
    return value.size() <= kWholeChars && shown::whole(value, shown::kParagraph) ? value : shown::paragraph(value);
}

QString after(const QString& value, const QString& typed) { return typed == holding(value) ? value : typed; }

}  // namespace velmora::ui::components::field
