#include "platform/PhotoPicker.h"

#include "support/EventLoop.h"
#include "support/ImageBytes.h"
#include "support/PhotoMetadata.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace velmora::platform {
namespace {

// A JPEG of `image` that says, in its EXIF block, that it must be turned by `orientation` to stand upright.
QByteArray jpegWithOrientation(const QImage& image, quint16 orientation) {
    const QByteArray plain = test::imageBytes(image, "JPEG", 95);
    // APP1 "Exif", big-endian TIFF header, one IFD entry: Orientation (0x0112), SHORT, count 1.
    QByteArray tiff = QByteArray::fromHex(
                          "4d4d002a00000008"
                          "0001"
                          "011200030000000100") +
                      QByteArray(1, char(orientation)) +
                      QByteArray::fromHex(
                          "0000"
                          "00000000");
    QByteArray app1 = QByteArray("Exif", 4) + QByteArray(2, '\0') + tiff;
    const int length = int(app1.size()) + 2;
    QByteArray segment =
        QByteArray::fromHex("ffe1") + QByteArray(1, char(length >> 8)) + QByteArray(1, char(length & 0xff)) + app1;
    return plain.left(2) + segment + plain.mid(2);
}

class PhotoPickerTest : public ::testing::Test {
protected:
    // A chooser the test answers by hand; it remembers each showing.
    struct Showing {
        QString filter;
        PhotoPicker::OnChosen answer;
        bool closed = false;
    };

    PhotoPickerTest()
        : picker([this](const QString& filter, PhotoPicker::OnChosen onChosen) {
              showings.append(std::make_shared<Showing>(Showing{filter, std::move(onChosen)}));
              return [showing = showings.last()] { showing->closed = true; };
          }) {}

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // Every decoding done and its answer handed back: a second answer would have come by now.
    static void settle() {
        QThreadPool::globalInstance()->waitForDone();
        test::runQueued();
    }

    // Picks, lets the chooser answer `path`, and waits for the one answer.
    PickedPhoto pickAnswering(std::optional<QString> path) {
        int answers = 0;
        PickedPhoto result;
        bool onMain = false;
        picker.pick([&](PickedPhoto picked) {
            ++answers;
            result = std::move(picked);
            onMain = QThread::currentThread() == qApp->thread();
        });
        showings.last()->answer(path);
        EXPECT_EQ(answers, 0) << "never answered inside the pick or the chooser";
        // Decoding a camera's photo takes seconds on a busy machine under the sanitizers.
        EXPECT_TRUE(test::runUntil([&] { return answers > 0; }, 60000));
        settle();
        EXPECT_EQ(answers, 1);
        EXPECT_TRUE(onMain);
        return result;
    }

    QTemporaryDir dir;
    QList<std::shared_ptr<Showing>> showings;
    PhotoPicker picker;
};

QImage halves(QSize size, QColor first, QColor second) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(first);
    for (int y = 0; y < size.height(); ++y)
        for (int x = size.width() / 2; x < size.width(); ++x)
            image.setPixelColor(x, y, second);
    return image;
}

bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

TEST_F(PhotoPickerTest, APhotoTakenOnItsSideComesBackUpright) {
    // Left half red, right half blue, stored unturned: orientation 6 asks for a quarter turn clockwise,
    // which puts the red half on top.
    const QString path = write("side.jpg", jpegWithOrientation(halves({64, 32}, Qt::red, Qt::blue), 6));
    const auto jpeg = pickAnswering(path).jpeg;
    ASSERT_TRUE(jpeg);
    const QImage upright = QImage::fromData(*jpeg, "JPEG");
    ASSERT_EQ(upright.size(), QSize(32, 64));
    EXPECT_TRUE(near(upright.pixelColor(16, 8), Qt::red));
    EXPECT_TRUE(near(upright.pixelColor(16, 56), Qt::blue));
}

