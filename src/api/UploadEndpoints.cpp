/*
 * Uploads pictures as JPEG forms and deletes the avatar. An upload starts as an ordinary Outgoing
 * with its verb, path and query; withJpeg then fills in the form, and fetch sends it and decodes
 * the answer.
 */
#include "api/VelmoraApi.h"

#include "api/MultipartForm.h"
#include "api/Paths.h"

namespace velmora::api {

namespace {

Outgoing withJpeg(Outgoing out, const QString& fileName, QByteArrayView jpeg) {
    MultipartForm form = jpegForm(fileName, jpeg, freshBoundary());
    out.contentType = std::move(form.contentType);
    out.body = std::move(form.body);
    return out;
}

}  // namespace

QCoro::Task<model::Me> VelmoraApi::putAvatar(QByteArray bytes) {
    // Naming the task before awaiting it ends the temporaries built for the call here, instead of
    // keeping them in the frame during the upload.
    QCoro::Task<model::Me> sent =
        fetch<model::Me>(withJpeg(outgoing("PUT", "api/me/avatar"), QStringLiteral("avatar.jpg"), bytes));
    co_return co_await std::move(sent);
}

QCoro::Task<model::Me> VelmoraApi::deleteAvatar() {
    co_return co_await fetch<model::Me>(outgoing("DELETE", "api/me/avatar"));
}

QCoro::Task<model::PhotoDto> VelmoraApi::uploadPhoto(qint64 id, model::PhotoKind kind, QByteArray bytes,
                                                     QString fileName) {
    // The kind travels in the query, since the form holds the picture alone.
    Outgoing out = outgoing("POST", requestPath(id, "/photos")).withQuery({queryItem("kind", model::db(kind))});
    co_return co_await fetch<model::PhotoDto>(withJpeg(std::move(out), fileName, bytes));
}

}  // namespace velmora::api
