/*
 * Builds PNG and JPEG files that carry text, a place or a thumbnail beside the picture, and lists
 * which such segments a JPEG has. imageBytes encodes the picture, then chunks or segments made by
 * hand are spliced in after the file's opening part. The segment makers return whole segments,
 * marker and length included, ready for jpegWith, and jpegExtras walks the same layout back.
 */
#include "support/PhotoMetadata.h"

#include "support/ImageBytes.h"

#include <QtEndian>

namespace velmora::test {
namespace {

QByteArray bigEndian16(quint16 value) {
    QByteArray bytes(2, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray bigEndian32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// Runs bit by bit, lowest first: 0U - (crc & 1U) is all ones when the low bit is set and zero
// otherwise, so the polynomial is mixed in without a branch.
quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xffffffffU;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

// The length counts the data alone, while the checksum covers type and data.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    return bigEndian32(quint32(data.size())) + type + data + bigEndian32(crc32(type + data));
}

// The length counts its own two bytes but not the marker: a payload of 5 writes 7. Being 16 bits
// wide, it limits the payload to 65533 bytes.
QByteArray segment(quint8 marker, const QByteArray& payload) {
    return QByteArray(1, char(0xff)) + char(marker) + bigEndian16(quint16(payload.size() + 2)) + payload;
}

// One entry of a TIFF directory: a tag, its type, its count and its value or where it lies.
struct Entry {
    quint16 tag;
    quint16 type;
    quint32 count;
    quint32 value;  // a SHORT sits in the high half, as big-endian TIFF keeps it
};

constexpr quint16 kShort = 3;
constexpr quint16 kLong = 4;
constexpr quint16 kAscii = 2;
constexpr quint16 kRational = 5;

QByteArray directory(const QList<Entry>& entries, quint32 next) {
    QByteArray bytes = bigEndian16(quint16(entries.size()));
    for (const Entry& entry : entries)
        bytes += bigEndian16(entry.tag) + bigEndian16(entry.type) + bigEndian32(entry.count) + bigEndian32(entry.value);
    return bytes + bigEndian32(next);
}

// Must match what directory() writes, since offsets are computed from it: the count, 12 bytes an
// entry and the offset of the next directory. Three entries take 42 bytes.
constexpr quint32 directorySize(int entries) { return 2 + 12 * quint32(entries) + 4; }

QByteArray degrees(quint32 whole, quint32 minutes, quint32 secondsTimes100) {
    return bigEndian32(whole) + bigEndian32(1) + bigEndian32(minutes) + bigEndian32(1) + bigEndian32(secondsTimes100) +
           bigEndian32(100);
}

QString markerName(quint8 marker) {
    if (marker >= 0xe0 && marker <= 0xef)
        return QStringLiteral("APP%1").arg(marker - 0xe0);
    if (marker == 0xfe)
        return QStringLiteral("COM");
    return QStringLiteral("FF%1").arg(marker, 2, 16, QLatin1Char('0')).toUpper();
}

// Tables, frames and restart intervals: what drawing the picture needs.
bool isPictures(quint8 marker, const QByteArray& payload) {
    // Only a JFIF APP0 belongs to the picture; an APP0 with other contents counts as an extra.
    if (marker == 0xe0)
        return payload.startsWith(QByteArray("JFIF\0", 5));
    return marker == 0xdb || marker == 0xdd || (marker >= 0xc0 && marker <= 0xcf);
}

}  // namespace

// Any chunk type other than tEXt and zTXt gets the iTXt layout. For zTXt the four length bytes
// that qCompress puts ahead of the zlib stream are dropped.
QByteArray pngWithText(const QImage& image, const QByteArray& chunk, const QByteArray& keyword,
                       const QByteArray& text) {
    QByteArray data = keyword + '\0';
    if (chunk == "tEXt")
        data += text;
    else if (chunk == "zTXt")
        data += QByteArray(1, '\0') + qCompress(text).mid(4);  // method 0: a zlib stream
    else
        data += QByteArray("\0\0ru\0", 5) + keyword + '\0' + text;  // uncompressed, in Russian
    const QByteArray png = imageBytes(image, "PNG");
    // IHDR takes 25 bytes: 4 of length, 4 of type, 13 of data and 4 of checksum.
    constexpr int kAfterHeader = 8 + 25;  // the signature and IHDR
    return png.left(kAfterHeader) + pngChunk(chunk, data) + png.mid(kAfterHeader);
}

QByteArray jpegWith(const QImage& image, const QList<QByteArray>& segments) {
    const QByteArray plain = imageBytes(image, "JPEG", 95);
    QByteArray joined;
    for (const QByteArray& one : segments)
        joined += one;
    return plain.left(2) + joined + plain.mid(2);
}

QByteArray jpegComment(const QByteArray& text) { return segment(0xfe, text); }

QByteArray exifWithGpsAndThumbnail(quint16 orientation) {
    const QByteArray description = owners::kPlace + '\0';
    const QByteArray thumbnail = imageBytes(QImage(8, 8, QImage::Format_RGB32), "JPEG");
    // Laid out one after another from the TIFF header: IFD0, the GPS directory and its values, the
    // description, IFD1 and the thumbnail it points at.
    constexpr quint32 kIfd0 = 8;
    // Offsets count from the TIFF header, so the parts must be appended below in this order. The
    // GPS directory lies at 8 + 42 = 50, the latitude at 50 + 54 = 104, the longitude at 128 and
    // the description at 152.
    constexpr quint32 kGps = kIfd0 + directorySize(3);
    constexpr quint32 kLatitude = kGps + directorySize(4);
    constexpr quint32 kLongitude = kLatitude + 24;
    constexpr quint32 kDescription = kLongitude + 24;
    const quint32 ifd1 = kDescription + quint32(description.size());
    const quint32 thumbnailAt = ifd1 + directorySize(2);

    QByteArray tiff = QByteArray("MM\0\x2a", 4) + bigEndian32(kIfd0);
    // Orientation 6 is stored as 0x00060000, so that its two bytes come first in the value field.
    tiff += directory({{0x010e, kAscii, quint32(description.size()), kDescription},
                       {0x0112, kShort, 1, quint32(orientation) << 16},
                       {0x8825, kLong, 1, kGps}},
                      ifd1);
    tiff += directory({{0x0001, kAscii, 2, quint32('N') << 24},
                       {0x0002, kRational, 3, kLatitude},
                       {0x0003, kAscii, 2, quint32('E') << 24},
                       {0x0004, kRational, 3, kLongitude}},
                      0);
    tiff += degrees(55, 45, 3636) + degrees(37, 37, 696) + description;
    tiff += directory({{0x0201, kLong, 1, thumbnailAt}, {0x0202, kLong, 1, quint32(thumbnail.size())}}, 0);
    tiff += thumbnail;
    return segment(0xe1, QByteArray("Exif\0\0", 6) + tiff);
}

QByteArray xmpDescribing(const QByteArray& text) {
    return segment(0xe1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) +
                             "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                             "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
                             "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:description>" +
                             text + "</dc:description></rdf:Description></rdf:RDF></x:xmpmeta>");
}

// Lists, in file order, the segments before the scan that drawing does not need; an empty list
// means the scan was reached with nothing extra before it.
QStringList jpegExtras(const QByteArray& jpeg) {
    QStringList extras;
    if (!jpeg.startsWith("\xff\xd8"))
        return {QStringLiteral("no JPEG")};
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && quint8(jpeg[at]) == 0xff) {
        const quint8 marker = quint8(jpeg[at + 1]);
        if (marker == 0xda)  // the scan: the pixels follow
            return extras;
        const quint16 length = qFromBigEndian<quint16>(jpeg.constData() + at + 2);
        const QByteArray payload = jpeg.mid(at + 4, length - 2);
        if (!isPictures(marker, payload))
            extras << markerName(marker);
        // The length already includes its own two bytes, so only the marker's two are added.
        at += 2 + length;
    }
    extras << QStringLiteral("no scan");
    return extras;
}

}  // namespace velmora::test