// What a camera or an editor wrote into the file besides the picture (the owner's name, address and
// phone, the place it was taken, a thumbnail of it) stays behind: the upload is the pixels alone,
// turned upright first.
TEST_F(PhotoPickerTest, AnUploadCarriesThePixelsAloneNothingTheFileSaidBesides) {
    const QImage side = halves({64, 32}, Qt::red, Qt::blue);
    const QByteArray russian = QStringLiteral("Иван Петров, Тверская 7 кв 12, ").toUtf8() + test::owners::kPlace;
    const struct {
        const char* name;
        QByteArray file;
        QByteArray said;
        QSize upright;
    } cases[] = {
        {"PNG tEXt",
         test::pngWithText(side, "tEXt", "Comment", test::owners::kComment),
         test::owners::kComment,
         {64, 32}},
        {"PNG iTXt", test::pngWithText(side, "iTXt", "Description", russian), russian, {64, 32}},
        {"PNG zTXt",
         test::pngWithText(side, "zTXt", "Author", test::owners::kComment),
         test::owners::kComment,
         {64, 32}},
        {"JPEG comment",
         test::jpegWith(side, {test::jpegComment(test::owners::kComment)}),
         test::owners::kComment,
         {64, 32}},
        {"JPEG EXIF with GPS and a thumbnail, taken on its side",
         test::jpegWith(side, {test::exifWithGpsAndThumbnail(6)}),
         test::owners::kPlace,
         {32, 64}},
        {"JPEG XMP", test::jpegWith(side, {test::xmpDescribing(russian)}), russian, {64, 32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QImage::fromData(c.file).size().isValid()) << "the fixture reads as a picture";
        const auto jpeg = pickAnswering(write(QStringLiteral("photo"), c.file)).jpeg;
        ASSERT_TRUE(jpeg);
        EXPECT_EQ(test::jpegExtras(*jpeg), QStringList());
        EXPECT_FALSE(jpeg->contains(c.said));
        const QImage sent = QImage::fromData(*jpeg, "JPEG");
        EXPECT_EQ(sent.textKeys(), QStringList());
        ASSERT_EQ(sent.size(), c.upright);
        EXPECT_TRUE(near(sent.pixelColor(c.upright.width() / 4, c.upright.height() / 4), Qt::red));
    }
}

// A file that gives no photo is told apart from a pick the user gave up, so the screen can say so.
TEST_F(PhotoPickerTest, EveryReadableImageComesBackAsJpegAndAnyOtherFileAsUnreadable) {
    QImage clear(16, 16, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QByteArray png = test::imageBytes(clear, "PNG");

    struct Case {
        const char* name;
        std::optional<QString> path;
        bool jpeg;
        bool unreadable;
    };
    const QList<Case> cases{
        {"transparent PNG", write("clear.png", png), true, false},
        {"text named like a photo", write("fake.jpg", "not an image"), false, true},
        {"missing file", dir.filePath("gone.jpg"), false, true},
        {"folder", dir.path(), false, true},
        {"chooser cancelled", std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        const PickedPhoto picked = pickAnswering(c.path);
        EXPECT_EQ(picked.unreadable, c.unreadable) << c.name;
        const auto& bytes = picked.jpeg;
        ASSERT_EQ(bytes.has_value(), c.jpeg) << c.name;
        if (c.jpeg) {
            EXPECT_TRUE(bytes->startsWith("\xFF\xD8\xFF")) << c.name;
            // Transparency becomes white, not black.
            EXPECT_TRUE(near(QImage::fromData(*bytes, "JPEG").pixelColor(8, 8), Qt::white)) << c.name;
        }
    }
}

// Pictures past Qt's allocation limit when decoded at full size, of the offered formats: each comes
// back scaled to the longest side allowed.
TEST_F(PhotoPickerTest, AHugePictureComesBackScaledToTheLongestSideAllowed) {
    const auto filled = [](QSize size, QImage::Format format) {
        QImage image(size, format);
        if (format == QImage::Format_Indexed8) {
            image.setColorTable({qRgb(200, 40, 40)});
            image.fill(0);
        } else {
            image.fill(QColor(200, 40, 40));
        }
        return image;
    };
    const struct {
        const char* name;
        QSize size;
        QImage::Format format;
        const char* fileFormat;
        QSize shown;
    } cases[] = {
        {"48-megapixel camera photo", {8000, 6000}, QImage::Format_RGB888, "JPEG", {4096, 3072}},
        {"PNG of 8000 x 8000 with transparency", {8000, 8000}, QImage::Format_ARGB32, "PNG", {4096, 4096}},
        {"grey PNG of 6000 x 6000", {6000, 6000}, QImage::Format_Grayscale8, "PNG", {4096, 4096}},
        {"paletted PNG of 6000 x 6500", {6000, 6500}, QImage::Format_Indexed8, "PNG", {3780, 4096}},
        {"16-bit grey PNG of 6000 x 6000", {6000, 6000}, QImage::Format_Grayscale16, "PNG", {4096, 4096}},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(filled(c.size, c.format).save(path, c.fileFormat, 60)) << c.name;
        const auto bytes = pickAnswering(path).jpeg;
        ASSERT_TRUE(bytes.has_value()) << c.name;
        const QImage shown = QImage::fromData(*bytes, "JPEG");
        EXPECT_EQ(shown.size(), c.shown) << c.name;
        const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        const QColor expected = filled({1, 1}, c.format).pixelColor(0, 0);
        EXPECT_NEAR(middle.red(), expected.red(), 8) << c.name;
        EXPECT_NEAR(middle.green(), expected.green(), 8) << c.name;
    }
    // Cut short, the same grey PNG is no picture: nothing of it is sent.
    QFile grey(dir.filePath(QStringLiteral("grey PNG of 6000 x 6000")));
    ASSERT_TRUE(grey.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pickAnswering(write("cut.png", grey.read(grey.size() / 2))).unreadable);
}

// A picture of fine detail is sent smaller rather than as many megabytes as its pixels make.
TEST_F(PhotoPickerTest, AnUploadIsBoundedInBytes) {
    QImage noise(3000, 3000, QImage::Format_RGB32);
    quint32 seed = 1;
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            line[x] = seed | 0xff000000u;
        }
    }
    const QString path = dir.filePath("noise.bmp");
    ASSERT_TRUE(noise.save(path, "BMP"));
    noise = QImage();
    const auto bytes = pickAnswering(path).jpeg;
    ASSERT_TRUE(bytes.has_value());
    EXPECT_LE(bytes->size(), 4 * 1024 * 1024);
    EXPECT_FALSE(QImage::fromData(*bytes, "JPEG").isNull());
}

// An SVG draws the files its images name from anywhere on the disk into the upload: it is neither
// offered nor read, also under a photo's name.
TEST_F(PhotoPickerTest, AnSvgIsNeitherOfferedNorReadWhateverItsName) {
    const QString other = dir.filePath("private.png");
    ASSERT_TRUE(halves({32, 32}, Qt::red, Qt::blue).save(other));
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                           R"(width="32" height="32"><image width="32" height="32" xlink:href=")" +
                           QFile::encodeName(other) + R"("/></svg>)";
    for (const char* name : {"drawing.svg", "drawing.png"}) {
        const PickedPhoto picked = pickAnswering(write(QString::fromLatin1(name), svg));
        EXPECT_FALSE(picked.jpeg) << name;
        EXPECT_TRUE(picked.unreadable) << name;
    }
    picker.pick([](PickedPhoto) {});
    EXPECT_FALSE(showings.last()->filter.contains(QLatin1String("svg"))) << showings.last()->filter.toStdString();
}

