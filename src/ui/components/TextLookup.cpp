/*
 * Passes QML's lookups straight to the same strings table that the C++ models use.
 */
#include "ui/components/TextLookup.h"

#include "strings/Strings.h"

namespace velmora::ui::components {

QString TextLookup::get(const QString& key) const { return Strings::get(key); }

QString TextLookup::format(const QString& key, int n) const { return Strings::format(key, n); }

}  // namespace velmora::ui::components
