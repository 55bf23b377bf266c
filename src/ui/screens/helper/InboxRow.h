#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

#include "geo/Knowledge.h"
#include "model/RequestDto.h"
#include "ui/components/KeyedListModel.h"
#include "ui/components/ShownText.h"

namespace velmora::ui::screens {

// One card of the inbox, ready to show.
struct InboxRow {
    Q_GADGET
    QML_VALUE_TYPE(inboxRow)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString stateLabel MEMBER stateLabel)
    Q_PROPERTY(QColor stateColor MEMBER stateColor)
    Q_PROPERTY(QString line MEMBER line)
    Q_PROPERTY(QString urgency MEMBER urgency)
    Q_PROPERTY(QStringList chips MEMBER chips)
    Q_PROPERTY(bool responded MEMBER responded)

public:
    qint64 id = 0;
    QString title;
    QString stateLabel;
    QColor stateColor;
    QString line;            // distance · travel time · reward
    QString urgency;         // the wire name for high urgency only; the inbox flags nothing milder
    QStringList chips;       // equipment, at most three
    bool responded = false;  // an own response that still stands (pending, chosen or rejected)

    bool operator==(const InboxRow&) const = default;
};

// The row's texts take their colour emoji from `glyphs`, what the inbox as a whole may draw.
InboxRow inboxRow(const model::RequestDto& request, const std::optional<geo::Knowledge>& knowledge,
                  components::shown::ScreenGlyphs& glyphs);

using InboxRows = components::KeyedRows<InboxRow, &InboxRow::id>;

}  // namespace velmora::ui::screens
