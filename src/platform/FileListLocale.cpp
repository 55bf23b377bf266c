/*
 * Rewrites the displayed text of the size and date columns from the file system model's raw values
 * and passes everything else through unchanged.
 */
#include "platform/FileListLocale.h"

#include <QFileSystemModel>

namespace velmora::platform {
namespace {

// The columns of the file system model the dialog shows.
constexpr int kSizeColumn = 1;
constexpr int kModifiedColumn = 3;

}  // namespace

FileListLocale::FileListLocale(QLocale locale, QObject* parent)
    : QIdentityProxyModel(parent), locale_(std::move(locale)) {}

QVariant FileListLocale::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Sorting and icons use other roles, so they still see the source's own data; so does any
    // source that is not a file system model.
    if (role != Qt::DisplayRole || !files || (index.column() != kSizeColumn && index.column() != kModifiedColumn))
        return QIdentityProxyModel::data(index, role);
    // The file system model only understands its own indexes, not the proxy's.
    const QModelIndex source = mapToSource(index);
    if (index.column() == kModifiedColumn)
        return locale_.toString(files->lastModified(source), QLocale::ShortFormat);
    // Folders get an empty size; files get one decimal in steps of 1024, so 1536 bytes shows as
    // 1.5 units.
    return files->isDir(source) ? QString()
                                : locale_.formattedDataSize(files->size(source), 1, QLocale::DataSizeTraditionalFormat);
}

}  // namespace velmora::platform
