// Pictures the QML engine loads from the service, under answers no service should send: the picture
// gives up with a clear state, memory stays bounded, and the next picture still loads.
#include "support/EventLoop.h"
#include "support/ImageBytes.h"
#include "support/Resident.h"
#include "support/ScreenHarness.h"
#include "ui/QmlSetup.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQml/QQmlExtensionPlugin>

#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace velmora::test {
namespace {

QByteArray png() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return imageBytes(image, "PNG");
}

Answer picture(QByteArray body) { return Answer(200).header("Content-Type", "image/png").body(std::move(body)); }

class ImageFaults : public testing::Test {
protected:
    ImageFaults() { ui::prepareEngine(engine); }

    // An avatar of the service's picture at `path`, as a screen shows one.
    std::unique_ptr<QQuickItem> avatar(const QString& path) {
        QQmlComponent component(&engine);
        component.setData("import Velmora\nAvatar { name: \"Анна\"; size: 40 }", QUrl());
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.beginCreate(engine.rootContext())));
        EXPECT_TRUE(item) << component.errorString().toStdString();
        if (item) {
            item->setProperty("url", harness.service.baseUrl() + path);
            component.completeCreate();
        }
        return item;
    }

    static int status(QQuickItem& avatar) {
        auto* image = avatar.findChild<QQuickItem*>(QStringLiteral("avatarPicture"));
        return image ? image->property("status").toInt() : -1;
    }

    static bool showsInitial(QQuickItem& avatar) {
        auto* initial = avatar.findChild<QQuickItem*>(QStringLiteral("avatarInitial"));
        return initial && initial->isVisible();
    }

    ScreenHarness harness;
    QQmlEngine engine;
};

constexpr int kImageReady = 1;
constexpr int kImageError = 3;

TEST_F(ImageFaults, AnAvatarThatNeverEndsFallsBackToTheInitialWithoutHoldingMemory) {
    harness.service.route("GET", "/files/a.png", picture(png()));
    harness.service.route(
        "GET", "/files/endless.png",
        Answer(200).header("Content-Type", "image/png").chunk(png().left(16)).endless(QByteArray(64 * 1024, '\0')));
    const std::int64_t before = residentBytes();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const auto endless = avatar(QStringLiteral("/files/endless.png"));
        ASSERT_TRUE(endless);
        // 16 MiB pass before the picture gives up, which takes a while in a sanitizer build.
        ASSERT_TRUE(runUntil([&] { return status(*endless) == kImageError; }, 60000));
        EXPECT_TRUE(showsInitial(*endless));
        EXPECT_LT(residentBytes() - before, 256 * kMiB);

        const auto fine = avatar(QStringLiteral("/files/a.png"));
        ASSERT_TRUE(runUntil([&] { return status(*fine) == kImageReady; }));
        EXPECT_FALSE(showsInitial(*fine));
    }
}

// The service sends its avatar on elsewhere: within its own origin the picture follows, to another
// plain-http one it does not, at the first hop or a later one, and nothing is asked from there.
TEST_F(ImageFaults, AnAvatarFollowsRedirectsOnlyWithinTheOriginsItMayLoadFrom) {
    FakeService elsewhere;
    elsewhere.setFallback(picture(png()));
    const auto to = [](const QString& target) { return Answer(302).header("Location", target.toUtf8()); };
    harness.service.route("GET", "/files/a.png", picture(png()));
    harness.service.route("GET", "/files/moved.png", to(QStringLiteral("/files/a.png")));
    harness.service.route("GET", "/files/away.png", to(elsewhere.baseUrl() + QStringLiteral("/files/a.png")));
    harness.service.route("GET", "/files/away-later.png", to(QStringLiteral("/files/away.png")));
    const struct {
        const char* path;
        int status;
    } cases[] = {
        {"/files/moved.png", kImageReady},
        {"/files/away.png", kImageError},
        {"/files/away-later.png", kImageError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto shown = avatar(QString::fromUtf8(c.path));
        ASSERT_TRUE(shown);
        ASSERT_TRUE(runUntil([&] { return status(*shown) == c.status; }));
        EXPECT_EQ(showsInitial(*shown), c.status == kImageError);
    }
    EXPECT_TRUE(elsewhere.requests().isEmpty());
}

}  // namespace
}  // namespace velmora::test
