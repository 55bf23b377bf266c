/*
 * Builds an action's log name from its enumeration key and row; an action with none named gives an
 * empty string.
 */
#include "ui/screens/ScreenAction.h"

namespace velmora::ui::screens {

QString ScreenAction::name() const {
    if (!named())
        return {};
    const QString action = QString::fromLatin1(enumeration_.valueToKey(value_));
    return row_.isEmpty() ? action : action + u' ' + row_;
}

}  // namespace velmora::ui::screens
