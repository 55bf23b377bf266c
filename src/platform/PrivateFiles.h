#pragma once

#include <QByteArray>
#include <QString>

namespace velmora::platform {

// Files that hold a secret or a nonce: readable by this user alone, in a folder no one else may
// enter, so a file briefly created with the usual mode is never open to another local user.
// Each returns false when the file system refused.
bool makePrivateFolder(const QString& folder);
bool makePrivateFile(const QString& file);
bool writePrivateFile(const QString& file, const QByteArray& bytes);

}  // namespace velmora::platform
