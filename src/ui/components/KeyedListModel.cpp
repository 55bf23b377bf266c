#include "ui/components/KeyedListModel.h"

#include <QSet>

namespace velmora::ui::components {

namespace {

constexpr int kKeyRole = Qt::UserRole;

QList<KeyedListModel::Row> firstOfEachKey(QList<KeyedListModel::Row> rows) {
    QSet<qint64> seen;
    QList<KeyedListModel::Row> kept;
    for (auto& row : rows) {
        if (!seen.contains(row.key)) {
            seen.insert(row.key);
            kept.append(std::move(row));
        }
    }
    return kept;
}

}  // namespace

KeyedListModel::KeyedListModel(QList<QByteArray> roles, QObject* parent)
    : QAbstractListModel(parent), roles_(std::move(roles)) {}

void KeyedListModel::setRows(QList<Row> rows) {
    const QList<Row> target = firstOfEachKey(std::move(rows));
    QSet<qint64> wanted;
    for (const Row& row : target)
        wanted.insert(row.key);
    const int before = count();
    for (qsizetype i = rows_.size() - 1; i >= 0; --i) {
        if (!wanted.contains(rows_[i].key)) {
            beginRemoveRows({}, int(i), int(i));
            rows_.removeAt(i);
            endRemoveRows();
        }
    }
    for (qsizetype i = 0; i < target.size(); ++i)
        place(i, target[i]);
    if (count() != before)
        Q_EMIT countChanged();
}

// Brings the row with this key to `at` (everything before `at` is already in place), moving it
// up, inserting it or changing it as needed.
void KeyedListModel::place(qsizetype at, Row row) {
    const qsizetype found = find(row.key, at);
    if (found < 0) {
        beginInsertRows({}, int(at), int(at));
        rows_.insert(at, std::move(row));
        endInsertRows();
        return;
    }
    if (found != at) {
        beginMoveRows({}, int(found), int(found), {}, int(at));
        rows_.move(found, at);
        endMoveRows();
    }
    if (rows_[at] != row) {
        rows_[at] = std::move(row);
        Q_EMIT dataChanged(index(int(at)), index(int(at)));
    }
}

qsizetype KeyedListModel::find(qint64 key, qsizetype from) const {
    for (qsizetype i = from; i < rows_.size(); ++i) {
        if (rows_[i].key == key)
            return i;
    }
    return -1;
}

int KeyedListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant KeyedListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = rows_[index.row()];
    if (role == kKeyRole)
        return QString::number(row.key);
    const int value = role - kKeyRole - 1;
    return value >= 0 && value < row.values.size() ? row.values[value] : QVariant();
}

QHash<int, QByteArray> KeyedListModel::roleNames() const {
    QHash<int, QByteArray> names{{kKeyRole, QByteArrayLiteral("key")}};
    for (qsizetype i = 0; i < roles_.size(); ++i)
        names.insert(kKeyRole + 1 + int(i), roles_[i]);
    return names;
}

}  // namespace velmora::ui::components
