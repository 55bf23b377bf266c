#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace velmora::test {

// Picture files that carry their owner's words besides their pixels, as cameras and editors leave
// them: a name, an address, a phone number and a place.
namespace owners {
inline const QByteArray kComment = "Ivan Petrov, Tverskaya 7 kv 12, +7 999 123-45-67";
inline const QByteArray kPlace = "55.7601,37.6186";
}  // namespace owners

// A PNG of `image` with a text chunk ("tEXt", "iTXt" or "zTXt") saying `text` under `keyword`.
QByteArray pngWithText(const QImage& image, const QByteArray& chunk, const QByteArray& keyword, const QByteArray& text);
// A JPEG of `image` with `segments` (each a whole marker segment) right after its start.
QByteArray jpegWith(const QImage& image, const QList<QByteArray>& segments);
// A comment segment ("COM").
QByteArray jpegComment(const QByteArray& text);
// An EXIF segment: the orientation, a GPS block at `owners::kPlace` and a thumbnail of the picture.
QByteArray exifWithGpsAndThumbnail(quint16 orientation);
// An XMP segment describing the photo with `text`.
QByteArray xmpDescribing(const QByteArray& text);

// What a JPEG carries besides its pixels: every segment that is not the picture's own (the JFIF
// header, tables, frame, scans), named by its marker ("APP1", "COM"...).
QStringList jpegExtras(const QByteArray& jpeg);

}  // namespace velmora::test
