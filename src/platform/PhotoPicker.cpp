#include "platform/PhotoPicker.h"

#include "platform/AppWindowDialog.h"
#include "platform/FileListLocale.h"
#include "platform/PngRows.h"
#include "platform/PrivateFiles.h"

#include <QApplication>
#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QThreadPool>
#include "platform/Log.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>

namespace velmora::platform {
namespace {

constexpr int kJpegQuality = 85;
// A camera photo is decoded at most this large on its long side: a 48-megapixel one at full size is past
// Qt's allocation limit (and far more than the service keeps).
constexpr int kMaxSide = 4096;
// What one upload carries at most: a photo of fine detail (or of noise) is sent smaller instead.
constexpr qsizetype kMaxJpegBytes = 4 * 1024 * 1024;
// Formats that are read from the one file alone, by their content, whatever the file's name: SVG, which
// draws the files its images name from anywhere on the disk, is neither offered nor read.
constexpr std::array<const char*, 6> kReadFormats = {"jpeg", "jpg", "png", "webp", "gif", "bmp"};

bool isReadFormat(const QByteArray& format) {
    return std::any_of(kReadFormats.begin(), kReadFormats.end(),
                       [&format](const char* read) { return format == read; });
}

// Upright, no larger than the limit on its long side; nothing unless its content is of a format read
// from its own file alone, whatever the file's name.
QImage readScaled(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    if (!isReadFormat(reader.format()))
        return {};
    if (const QSize size = reader.size(); size.isValid() && std::max(size.width(), size.height()) > kMaxSide) {
        if (reader.format() == "png")
            return readPngScaled(path, kMaxSide);
        reader.setScaledSize(size.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio));
    }
    return reader.read();
}

std::optional<QByteArray> encoded(const QImage& image) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(image))
        return std::nullopt;
    return jpeg;
}

// A FIFO or a device named like a photo would block the reading thread for ever.
bool isRegularFile(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// What is sent is the picture alone. Qt's writer copies an image's texts (a PNG's text chunks, a JPEG's
// comments: names, addresses, places) into the JPEG, and its colour profile; a fresh image of the
// pixels carries none of them, nor EXIF, XMP or a thumbnail, which Qt only reads. The orientation
// was applied as the file was read. The colours are turned into sRGB before the profile goes, and
// transparent parts become white, as on a printed photo, not black: JPEG has no transparency.
QImage pixelsOnly(QImage image) {
    if (image.isNull())
        return image;
    if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace::SRgb)
        image.convertToColorSpace(QColorSpace::SRgb);
    QImage bare(image.size(), QImage::Format_RGB32);
    bare.fill(Qt::white);
    QPainter(&bare).drawImage(0, 0, image);
    return bare;
}

// Qt's file dialog keeps the folders it showed in the desktop's own QtProject.conf, which every local
// user may read: the client's dialogs keep theirs in its private folder, in a file of the user's alone
// (later saves keep its mode). Before each dialog, which reads it as it is made.
void keepDialogStateIn(const QString& folder) {
    if (!makePrivateFile(folder + QStringLiteral("/QtProject.conf"))) {
        qCWarning(platformLog) << "the file dialog's state has no private folder: the desktop's own is used";
        return;
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

}  // namespace

PhotoPicker::Chooser PhotoPicker::fileDialog(QString stateFolder) {
    return [stateFolder](const QString& nameFilter, OnChosen onChosen) -> Close {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
            onChosen(std::nullopt);
            return [] {};
        }
        // A desktop without a pictures folder is common: Qt's dialog would then open elsewhere with the
        // missing folder's name typed in as the file to open.
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        const QString start = QDir(pictures).exists() ? pictures : QDir::homePath();
        keepDialogStateIn(stateFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                                                : stateFolder);
        QPointer dialog = new QFileDialog(nullptr, QStringLiteral("Выберите фото"), start, nameFilter);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setProxyModel(new FileListLocale(QLocale(), dialog));
        belongToAppWindow(dialog);
        auto answered = std::make_shared<bool>(false);
        auto answer = [answered, onChosen](std::optional<QString> path) {
            if (!std::exchange(*answered, true)) {
                onChosen(std::move(path));
            }
        };
        QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [answer](const QString& path) { answer(path); });
        QObject::connect(dialog, &QFileDialog::rejected, dialog, [answer] { answer(std::nullopt); });
        // Qt's file dialog drops the delete-on-close it is given (each pick left one behind), and saves its
        // state only as it goes.
        QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
        dialog->open();
        return [dialog, answered] {
            *answered = true;
            if (dialog) {
                dialog->close();
            }
        };
    };
}

PhotoPicker::PhotoPicker(Chooser chooser, QObject* parent) : QObject(parent), chooser_(std::move(chooser)) {}

PhotoPicker::~PhotoPicker() {
    if (closeChooser_) {
        closeChooser_();
    }
}

void PhotoPicker::pick(OnPhoto onPhoto) {
    if (closeChooser_) {
        std::exchange(closeChooser_, {})();
    }
    answerPending({});
    pending_ = std::move(onPhoto);
    const quint64 attempt = ++attempt_;
    QPointer self(this);
    closeChooser_ = chooser_(imageFilter(), [self, attempt](std::optional<QString> path) {
        if (!self || self->attempt_ != attempt) {
            return;
        }
        self->closeChooser_ = {};
        if (!path) {
            self->deliver(attempt, {});
            return;
        }
        auto done = [self, attempt](std::optional<QByteArray> jpeg) {
            if (self) {
                self->deliver(attempt, jpeg ? PickedPhoto(std::move(*jpeg)) : PickedPhoto::unreadableFile());
            }
        };
        // Decoding and encoding a camera photo takes long enough to stall the window. The pool thread
        // only moves `done` on; it is called back on the main thread, where the picker may have gone.
        QThreadPool::globalInstance()->start([file = *path, done = std::move(done)]() mutable {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [done = std::move(done), jpeg = toJpeg(file)]() mutable { done(std::move(jpeg)); },
                Qt::QueuedConnection);
        });
    });
}

std::optional<QByteArray> PhotoPicker::toJpeg(const QString& path) {
    if (!isRegularFile(path)) {
        qCWarning(platformLog) << "a picked photo is refused: not a regular file";
        return std::nullopt;
    }
    QImage image = pixelsOnly(readScaled(path));
    if (image.isNull()) {
        qCWarning(platformLog) << "a picked photo is refused: it does not read as an image";
        return std::nullopt;
    }
    std::optional<QByteArray> jpeg = encoded(image);
    // Each step takes off about half the pixels, and so about half the bytes.
    while (jpeg && jpeg->size() > kMaxJpegBytes && std::min(image.width(), image.height()) > 1) {
        image = image.scaled(image.size() * 0.7, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        jpeg = encoded(image);
    }
    return jpeg;
}

QString PhotoPicker::imageFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        if (isReadFormat(format)) {
            patterns << QStringLiteral("*.") + QString::fromLatin1(format);
        }
    }
    return QStringLiteral("Изображения (%1)").arg(patterns.join(u' '));
}

void PhotoPicker::deliver(quint64 attempt, PickedPhoto picked) {
    if (attempt == attempt_) {
        answerPending(std::move(picked));
    }
}

void PhotoPicker::answerPending(PickedPhoto picked) {
    if (!pending_) {
        return;
    }
    // Queued even when the answer is ready, so a caller is never re-entered from its own pick.
    QMetaObject::invokeMethod(
        this, [onPhoto = std::exchange(pending_, {}), picked = std::move(picked)] { onPhoto(picked); },
        Qt::QueuedConnection);
}

}  // namespace velmora::platform
