#include "ui/components/TextLookup.h"

#include "strings/Strings.h"

namespace velmora::ui::components {

QString TextLookup::get(const QString& key) const { return Strings::get(key); }

}  // namespace velmora::ui::components
