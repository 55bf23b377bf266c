#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

#include "geo/Knowledge.h"
#include "model/RequestDto.h"
#include "ui/components/KeyedListModel.h"

namespace velmora::ui::screens {

// One card of the inbox, ready to show.
struct InboxRow {
    qint64 id = 0;
    QString title;
    QString state;
    QColor stateColor;
    QString line;            // distance · travel time · reward
    QString urgency;         // the wire name for high urgency only; the inbox flags nothing milder
    QStringList chips;       // equipment, at most three
    bool responded = false;  // an own response that still stands (pending, chosen or rejected)

    bool operator==(const InboxRow&) const = default;
};

InboxRow inboxRow(const model::RequestDto& request, const std::optional<geo::Knowledge>& knowledge);

// The role names of the inbox list, in the order of the row's fields after the id.
QList<QByteArray> inboxRoles();
components::KeyedListModel::Row keyedRow(const InboxRow& row);

}  // namespace velmora::ui::screens
