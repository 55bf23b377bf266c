/*
 * Routes ask, dismiss and closeUnless through setAsked, so askedChanged fires only when the flag
 * flips.
 */
#include "ui/components/Question.h"

namespace velmora::ui::components {

void Question::closeUnless(bool stillAskable) {
    if (!stillAskable)
        dismiss();
}

void Question::setAsked(bool asked) {
    if (asked == asked_)
        return;
    asked_ = asked;
    Q_EMIT askedChanged();
}

}  // namespace velmora::ui::components
