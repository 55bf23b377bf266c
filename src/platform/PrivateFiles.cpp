#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace velmora::platform {
namespace {

constexpr QFile::Permissions kOwnerFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kOwnerFolder = kOwnerFile | QFile::ExeOwner;

}  // namespace

bool makePrivateFolder(const QString& folder) {
    return QDir().mkpath(folder) && QFile::setPermissions(folder, kOwnerFolder);
}

bool makePrivateFile(const QString& file) { return QFile::setPermissions(file, kOwnerFile); }

bool writePrivateFile(const QString& file, const QByteArray& bytes) {
    if (!makePrivateFolder(QFileInfo(file).absolutePath()))
        return false;
    QSaveFile out(file);
    return out.open(QIODevice::WriteOnly) && out.setPermissions(kOwnerFile) && out.write(bytes) == bytes.size() &&
           out.commit();
}

}  // namespace velmora::platform
