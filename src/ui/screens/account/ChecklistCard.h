#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>

#include "ui/components/KeyedListModel.h"

namespace velmora::ui::screens {

// One checklist of the reference base as its card shows it: folded to its title, or open to its
// numbered steps ("1. first step", ...).
struct ChecklistCard {
    Q_GADGET
    QML_VALUE_TYPE(checklistCard)
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool open MEMBER open)
    Q_PROPERTY(QStringList lines MEMBER lines)

public:
    qint64 key = 0;  // a number of the code's own, the same while the card stays in the list
    QString code;
    QString title;
    bool open = false;
    QStringList lines;  // empty while folded

    bool operator==(const ChecklistCard&) const = default;
};

using ChecklistCards = components::KeyedRows<ChecklistCard, &ChecklistCard::key>;

}  // namespace velmora::ui::screens
