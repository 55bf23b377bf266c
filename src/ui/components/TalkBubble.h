#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QString>

#include "model/RequestMessages.h"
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

// The messages' bubbles, their texts bounded as paragraphs that share the colour emoji one
// conversation can draw; the newest take theirs first, as they are what the user reads.
QList<TalkBubble> talkBubbles(const QList<model::RequestMessageDto>& messages);

}  // namespace velmora::ui::components
