#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

#include "geo/Knowledge.h"
#include "model/RequestDto.h"
#include "ui/screens/helper/HelperPhase.h"

namespace velmora::ui::screens {

// Everything the helper's view of a request shows of the request itself, ready to bind.
struct HelperCard {
    Q_GADGET
    QML_VALUE_TYPE(helperCard)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString stateLabel MEMBER stateLabel)
    Q_PROPERTY(QColor stateColor MEMBER stateColor)
    Q_PROPERTY(QString reward MEMBER reward)
    Q_PROPERTY(QString distance MEMBER distance)
    Q_PROPERTY(bool unverified MEMBER unverified)
    Q_PROPERTY(QString urgency MEMBER urgency)
    Q_PROPERTY(QStringList chips MEMBER chips)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(bool showRequester MEMBER showRequester)
    Q_PROPERTY(QString requesterName MEMBER requesterName)
    Q_PROPERTY(QString requesterAvatarUrl MEMBER requesterAvatarUrl)
    Q_PROPERTY(QString vehicleColor MEMBER vehicleColor)
    Q_PROPERTY(QString vehicleLine MEMBER vehicleLine)
    Q_PROPERTY(double zoom MEMBER zoom)
    Q_PROPERTY(int phase MEMBER phase)
    Q_PROPERTY(bool confirmed MEMBER confirmed)
    Q_PROPERTY(bool canCall MEMBER canCall)
    Q_PROPERTY(bool canWriteTelegram MEMBER canWriteTelegram)
    Q_PROPERTY(bool completedByMe MEMBER completedByMe)
    Q_PROPERTY(bool showReview MEMBER showReview)
    Q_PROPERTY(QString closingLine MEMBER closingLine)
    Q_PROPERTY(bool showTalk MEMBER showTalk)

public:
    QString title;
    QString stateLabel;
    QColor stateColor;
    QString reward;
    QString distance;
    bool unverified = false;
    QString urgency;  // wire name; every urgency shows here, low included
    QStringList chips;
    QString description;
    bool showRequester = false;  // the description section, with the requester, only when there is a description
    QString requesterName;
    QString requesterAvatarUrl;
    QString vehicleColor;
    QString vehicleLine;
    double zoom = 13.0;  // closer in for an exact point
    int phase = HelperPhase::NotChosen;
    // The chosen helper's trip: met (photos, completion) or still on the way (meet code).
    bool confirmed = false;
    bool canCall = false;
    bool canWriteTelegram = false;
    bool completedByMe = false;
    // The closing block: the review for the chosen helper of a done request not yet reviewed,
    // otherwise the line of how the request ended.
    bool showReview = false;
    QString closingLine;
    bool showTalk = false;

    bool operator==(const HelperCard&) const = default;
};

HelperCard helperCard(const model::RequestDto& request, const std::optional<geo::Knowledge>& knowledge,
                      const QString& telegramPrefix);

// ", АИ-95" after the vehicle line when the vehicle names its octane, else nothing.
QString octaneSuffix(const model::VehicleDto& vehicle);

}  // namespace velmora::ui::screens
