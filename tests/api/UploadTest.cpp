// The picture operations, as the service receives them.
#include "ApiFixture.h"

#include "model/ModelSamples.h"

namespace {

using namespace velmora;
using model::PhotoKind;
using test::Answer;
namespace samples = model::samples;

class Upload : public test::ApiFixture {
protected:
    // The reference points into the service's own list of requests, so use it before sending
    // anything more.
    const test::RecordedRequest& onlyRequest() {
        EXPECT_EQ(service.requests().size(), 1);
        return service.requests().first();
    }

    // Everything after the prefix is the boundary, so the header may carry neither quotes around
    // it nor a parameter behind it.
    static QByteArray boundaryOf(const test::RecordedRequest& sent) {
        const QByteArray type = sent.header("Content-Type");
        const QByteArray prefix = "multipart/form-data; boundary=";
        EXPECT_TRUE(type.startsWith(prefix)) << type.toStdString();
        return type.mid(prefix.size());
    }
};

TEST_F(Upload, AvatarIsOneFormPartOfTheBytes) {
    service.setFallback(Answer::json(200, model::encode(samples::me())));
    // The explicit length keeps the zero byte in the middle, where a plain C string would end
    // after 6 bytes. The line break and two dashes before it look like the start of a delimiter,
    // and must still pass as picture data.
    const QByteArray jpeg("\xFF\xD8\r\n--\x00\xFF\xD9", 9);

    EXPECT_EQ(test::runTask(api.putAvatar(jpeg)), samples::me());

    const auto& sent = onlyRequest();
    EXPECT_EQ(sent.method, "PUT");
    EXPECT_EQ(sent.target, "/api/me/avatar");
    EXPECT_EQ(sent.header("Authorization"), "Bearer tok");
    const QByteArray boundary = boundaryOf(sent);
    // Compared byte for byte: the opening delimiter, the part's headers, a blank line, the
    // untouched picture, and the delimiter with two more dashes that closes the form.
    EXPECT_EQ(sent.body, "--" + boundary +
                             "\r\n"
                             "Content-Disposition: form-data; name=file; filename=\"avatar.jpg\"\r\n"
                             "Content-Type: image/jpeg\r\n"
                             "Content-Length: 9\r\n"
                             "\r\n" +
                             jpeg +
                             "\r\n"
                             "--" +
                             boundary + "--\r\n");
    // This length covers the whole form, unlike the 9 in the part's own header.
    EXPECT_EQ(sent.header("Content-Length"), QByteArray::number(sent.body.size()));
}

TEST_F(Upload, PhotoGoesToItsRequestWithItsKind) {
    service.setFallback(Answer::json(200, model::encode(samples::photo())));

    EXPECT_EQ(test::runTask(api.uploadPhoto(42, PhotoKind::BEFORE, "jpeg", "photo.jpg")), samples::photo());

    const auto& sent = onlyRequest();
    EXPECT_EQ(sent.method, "POST");
    // The kind travels in the query, not as a second form part.
    EXPECT_EQ(sent.target, "/api/requests/42/photos?kind=before");
    EXPECT_TRUE(
        sent.body.contains("filename=\"photo.jpg\"\r\nContent-Type: image/jpeg\r\nContent-Length: 4\r\n\r\njpeg\r\n"))
        << sent.body.toStdString();
}

TEST_F(Upload, EveryUploadHasItsOwnBoundary) {
    service.setFallback(Answer::json(200, model::encode(samples::me())));
    // The same empty picture both times, so that the boundary is the only thing that could differ.
    test::runTask(api.putAvatar({}));
    test::runTask(api.putAvatar({}));
    // Stops the test here if a request is absent, since the next line indexes both.
    ASSERT_EQ(service.requests().size(), 2);
    EXPECT_NE(boundaryOf(service.requests()[0]), boundaryOf(service.requests()[1]));
}

TEST_F(Upload, AvatarRemovalSendsNoBody) {
    service.setFallback(Answer::json(200, model::encode(samples::me())));
    EXPECT_EQ(test::runTask(api.deleteAvatar()), samples::me());
    const auto& sent = onlyRequest();
    EXPECT_EQ(sent.method, "DELETE");
    EXPECT_EQ(sent.target, "/api/me/avatar");
    EXPECT_FALSE(sent.hasHeader("Content-Type"));
    EXPECT_TRUE(sent.body.isEmpty());
}

}  // namespace
