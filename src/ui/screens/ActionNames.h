#pragma once

#include <QString>

// The names of the actions that more than one screen runs. A failed call is taken back by a later
// success of the action of the same name, and a create-call on its way shows on its own button.
namespace velmora::ui::screens::action {

inline const QString load = QStringLiteral("load");
inline const QString photo = QStringLiteral("photo");
inline const QString complete = QStringLiteral("complete");
inline const QString review = QStringLiteral("review");

}  // namespace velmora::ui::screens::action
