#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

#include "geo/Knowledge.h"
#include "model/RequestDto.h"

namespace velmora::ui::screens {

// Everything the creation screen shows of a draft as the service analysed it, ready to bind; all
// empty while there is no draft.
struct DraftCard {
    Q_GADGET
    QML_VALUE_TYPE(draftCard)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString quotedDescription MEMBER quotedDescription)
    Q_PROPERTY(bool offtopic MEMBER offtopic)
    Q_PROPERTY(bool aiUnavailable MEMBER aiUnavailable)
    Q_PROPERTY(QString failureCode MEMBER failureCode)
    Q_PROPERTY(QString vehicleType MEMBER vehicleType)
    Q_PROPERTY(QString urgency MEMBER urgency)
    Q_PROPERTY(bool lowConfidence MEMBER lowConfidence)
    Q_PROPERTY(QString equipmentNeededLine MEMBER equipmentNeededLine)
    Q_PROPERTY(QString equipmentAltLine MEMBER equipmentAltLine)
    // Spelled as QML's list<string>: the QML checks take QStringList for another type.
    Q_PROPERTY(QList<QString> actionsNow MEMBER actionsNow)
    Q_PROPERTY(QList<QString> questionLines MEMBER questionLines)
    Q_PROPERTY(QString answerPlaceholder MEMBER answerPlaceholder)

public:
    QString title;
    QString quotedDescription;
    bool offtopic = false;
    bool aiUnavailable = false;
    QString failureCode;  // empty when the service named none
    QString vehicleType;  // wire name
    QString urgency;      // wire name, empty when the service named none
    bool lowConfidence = false;
    // The equipment lines stay empty until the reference base has arrived to name the items.
    QString equipmentNeededLine;
    QString equipmentAltLine;
    QList<QString> actionsNow;
    QList<QString> questionLines;  // one bullet line a question
    QString answerPlaceholder;     // the first question

    bool operator==(const DraftCard&) const = default;
};

DraftCard draftCard(const model::RequestDto& draft, const std::optional<geo::Knowledge>& knowledge);

}  // namespace velmora::ui::screens
