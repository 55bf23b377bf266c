#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace velmora::api {

// A multipart/form-data body of one JPEG part named "file", ready to send.
struct MultipartForm {
    QByteArray contentType;  // multipart/form-data with its boundary
    QByteArray body;
};

// The boundary is a parameter so the bytes are reproducible; every upload takes a fresh one.
MultipartForm jpegForm(const QString& fileName, QByteArrayView jpeg, const QByteArray& boundary);

// A boundary from the system's cryptographic generator, so no picture can contain it by design.
QByteArray freshBoundary();

}  // namespace velmora::api
