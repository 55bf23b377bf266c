#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace velmora::platform {

// Files the client writes for its user: readable by this user alone, in a folder no one else may
// enter, so a file briefly created with the usual mode is never open to another local user. A file
// is replaced whole, by a new one renamed into its place: a reader never meets it half written, and
// a link planted where it lies is replaced, never written through. Each returns false when the file
// system refused.
bool makePrivateFolder(const QString& folder);
// An existing file made private; a missing one, or a link in its place, becomes an empty one.
bool makePrivateFile(const QString& file);
bool writePrivateFile(const QString& file, const QByteArray& bytes);
// The file's bytes, read through no link; none when it is missing, a link or not a regular file.
std::optional<QByteArray> readPrivateFile(const QString& file);

}  // namespace velmora::platform
