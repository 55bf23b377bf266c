#include "api/VelmoraApi.h"
#include "e2e/Phone.h"
#include "platform/PhotoPicker.h"
#include "standin/StandinProcess.h"
#include "support/PhotoMetadata.h"
#include "support/RunTask.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// What the service keeps of a picked photo, read back from it: the owner's words and the place the
// file held never leave the machine.
TEST(UploadedPhoto, TheServiceReceivesThePixelsAloneOfAPickedPhoto) {
    standin::testing::StandinProcess standin;
    Phone driver(QString::fromStdString(standin.baseUrl()));
    driver.signIn(QStringLiteral("driver"), QString::fromStdString(standin.secret()));

    QImage picture(48, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("photo.jpg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpegWith(picture,
                        {jpegComment(owners::kComment), exifWithGpsAndThumbnail(1), xmpDescribing(owners::kComment)}));
    // Closing flushes the buffered bytes, which toJpeg then reads through the file's path.
    file.close();
    const std::optional<QByteArray> picked = platform::PhotoPicker::toJpeg(file.fileName());
    ASSERT_TRUE(picked);

    const model::Me me = runTask(driver.api().putAvatar(*picked));
    ASSERT_TRUE(me.avatarUrl);
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(*me.avatarUrl)));
    ASSERT_TRUE(runUntil([reply] { return reply->isFinished(); }));
    const QByteArray kept = reply->readAll();
    reply->deleteLater();

    // Equality ties the service's copy to the picker's output, so the metadata checks below hold
    // for both.
    EXPECT_EQ(kept, *picked);
    EXPECT_EQ(jpegExtras(kept), QStringList());
    EXPECT_FALSE(kept.contains(owners::kComment));
    EXPECT_FALSE(kept.contains(owners::kPlace));
    // Bytes that fail to decode give a null image of size 0 by 0, so matching 48 by 32 also proves
    // the kept file is still a readable JPEG.
    EXPECT_EQ(QImage::fromData(kept, "JPEG").size(), picture.size());
}

}  // namespace
}  // namespace velmora::test
