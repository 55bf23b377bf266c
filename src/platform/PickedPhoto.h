#pragma once

#include <QByteArray>

#include <optional>
#include <utility>

namespace velmora::platform {

// How a photo pick ends. Without a photo and readable: the user closed the chooser, or a newer pick
// took over, and there is nothing to say. Unreadable: a file was chosen that gave no photo (no image,
// too large to decode, not a regular file), which the screen that asked must say.
struct PickedPhoto {
    PickedPhoto() = default;
    // A photo is its JPEG bytes.
    PickedPhoto(QByteArray photo) : jpeg(std::move(photo)) {}  // NOLINT(google-explicit-constructor)

    static PickedPhoto unreadableFile() {
        PickedPhoto picked;
        picked.unreadable = true;
        return picked;
    }

    std::optional<QByteArray> jpeg;
    bool unreadable = false;
};

}  // namespace velmora::platform
