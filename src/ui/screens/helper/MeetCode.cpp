/*
 * Filters the edited text down to at most four ASCII digits.
 */
#include "ui/screens/helper/MeetCode.h"

#include <QChar>
#include <QList>

namespace velmora::ui::screens {

QString meetCodeInput(QStringView edited) {
    QString code;
    // Goes by whole code points, since some scripts' digits take two UTF-16 units.
    for (const uint c : edited.toUcs4()) {
        if (code.size() == kMeetCodeLength)
            break;
        if (QChar::category(c) == QChar::Number_DecimalDigit)
            code += QChar(u'0' + QChar::digitValue(c));
    }
    return code;
}

}  // namespace velmora::ui::screens
