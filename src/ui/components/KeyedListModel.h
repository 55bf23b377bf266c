#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QVariant>

namespace velmora::ui::components {

// A list of rows keyed by an id for QML lists. A new list is applied as moves, insertions, removals
// and changes of single rows, never as a reset, so a delegate stays bound to its id (and keeps its
// place in view) while the list around it is refreshed. A later row with an id already seen is
// dropped: the first one wins.
class KeyedListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("given by screen models")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    struct Row {
        qint64 key = 0;
        QVariantList values;  // one per role, in the order of the role names

        bool operator==(const Row&) const = default;
    };

    // The role names of the values, in order; the key is the role "key" ahead of them, as decimal
    // text: QML would round a 64-bit number past 2^53.
    explicit KeyedListModel(QList<QByteArray> roles, QObject* parent = nullptr);

    void setRows(QList<Row> rows);
    const QList<Row>& rows() const { return rows_; }
    int count() const { return int(rows_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    void place(qsizetype at, Row row);
    qsizetype find(qint64 key, qsizetype from) const;

    QList<QByteArray> roles_;
    QList<Row> rows_;
};

}  // namespace velmora::ui::components
