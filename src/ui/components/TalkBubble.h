#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "ui/components/KeyedListModel.h"

namespace velmora::ui::components {

// One message of a request's conversation as its bubble shows it.
struct TalkBubble {
    Q_GADGET
    QML_VALUE_TYPE(talkBubble)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool mine MEMBER mine)

public:
    qint64 id = 0;
    QString text;
    bool mine = false;  // the viewer's own, at the end of the row

    bool operator==(const TalkBubble&) const = default;
};

using TalkBubbles = KeyedRows<TalkBubble, &TalkBubble::id>;

}  // namespace velmora::ui::components
