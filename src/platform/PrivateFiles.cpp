/*
 * Creates, replaces and reads small files through raw descriptors, with Qt used for paths and
 * permissions. A write first makes the folder private, then fills a temporary file there and
 * renames it over the target. Making a missing file private goes down the same path with no bytes.
 * A read opens first and judges the open descriptor afterwards.
 */
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace velmora::platform {
namespace {

constexpr QFile::Permissions kOwnerFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kOwnerFolder = kOwnerFile | QFile::ExeOwner;
// The client's own files are a few lines; anything larger was not written by it.
constexpr qsizetype kLargestRead = 1024 * 1024;

// A write may take only part of the bytes, so the loop goes on from where it stopped. An
// interrupted call is repeated; a step of zero counts as failure, or the loop might never end.
bool writeAll(int descriptor, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

std::optional<QByteArray> readAll(int descriptor) {
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t step = ::read(descriptor, buffer, sizeof buffer);
        if (step < 0 && errno == EINTR)
            continue;
        // Tested before appending: exactly 1 MiB still passes, one byte more gives nothing rather
        // than a cut-off text.
        if (step < 0 || bytes.size() + step > kLargestRead)
            return std::nullopt;
        if (step == 0)
            return bytes;
        bytes.append(buffer, step);
    }
}

}  // namespace

bool makePrivateFolder(const QString& folder) {
    return QDir().mkpath(folder) && QFile::setPermissions(folder, kOwnerFolder);
}

bool makePrivateFile(const QString& file) {
    const QFileInfo info(file);
    // The link test is needed beside exists(), which follows links: without it the permissions of
    // the link's target would be changed.
    if (info.isSymLink() || !info.exists())
        return writePrivateFile(file, {});
    return info.isFile() && QFile::setPermissions(file, kOwnerFile);
}

bool writePrivateFile(const QString& file, const QByteArray& bytes) {
    if (!makePrivateFolder(QFileInfo(file).absolutePath()))
        return false;
    const QByteArray target = QFile::encodeName(file);
    // A name of its own beside the file, made new (never an existing file or link) and the user's alone.
    QByteArray fresh = target + ".XXXXXX";
    const int descriptor = ::mkostemp(fresh.data(), O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // The bytes must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file.
    bool written = writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    // close() stands first so that it runs even after a failed write; its own failure also
    // prevents the rename.
    written = ::close(descriptor) == 0 && written;
    if (written && ::rename(fresh.constData(), target.constData()) == 0)
        return true;
    ::unlink(fresh.constData());
    return false;
}

std::optional<QByteArray> readPrivateFile(const QString& file) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer before the type check below
    // could reject it.
    const int descriptor = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status {};
    std::optional<QByteArray> bytes;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode))
        bytes = readAll(descriptor);
    ::close(descriptor);
    return bytes;
}

}  // namespace velmora::platform
