#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QString>

#include "ui/components/KeyedListModel.h"
#include "ui/screens/requester/ChatLineAction.h"

namespace velmora::ui::screens {

// One line of the assistant chat as its bubble shows it, with what it offers under it.
struct ChatLine {
    Q_GADGET
    QML_VALUE_TYPE(chatLine)
    Q_PROPERTY(bool mine MEMBER mine)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QList<velmora::ui::screens::ChatLineAction> actions MEMBER actions)

public:
    qint64 id = 0;
    bool mine = false;  // the driver's own
    QString content;
    QList<ChatLineAction> actions;

    bool operator==(const ChatLine&) const = default;
};

using ChatLines = components::KeyedRows<ChatLine, &ChatLine::id>;

}  // namespace velmora::ui::screens
