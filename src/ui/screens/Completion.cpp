/*
 * Turns a verdict into the word sent to the service; any value other than `Helped` becomes
 * "not_helped".
 */
#include "ui/screens/Completion.h"

namespace velmora::ui::screens {

QString wireName(Completion::Result result) {
    return result == Completion::Helped ? QStringLiteral("helped") : QStringLiteral("not_helped");
}

}  // namespace velmora::ui::screens
