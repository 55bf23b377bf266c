#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace velmora::ui::screens {

// One line of the assistant dialogue about a request.
struct DialogLine {
    Q_GADGET
    QML_VALUE_TYPE(dialogLine)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool mine MEMBER mine)

public:
    QString text;
    bool mine = false;  // the requester's own, shown apart from the assistant's

    bool operator==(const DialogLine&) const = default;
};

}  // namespace velmora::ui::screens
