/*
 * Maps the phase to the robot icon's opacity and signals changes of the phase.
 */
#include "ui/screens/map/ChatFade.h"

namespace velmora::ui::screens {

ChatFade::ChatFade(QObject* parent) : QObject(parent) {}

double ChatFade::robotOpacity(double phase) {
    if (phase < 0.4)
        return 1;
    // Falls from 1 to 0 over a tenth of the period: phase 0.45 gives 0.5.
    if (phase < 0.5)
        return 1 - (phase - 0.4) * 10;
    if (phase < 0.9)
        return 0;
    return (phase - 0.9) * 10;
}

void ChatFade::setPhase(double phase) {
    if (phase == phase_)
        return;
    phase_ = phase;
    Q_EMIT phaseChanged();
}

}  // namespace velmora::ui::screens
