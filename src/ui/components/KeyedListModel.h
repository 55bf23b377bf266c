#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QSet>
#include <QVariant>

namespace velmora::ui::components {

// A list of rows keyed by an id for QML lists. A new list is applied as moves, insertions, removals
// and changes of single rows, never as a reset, so a delegate stays bound to its id (and keeps its
// place in view) while the list around it is refreshed. A later row with an id already seen is
// dropped: the first one wins. A delegate reads its row whole, as the value type it is (role
// "row"), and its id as decimal text (role "key"): QML would round a 64-bit number past 2^53.
class KeyedListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("given by screen models")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    int count() const { return rowCount(); }

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

protected:
    using QAbstractListModel::QAbstractListModel;

    virtual qint64 keyAt(int row) const = 0;
    virtual QVariant rowAt(int row) const = 0;
};

// The keyed list of one row type, its id the member `Key`.
template <typename Row, qint64 Row::*Key>
class KeyedRows final : public KeyedListModel {
public:
    using KeyedListModel::KeyedListModel;

    void setRows(QList<Row> rows);
    const QList<Row>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }

private:
    qint64 keyAt(int row) const override { return rows_[row].*Key; }
    QVariant rowAt(int row) const override { return QVariant::fromValue(rows_[row]); }

    static QList<Row> firstOfEachKey(QList<Row> rows);
    void removeAllBut(const QList<Row>& target);
    void place(qsizetype at, Row row);
    qsizetype find(qint64 key, qsizetype from) const;

    QList<Row> rows_;
};

template <typename Row, qint64 Row::*Key>
void KeyedRows<Row, Key>::setRows(QList<Row> rows) {
    const QList<Row> target = firstOfEachKey(std::move(rows));
    const int before = count();
    removeAllBut(target);
    for (qsizetype i = 0; i < target.size(); ++i)
        place(i, target[i]);
    if (count() != before)
        Q_EMIT countChanged();
}

template <typename Row, qint64 Row::*Key>
QList<Row> KeyedRows<Row, Key>::firstOfEachKey(QList<Row> rows) {
    QSet<qint64> seen;
    QList<Row> kept;
    for (Row& row : rows) {
        if (!seen.contains(row.*Key)) {
            seen.insert(row.*Key);
            kept.append(std::move(row));
        }
    }
    return kept;
}

template <typename Row, qint64 Row::*Key>
void KeyedRows<Row, Key>::removeAllBut(const QList<Row>& target) {
    QSet<qint64> wanted;
    for (const Row& row : target)
        wanted.insert(row.*Key);
    for (qsizetype i = rows_.size() - 1; i >= 0; --i) {
        if (!wanted.contains(rows_[i].*Key)) {
            beginRemoveRows({}, int(i), int(i));
            rows_.removeAt(i);
            endRemoveRows();
        }
    }
}

// Brings the row with this key to `at` (everything before `at` is already in place), moving it
// up, inserting it or changing it as needed.
template <typename Row, qint64 Row::*Key>
void KeyedRows<Row, Key>::place(qsizetype at, Row row) {
    const qsizetype found = find(row.*Key, at);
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
    if (!(rows_[at] == row)) {
        rows_[at] = std::move(row);
        Q_EMIT dataChanged(index(int(at)), index(int(at)));
    }
}

template <typename Row, qint64 Row::*Key>
qsizetype KeyedRows<Row, Key>::find(qint64 key, qsizetype from) const {
    for (qsizetype i = from; i < rows_.size(); ++i) {
        if (rows_[i].*Key == key)
            return i;
    }
    return -1;
}

}  // namespace velmora::ui::components
