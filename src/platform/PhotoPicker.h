#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "platform/PickedPhoto.h"

#include <functional>
#include <optional>

namespace velmora::platform {

// Lets the user choose one image file and hands it over as JPEG bytes. The file is decoded with its
// EXIF orientation applied and re-encoded off the main thread; the answer always comes once, later,
// on the main thread. One pick at a time: a new pick answers the one before with nothing. A chosen
// file that gives no photo answers as unreadable.
class PhotoPicker : public QObject {
    Q_OBJECT

public:
    using OnPhoto = std::function<void(PickedPhoto picked)>;
    using OnChosen = std::function<void(std::optional<QString> path)>;
    using Close = std::function<void()>;
    // Shows a chooser limited to `nameFilter`, answers once with the chosen path or nothing, and gives
    // back what closes it unanswered.
    using Chooser = std::function<Close(const QString& nameFilter, OnChosen onChosen)>;

    // The desktop's file dialog, which keeps its state privately in `stateFolder` (none: the app's
    // configuration folder); without a widget application no chooser can show and every pick answers
    // nothing.
    static Chooser fileDialog(QString stateFolder = {});

    explicit PhotoPicker(Chooser chooser = fileDialog(), QObject* parent = nullptr);
    ~PhotoPicker() override;

    void pick(OnPhoto onPhoto);

    // The image file at `path` as JPEG at quality 85, upright, at most 4096 px on its long side and
    // 4 MiB, and its pixels alone: nothing of the file's texts, EXIF (its place included), XMP,
    // thumbnail or colour profile. Nothing when it is no readable image of a format read from its own
    // file alone.
    static std::optional<QByteArray> toJpeg(const QString& path);
    // "Изображения (*.jpg *.png ...)": the formats read from their own file alone that this Qt reads.
    static QString imageFilter();

private:
    void deliver(quint64 attempt, PickedPhoto picked);
    void answerPending(PickedPhoto picked);

    Chooser chooser_;
    OnPhoto pending_;
    Close closeChooser_;
    quint64 attempt_ = 0;
};

}  // namespace velmora::platform