TEST_F(PhotoPickerTest, OnlyARegularFileIsRead) {
    const QString fifo = dir.filePath("pipe.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Nobody ever writes to the FIFO: opening it would block the reading thread for ever.
    EXPECT_EQ(PhotoPicker::toJpeg(fifo), std::nullopt);
    EXPECT_EQ(PhotoPicker::toJpeg(dir.path()), std::nullopt);
}

TEST_F(PhotoPickerTest, ASecondPickAnswersTheFirstWithNothingAndClosesItsChooser) {
    const QString path = write("one.png", QByteArray());
    QImage(4, 4, QImage::Format_RGB32).save(path);
    QList<PickedPhoto> first;
    QList<PickedPhoto> second;
    picker.pick([&](PickedPhoto picked) { first << picked; });
    picker.pick([&](PickedPhoto picked) { second << picked; });
    EXPECT_TRUE(showings.first()->closed);
    showings.first()->answer(path);  // a late answer of the closed chooser counts for nobody
    showings.last()->answer(path);
    ASSERT_TRUE(test::runUntil([&] { return !second.isEmpty(); }));
    settle();
    ASSERT_EQ(first.size(), 1);
    EXPECT_FALSE(first.first().jpeg);
    EXPECT_FALSE(first.first().unreadable);
    ASSERT_EQ(second.size(), 1);
    EXPECT_TRUE(second.first().jpeg);
}

TEST_F(PhotoPickerTest, TheChooserOffersTheImageFormatsThisMachineReads) {
    picker.pick([](PickedPhoto) {});
    const QString filter = showings.last()->filter;
    for (const char* pattern : {"*.jpg", "*.jpeg", "*.png", "*.gif"})
        EXPECT_TRUE(filter.contains(QLatin1String(pattern))) << filter.toStdString();
    EXPECT_FALSE(filter.contains(QLatin1String("*.txt")));
}

// The chooser the client really shows: Qt's own file dialog (the one every desktop can show, the
// one a test display gets), driven as a user would, once choosing a file and once cancelling.
class FileDialogTest : public ::testing::Test {
protected:
    FileDialogTest() : native(!QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs)) {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }
    ~FileDialogTest() override { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, !native); }

    // The dialog the pick showed, once it is on screen.
    static QFileDialog* shownDialog() {
        QFileDialog* shown = nullptr;
        test::runUntil([&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QFileDialog*>(window); dialog && dialog->isVisible())
                    shown = dialog;
            }
            return shown != nullptr;
        });
        return shown;
    }

    // Picks, lets `use` answer the dialog, and waits for the one answer.
    std::optional<QByteArray> pickWith(const std::function<void(QFileDialog&)>& use) {
        answer.reset();
        picker.pick([this](PickedPhoto picked) { answer = std::move(picked.jpeg); });
        QFileDialog* dialog = shownDialog();
        EXPECT_TRUE(dialog);
        if (!dialog)
            return std::nullopt;
        use(*dialog);
        EXPECT_TRUE(test::runUntil([&] { return answer.has_value(); }));
        return answer.value_or(std::nullopt);
    }

    const bool native;
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("config/Velmora"));
    std::optional<std::optional<QByteArray>> answer;      // the last pick's, once it came
    PhotoPicker picker{PhotoPicker::fileDialog(config)};  // over the desktop's file dialog
};

