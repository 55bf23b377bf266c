#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace velmora::test {

// The image as a file of this format holds it, for a test that hands pictures over as bytes.
inline QByteArray imageBytes(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

}  // namespace velmora::test
