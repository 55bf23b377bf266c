#include "api/MultipartForm.h"

#include <QRandomGenerator>

#include <array>

namespace velmora::api {

namespace {

// The file name goes into a quoted header parameter: a quote or a line break in it must not be
// able to end the parameter or start a header of its own, so these are percent-encoded the way
// browsers encode form file names.
QByteArray quotedFileName(const QString& fileName) {
    QByteArray quoted = fileName.toUtf8();
    quoted.replace("\n", "%0A").replace("\r", "%0D").replace("\"", "%22");
    return '"' + quoted + '"';
}

}  // namespace

MultipartForm jpegForm(const QString& fileName, QByteArrayView jpeg, const QByteArray& boundary) {
    QByteArray body;
    body.reserve(jpeg.size() + 256);
    body += "--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=file; filename=" + quotedFileName(fileName) + "\r\n";
    body += "Content-Type: image/jpeg\r\n";
    body += "Content-Length: " + QByteArray::number(jpeg.size()) + "\r\n";
    body += "\r\n";
    body += jpeg;
    body += "\r\n--" + boundary + "--\r\n";
    return {"multipart/form-data; boundary=" + boundary, body};
}

QByteArray freshBoundary() {
    std::array<quint32, 4> random{};
    QRandomGenerator::system()->fillRange(random.data(), random.size());
    return QByteArray(reinterpret_cast<const char*>(random.data()), sizeof(random)).toHex();
}

}  // namespace velmora::api
