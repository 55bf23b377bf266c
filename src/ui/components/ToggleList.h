#pragma once

#include <QString>
#include <QStringList>

namespace velmora::ui::components {

// A tile's tap on a list of codes: a code that is there leaves (its first occurrence only), any
// other joins at the end, and the rest keep their order. The service keeps the order it is sent,
// so the user's own codes stay where the service put them.
QStringList toggled(QStringList codes, const QString& code);

}  // namespace velmora::ui::components