TEST_F(FileDialogTest, TypedFileComesBackAsJpegAndCancelAsNothing) {
    const QString path = dir.filePath(QStringLiteral("tyre.png"));
    ASSERT_TRUE(halves({8, 8}, Qt::red, Qt::blue).save(path));

    const auto chosen = pickWith([&](QFileDialog& dialog) {
        dialog.setDirectory(dir.path());  // where the user browsed to
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_TRUE(name && buttons && buttons->button(QDialogButtonBox::Open));
        QTest::keyClicks(name, QStringLiteral("tyre.png"));
        QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
    });
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->startsWith("\xFF\xD8\xFF"));
    EXPECT_EQ(QImage::fromData(*chosen, "JPEG").size(), QSize(8, 8));

    const auto cancelled = pickWith([](QFileDialog& dialog) {
        auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_TRUE(buttons && buttons->button(QDialogButtonBox::Cancel));
        QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    EXPECT_EQ(cancelled, std::nullopt);

    // The folders it showed are kept for the next dialog, and for this user alone.
    ASSERT_TRUE(test::runUntil([] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::none_of(windows.begin(), windows.end(),
                            [](QWidget* window) { return qobject_cast<QFileDialog*>(window); });
    }));
    QFile state(config + QStringLiteral("/QtProject.conf"));
    EXPECT_EQ((QFileInfo(config).permissions() & 0x0077).toInt(), 0);
    EXPECT_EQ((state.permissions() & 0x0077).toInt(), 0);
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    EXPECT_TRUE(state.readAll().contains(QFile::encodeName(dir.path()))) << "where the user browsed to";
}

}  // namespace
}  // namespace velmora::platform
