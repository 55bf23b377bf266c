/*
 * Checks the multipart body built around one JPEG, byte for byte, and the boundary that separates
 * its parts. Most tests pass a fixed boundary so that the whole body can be compared; the last one
 * checks that generated boundaries are long and differ.
 */
#include "api/MultipartForm.h"

#include <gtest/gtest.h>

namespace velmora::api {
namespace {

TEST(MultipartForm, OneJpegPartNamedFile) {
    // The explicit 13 is needed because the data holds a zero byte: without it the array would end
    // after three bytes. The `--b--` inside looks like a delimiter but must pass through
    // untouched.
    const QByteArray jpeg("\xFF\xD8\xFF\x00\r\n--b--\xFF\xD9", 13);
    const MultipartForm form = jpegForm("photo.jpg", jpeg, "b0undary");
    EXPECT_EQ(form.contentType, "multipart/form-data; boundary=b0undary");
    EXPECT_EQ(form.body,
              "--b0undary\r\n"
              "Content-Disposition: form-data; name=file; filename=\"photo.jpg\"\r\n"
              "Content-Type: image/jpeg\r\n"
              "Content-Length: 13\r\n"
              "\r\n" +
                  jpeg +
                  "\r\n"
                  "--b0undary--\r\n");
}

TEST(MultipartForm, EmptyPictureStillMakesOnePart) {
    EXPECT_EQ(jpegForm("avatar.jpg", {}, "x").body,
              "--x\r\n"
              "Content-Disposition: form-data; name=file; filename=\"avatar.jpg\"\r\n"
              "Content-Type: image/jpeg\r\n"
              "Content-Length: 0\r\n"
              "\r\n"
              "\r\n"
              "--x--\r\n");
}

TEST(MultipartForm, FileNameCannotBreakOutOfItsHeader) {
    // The quote becomes %22, CR %0D and LF %0A, so the name stays inside its quotes on one header
    // line.
    const QByteArray body = jpegForm("a\"\r\nX-Evil: 1.jpg", "j", "x").body;
    EXPECT_TRUE(body.contains("filename=\"a%22%0D%0AX-Evil: 1.jpg\"\r\n")) << body.toStdString();
    EXPECT_FALSE(body.contains("\r\nX-Evil"));
}

TEST(MultipartForm, FileNameTravelsAsUtf8) {
    EXPECT_TRUE(jpegForm(QString::fromUtf8("фото.jpg"), "j", "x").body.contains("filename=\"фото.jpg\""));
}

TEST(MultipartForm, EveryBoundaryIsNew) {
    const QByteArray first = freshBoundary();
    EXPECT_GE(first.size(), 32);
    EXPECT_NE(first, freshBoundary());
}

}  // namespace
}  // namespace velmora::api
