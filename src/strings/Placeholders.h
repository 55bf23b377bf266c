#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace velmora::strings {

// Fills "%N$d" and "%N$s" (N counted from 1) with the N-th argument. A placeholder
// without an argument stays as written; the arguments' own texts are never read for
// placeholders, so a name that happens to contain "%2$s" is shown as typed.
QString fillPlaceholders(QStringView text, const QStringList& args);

}  // namespace velmora::strings
