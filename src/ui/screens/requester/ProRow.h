#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace velmora::ui::screens {

// One professional near the request, with the number the requester may call.
struct ProRow {
    Q_GADGET
    QML_VALUE_TYPE(proRow)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString line MEMBER line)
    Q_PROPERTY(QString phone MEMBER phone)

public:
    QString name;
    QString line;  // the trade, the distance, and whether they use the app
    QString phone;

    bool operator==(const ProRow&) const = default;
};

}  // namespace velmora::ui::screens
