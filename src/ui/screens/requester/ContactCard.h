#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "model/RequestDto.h"

namespace velmora::ui::screens {

// The chosen helper once their contact is shared, as the requester's view shows them: who, in what
// vehicle, the ways of reaching them, and while they are on the way, the travel time and the code
// to meet by.
struct ContactCard {
    Q_GADGET
    QML_VALUE_TYPE(contactCard)
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString avatarUrl MEMBER avatarUrl)
    Q_PROPERTY(QString vehicleLine MEMBER vehicleLine)
    Q_PROPERTY(QString vehicleColor MEMBER vehicleColor)
    Q_PROPERTY(bool canCall MEMBER canCall)
    Q_PROPERTY(bool canTelegram MEMBER canTelegram)
    Q_PROPERTY(bool canVk MEMBER canVk)
    Q_PROPERTY(QString trackLine MEMBER trackLine)
    Q_PROPERTY(QString meetCode MEMBER meetCode)

public:
    bool shown = false;  // the contact is shared
    QString name;
    QString avatarUrl;  // empty: the initial stands in
    QString vehicleLine;
    QString vehicleColor;
    // A way of reaching the helper shows only when its press would reach them: a number with
    // nothing to dial, or a name that gives no safe link, would make a button that does nothing.
    bool canCall = false;
    bool canTelegram = false;
    bool canVk = false;
    QString trackLine;  // empty once the helper has arrived
    QString meetCode;   // likewise

    bool operator==(const ContactCard&) const = default;
};

// Nothing shown without a shared contact.
ContactCard contactCard(const model::RequestDto& request, const QString& telegramPrefix);

}  // namespace velmora::ui::screens
