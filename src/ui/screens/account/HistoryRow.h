#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

namespace velmora::ui::screens {

// One entry of the profile's history as it shows: the request's id (decimal text: QML would round a
// 64-bit number past 2^53), its title, the side the user took, and its state.
struct HistoryRow {
    Q_GADGET
    QML_VALUE_TYPE(historyRow)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString role MEMBER role)
    Q_PROPERTY(QString stateLabel MEMBER stateLabel)
    Q_PROPERTY(QColor stateColor MEMBER stateColor)

public:
    QString key;
    QString title;
    QString role;
    QString stateLabel;
    QColor stateColor;

    bool operator==(const HistoryRow&) const = default;
};

}  // namespace velmora::ui::screens
