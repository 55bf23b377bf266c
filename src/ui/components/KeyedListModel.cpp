/*
 * Answers QML's reads for any row type: subclasses supply the key and the row, this code checks
 * the index and names the roles.
 */
#include "ui/components/KeyedListModel.h"

namespace velmora::ui::components {

namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kRowRole = Qt::UserRole + 1;

}  // namespace

QVariant KeyedListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == kKeyRole)
        return QString::number(keyAt(index.row()));
    // Any other role, `Qt::DisplayRole` included, gives an invalid value.
    return role == kRowRole ? rowAt(index.row()) : QVariant();
}

QHash<int, QByteArray> KeyedListModel::roleNames() const {
    return {{kKeyRole, QByteArrayLiteral("key")}, {kRowRole, QByteArrayLiteral("row")}};
}

}  // namespace velmora::ui::components
