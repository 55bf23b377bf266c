#include "platform/PhotoPicker.h"

#include "platform/AppWindowDialog.h"
#include "platform/FileListLocale.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPointer>
#include <QStandardPaths>
#include <QThreadPool>
#include "platform/Log.h"

#include <sys/stat.h>

#include <algorithm>

namespace velmora::platform {
namespace {

constexpr int kJpegQuality = 85;
// A camera photo is decoded at most this large on its long side: a 48-megapixel one at full size is past
// Qt's allocation limit (and far more than the service keeps).
constexpr int kMaxSide = 4096;

// A FIFO or a device named like a photo would block the reading thread for ever.
bool isRegularFile(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// JPEG has no transparency: transparent parts become white, as on a printed photo, not black.
QImage flattened(QImage image) {
    if (!image.hasAlphaChannel()) {
        return image;
    }
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, image);
    return opaque;
}

}  // namespace

PhotoPicker::Chooser PhotoPicker::fileDialog() {
    return [](const QString& nameFilter, OnChosen onChosen) -> Close {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
            onChosen(std::nullopt);
            return [] {};
        }
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QPointer dialog = new QFileDialog(nullptr, QStringLiteral("Выберите фото"), pictures, nameFilter);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setProxyModel(new FileListLocale(QLocale(), dialog));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        belongToAppWindow(dialog);
        auto answered = std::make_shared<bool>(false);
        auto answer = [answered, onChosen](std::optional<QString> path) {
            if (!std::exchange(*answered, true)) {
                onChosen(std::move(path));
            }
        };
        QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [answer](const QString& path) { answer(path); });
        QObject::connect(dialog, &QFileDialog::rejected, dialog, [answer] { answer(std::nullopt); });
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
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (const QSize size = reader.size(); size.isValid() && std::max(size.width(), size.height()) > kMaxSide) {
        reader.setScaledSize(size.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio));
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        qCWarning(platformLog) << "a picked photo is refused: it does not read as an image";
        return std::nullopt;
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(flattened(image))) {
        return std::nullopt;
    }
    return jpeg;
}

QString PhotoPicker::imageFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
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
