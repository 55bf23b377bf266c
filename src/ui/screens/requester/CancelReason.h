#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace velmora::ui::screens {

// One of the reasons a requester gives for cancelling, as its chip shows it.
struct CancelReason {
    Q_GADGET
    QML_VALUE_TYPE(cancelReason)
    Q_PROPERTY(QString reason MEMBER reason)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool selected MEMBER selected)

public:
    QString reason;  // wire name
    QString label;
    bool selected = false;

    bool operator==(const CancelReason&) const = default;
};

}  // namespace velmora::ui::screens
