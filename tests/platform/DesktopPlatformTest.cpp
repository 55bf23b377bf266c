/*
 * Drives the desktop device services through their public calls: opening links, dialling, keeping
 * a pending sign-in and a session token, and showing share dialogs. The fixture builds platforms
 * over files in a temporary folder, with callbacks that record links instead of opening them. A
 * second platform over the same files plays the part of a restart. Widgets are really shown, so a
 * QApplication must exist, and answers that arrive later are awaited by running the event loop.
 */
#include "platform/DesktopPlatform.h"
#include "platform/ShareDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "support/EventLoop.h"
#include "support/FakePositionSource.h"

#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

// A keychain that stores nothing: reading gives a default result, writing and removing report
// failure. None of the three suspends, so waiting on them needs no events.
class NoKeychain final : public SecretStore {
public:
    QCoro::Task<Read> read() override { co_return Read{}; }
    QCoro::Task<bool> write(QString) override { co_return false; }
    QCoro::Task<bool> remove() override { co_return false; }
};

class DesktopPlatformTest : public ::testing::Test {
protected:
    // File paths are copied into the options at this call, so a test that changes settingsFile
    // must do so before building. The callbacks instead read opens and dialler through the fixture
    // each time they run, which also means the platform must not outlive the fixture.
    std::unique_ptr<DesktopPlatform> makePlatform() {
        DesktopPlatform::Options options;
        options.service = QUrl(QStringLiteral("http://127.0.0.1:8080"));
        options.secrets = std::make_unique<NoKeychain>();
        options.settingsFile = settingsFile;
        options.signedOutMark = signedOutMark;
        // The link is recorded even when the answer is false, so a failed attempt still counts in
        // opened.
        options.openExternally = [this](const QUrl& url) {
            opened << url.toString();
            return opens;
        };
        options.handlesScheme = [this](const QString& scheme) { return scheme != u"tel" || dialler; };
        return std::make_unique<DesktopPlatform>(std::move(options));
    }

    // Must be declared before the two paths, whose initialisers use it. The folder and its
    // contents are removed when the test ends.
    QTemporaryDir dir;
    QString settingsFile = dir.filePath(QStringLiteral("velmora.ini"));
    QString signedOutMark = dir.filePath(QStringLiteral("signed-out"));
    QStringList opened;
    bool opens = true;    // what the desktop's link opening reports
    bool dialler = true;  // the desktop has a program for calls
};

// The dialog a device service showed, once it is on screen; none when there is none.
ShareDialog* shownShareDialog() {
    ShareDialog* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A closed dialog can remain among the top-level widgets until it is deleted, hence the
        // check for visibility.
        if (auto* found = qobject_cast<ShareDialog*>(widget); found && found->isVisible()) {
            EXPECT_EQ(dialog, nullptr) << "one dialog at a time";
            dialog = found;
        }
    }
    return dialog;
}

TEST_F(DesktopPlatformTest, HandsOnlyAllowedLinksAndDiallableNumbersToTheDesktop) {
    const auto platform = makePlatform();
    platform->openUrl(QStringLiteral("https://t.me/velmora_helper"));
    platform->openUrl(QStringLiteral("http://evil.example/"));
    platform->openUrl(QStringLiteral("not a url at all"));
    // Plain http is passed on here although the http link above is dropped; this one points at the
    // service given in the options.
    platform->loginTelegram(QStringLiteral("http://127.0.0.1:8080/auth/telegram/widget?client=ios&nonce=n"));
    // Spaces, brackets and dashes are removed and the plus is kept. The "--" on the next line
    // leaves nothing to dial, so no link is opened for it.
    platform->dial(QStringLiteral("+7 (900) 123-45-67"));
    platform->dial(QStringLiteral("--"));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("https://t.me/velmora_helper"),
                                   QStringLiteral("http://127.0.0.1:8080/auth/telegram/widget?client=ios&nonce=n"),
                                   QStringLiteral("tel:+79001234567")}));
}

TEST_F(DesktopPlatformTest, PendingSignInOutlivesARestartUntilCleared) {
    // The 250 milliseconds must survive storage too, or the comparison below fails.
    const PendingSignIn pending{QStringLiteral("k3j5h6g7f8d9s0a1"),
                                QDateTime(QDate(2026, 12, 15), QTime(4, 10, 0, 250), Qt::UTC)};
    // Each temporary platform is destroyed at the end of its statement, so the next one can learn
    // of the sign-in from the stored files alone.
    makePlatform()->setPendingSignIn(pending);
    EXPECT_EQ(makePlatform()->pendingSignIn(), pending);
    makePlatform()->setPendingSignIn(std::nullopt);
    EXPECT_EQ(makePlatform()->pendingSignIn(), std::nullopt);
}

// The nonce lets a sign-in link in: another local user must not read it, also where an earlier
// version of the client left the folder and the file open to everyone.
TEST_F(DesktopPlatformTest, PendingSignInIsReadableByTheUserAlone) {
    const PendingSignIn pending{QStringLiteral("k3j5h6g7f8d9s0a1"), QDateTime::currentDateTimeUtc().addSecs(600)};
    const QString openFolder = dir.filePath(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkpath(openFolder));
    // Qt gives each group one hex digit, in the order owner, current user, group, others. 0x7755
    // therefore lets group and others list and enter the folder, and 0x6644 below lets them read
    // the file.
    QFile(openFolder).setPermissions(QFile::Permissions(0x7755));
    QFile left(openFolder + QStringLiteral("/velmora.ini"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    left.setPermissions(QFile::Permissions(0x6644));

    // The first folder does not exist yet, nor does its parent, so the client has to create both;
    // the second exists with the open permissions set above and has to be tightened.
    for (const QString& folder : {dir.filePath(QStringLiteral("new/Velmora")), openFolder}) {
        SCOPED_TRACE(folder.toStdString());
        settingsFile = folder + QStringLiteral("/velmora.ini");
        makePlatform()->setPendingSignIn(pending);
        // The mask 0x0077 keeps the bits of group and others, and all of them must be clear.
        EXPECT_EQ((QFileInfo(settingsFile).permissions() & 0x0077).toInt(), 0);
        EXPECT_EQ((QFileInfo(folder).permissions() & 0x0077).toInt(), 0);
        EXPECT_EQ(makePlatform()->pendingSignIn(), pending);
    }
}

// Where the client keeps its settings or its sign-out mark, a link planted in the file's place points
// at another file of the user's: the client's write replaces the link, and that file stays as it was.
TEST_F(DesktopPlatformTest, AFileTheClientWritesReplacesALinkPlantedInItsPlaceNeverItsTarget) {
    // The lambdas capture nothing, so they convert to plain function pointers. The second case
    // shows that saving an empty token is what writes the sign-out mark.
    const struct {
        const char* file;
        QString path;
        void (*write)(DesktopPlatform& platform);
    } cases[] = {
        {"settings", settingsFile,
         [](DesktopPlatform& platform) {
             platform.setPendingSignIn(
                 PendingSignIn{QStringLiteral("k3j5h6g7f8d9s0a1"), QDateTime::currentDateTimeUtc().addSecs(600)});
         }},
        {"sign-out mark", signedOutMark, [](DesktopPlatform& platform) { platform.setSavedToken(std::nullopt); }},
    };
    const QByteArray own = "the user's own words\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QFile target(dir.filePath(QStringLiteral("elsewhere-") + QString::fromLatin1(c.file)));
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write(own);
        target.close();
        // Readable by others on purpose: if the client tightened permissions through the link, the
        // check at the end of the loop would see the change.
        ASSERT_TRUE(target.setPermissions(QFile::Permissions(0x6644)));
        // Creates a symbolic link at the client's path that points to the target file.
        ASSERT_TRUE(target.link(c.path));

        c.write(*makePlatform());
        const QFileInfo written(c.path);
        // Both checks are needed, because isFile follows links and would also be true for a link
        // to a regular file.
        EXPECT_FALSE(written.isSymLink());
        EXPECT_TRUE(written.isFile());
        EXPECT_EQ((written.permissions() & 0x0077).toInt(), 0);
        ASSERT_TRUE(target.open(QIODevice::ReadOnly));
        EXPECT_EQ(target.readAll(), own);
        target.close();
        EXPECT_EQ(target.permissions(), QFile::Permissions(0x6644));
    }
    // The settings case ran first, so this also shows that writing the sign-out mark left the
    // pending sign-in in place.
    EXPECT_TRUE(makePlatform()->pendingSignIn());
}

TEST_F(DesktopPlatformTest, WithoutAKeychainTheSessionStillWorksForThisRun) {
    const auto platform = makePlatform();
    QCoro::waitFor(platform->loadToken());
    // The keychain refuses the write, so the token lives in the platform object and
    // tokenInMemoryOnly reports it.
    platform->setSavedToken(QStringLiteral("session"));
    EXPECT_EQ(platform->savedToken(), QStringLiteral("session"));
    EXPECT_TRUE(platform->tokenInMemoryOnly());
    // Taking the notice consumes it: the first call returns true and the second false.
    EXPECT_TRUE(platform->takeMemoryOnlyNotice());
    EXPECT_FALSE(platform->takeMemoryOnlyNotice());
}

TEST_F(DesktopPlatformTest, DeviceCallsReachTheServicesGivenInTheOptions) {
    DesktopPlatform::Options options;
    options.secrets = std::make_unique<NoKeychain>();
    options.settingsFile = dir.filePath(QStringLiteral("velmora.ini"));
    options.openExternally = [this](const QUrl& url) {
        opened << url.toString();
        return true;
    };
    // Stays null until the location service calls makeSource, so a fix can be sent only after a
    // call that makes the service create its source.
    test::FakePositionSource* source = nullptr;
    LocationOptions location;
    location.makeSource = [&source](QObject* parent) { return source = new test::FakePositionSource(parent); };
    options.location = std::make_unique<LocationService>(std::move(location));
    const QString photo = dir.filePath(QStringLiteral("photo.png"));
    QImage(8, 8, QImage::Format_RGB32).save(photo);
    // This chooser answers at once with the prepared file instead of showing a dialog.
    options.photos = std::make_unique<PhotoPicker>([photo](const QString&, PhotoPicker::OnChosen onChosen) {
        onChosen(photo);
        return [] {};
    });
    // Copies the link opener, so this has to come after openExternally is set and before the
    // options are moved into the platform.
    options.vkId = std::make_unique<VkIdSignIn>(
        VkIdSettings{QStringLiteral("51234"), QUrl(QStringLiteral("https://id.vk.example")), QStringLiteral("vk.com")},
        options.openExternally);
    // No bus listens at this path, so the connection fails and the notification calls below must
    // answer false.
    options.notifications = std::make_unique<NotificationService>(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent"), QStringLiteral("no-bus")));
    DesktopPlatform platform(std::move(options));

    ASSERT_TRUE(platform.locationAllowed());
    // The request is started first and awaited after the fix is sent; waiting at once would block,
    // since nothing else here sends a position.
    auto located = platform.currentPosition();
    source->sendFix(55.75, 37.62);
    EXPECT_EQ(QCoro::waitFor(std::move(located)), (model::LatLon{55.75, 37.62}));
    QList<model::LatLon> streamed;
    platform.setStreamSink([&streamed](model::LatLon point, qint32) -> QCoro::Task<> {
        streamed << point;
        co_return;
    });
    platform.startStream(60);
    source->sendFix(55.8, 37.7);
    ASSERT_TRUE(test::runUntil([&] { return !streamed.isEmpty(); }));
    platform.stopStream();
    EXPECT_FALSE(source->updating);

    std::optional<QByteArray> jpeg;
    // A missing picture becomes "none", so a failed pick ends the wait and then fails the check on
    // the leading bytes.
    platform.pickPhoto([&](PickedPhoto picked) { jpeg = picked.jpeg.value_or("none"); });
    ASSERT_TRUE(test::runUntil([&] { return jpeg.has_value(); }));
    // FF D8 FF opens a JPEG file. The chosen file was a PNG, so the picker must have converted it.
    EXPECT_TRUE(jpeg->startsWith("\xFF\xD8\xFF"));

    // The outer optional tells whether the callback has run, the inner one is its answer; a plain
    // optional could not tell a refusal from no answer yet.
    std::optional<std::optional<QString>> token;
    platform.loginVk([&](std::optional<QString> answer) { token = answer; });
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().startsWith(QStringLiteral("https://id.vk.example/authorize?")));
    // The scheme carries the client id from the settings, so the link is claimed as a sign-in
    // answer. Its state does not match the one sent, and the callback therefore gets no token. The
    // app's own request link on the next line is not claimed.
    EXPECT_TRUE(platform.takeSignInCallback(QStringLiteral("vk51234://vk.com/blank.html?code=c&state=forged")));
    EXPECT_FALSE(platform.takeSignInCallback(QStringLiteral("velmora://request/5")));
    ASSERT_TRUE(test::runUntil([&] { return token.has_value(); }));
    EXPECT_EQ(*token, std::nullopt);

    platform.startNotifications([](const QString&, const QString&) {});
    EXPECT_FALSE(QCoro::waitFor(platform.requestNotifications()));
    EXPECT_FALSE(platform.notificationsAllowed());

    EXPECT_FALSE(platform.pushAvailable());
    EXPECT_EQ(QCoro::waitFor(platform.pushToken()), std::nullopt);
}

// No Russian recogniser ships for this machine: dictation is offered nowhere and ends before it starts.
TEST_F(DesktopPlatformTest, DictationIsUnavailableAndEndsOnceWithoutResults) {
    const auto platform = makePlatform();
    EXPECT_FALSE(platform->speechAvailable());
    int results = 0;
    int ends = 0;
    const auto stop = platform->listen([&](const QString&, bool) { ++results; }, [&] { ++ends; });
    EXPECT_EQ(ends, 0) << "the end comes later, never inside listen";
    ASSERT_TRUE(test::runUntil([&] { return ends > 0; }));
    // Stopping after the end has been reported must not report it again, so queued events are run
    // before the counts are checked.
    stop();
    test::runQueued();
    EXPECT_EQ(results, 0);
    EXPECT_EQ(ends, 1);
}

TEST_F(DesktopPlatformTest, ShareShowsTheTextAndLinkAndCopiesThemAsTheShareSheetWould) {
    const auto platform = makePlatform();
    const QString link = QStringLiteral("http://127.0.0.1:8080/r/abc");
    platform->share(link, QStringLiteral("Velmora"));

    ShareDialog* dialog = shownShareDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("shareText"))->text(), QStringLiteral("Velmora"));
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("shareValue"))->text(), link);

    dialog->findChild<QPushButton*>(QStringLiteral("shareCopy"))->click();
    // The clipboard gets the text, a line break and then the link.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Velmora\n") + link);
    dialog->close();
}

// A desktop seldom has a program for calls, and its link opening reports success whether or not one
// takes the link: without one the number is offered to copy instead of nothing happening.
TEST_F(DesktopPlatformTest, ACallWithoutADiallerOffersTheNumberToCopy) {
    // The number is offered when there is no program for calls or when opening fails. In the third
    // case the opener is tried first and recorded, and the dialog follows its false answer.
    const struct {
        const char* name;
        bool dialler;
        bool opens;
        bool offered;
    } cases[] = {
        {"a program for calls takes the number", true, true, false},
        {"no program for calls", false, true, true},
        {"the desktop could not start its opener", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialler = c.dialler;
        opens = c.opens;
        opened.clear();
        const auto platform = makePlatform();
        platform->dial(QStringLiteral("+7 (900) 123-45-67"));
        EXPECT_EQ(opened.size(), c.dialler ? 1 : 0);
        ShareDialog* dialog = shownShareDialog();
        ASSERT_EQ(dialog != nullptr, c.offered);
        if (!dialog)
            continue;
        EXPECT_TRUE(
            dialog->findChild<QLabel*>(QStringLiteral("shareText"))->text().contains(u"нет программы для звонков"));
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("shareValue"))->text(), QStringLiteral("+79001234567"));
        dialog->findChild<QPushButton*>(QStringLiteral("shareCopy"))->click();
        // Unlike a shared link, the number is copied without the text shown above it, ready to be
        // pasted into a phone.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("+79001234567"));
        // Closed before the next round, because shownShareDialog expects at most one visible
        // dialog.
        dialog->close();
    }
}

// Every dialog the device services open belongs to the app's window, wherever that window is: above it,
// modal to it alone and centred on it, not loose in the middle of the screen where a click on the app
// hides it.
TEST_F(DesktopPlatformTest, EveryDialogBelongsToTheAppsWindow) {
    const bool native = !QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
    // With native dialogs the photo picker might not appear as a visible Qt widget, and the search
    // through top-level widgets below would miss it. The earlier setting is put back at the end,
    // as it applies to the whole process.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QWindow window;
    window.setGeometry(20, 40, 360, 520);  // far from the middle of the screen
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, test::kPatienceMs));
    // Without a program for calls, dial opens the dialog that offers the number.
    dialler = false;
    const auto platform = makePlatform();
    const struct {
        const char* name;
        std::function<void()> open;
    } cases[] = {
        {"share", [&] { platform->share(QStringLiteral("http://127.0.0.1:8080/r/abc"), QStringLiteral("Velmora")); }},
        {"a number to call", [&] { platform->dial(QStringLiteral("+79001234567")); }},
        {"the photo picker", [&] { platform->pickPhoto([](PickedPhoto) {}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        QDialog* dialog = nullptr;
        // Waits instead of looking once, since a dialog need not be on screen when the call that
        // opens it returns.
        ASSERT_TRUE(test::runUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* found = qobject_cast<QDialog*>(widget); found && found->isVisible())
                    dialog = found;
            }
            return dialog != nullptr;
        }));
        ASSERT_NE(dialog->windowHandle(), nullptr);
        EXPECT_EQ(dialog->windowHandle()->transientParent(), &window);
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        // Within the few pixels a window's frame takes; the screen's middle is 200 away.
        EXPECT_LE((dialog->geometry().center() - window.geometry().center()).manhattanLength(), 6)
            << "the dialog's middle " << dialog->geometry().center().x() << ", " << dialog->geometry().center().y();
        // The dialog may delete itself once rejected. QPointer then turns null, so the wait
        // accepts either a deleted or a hidden dialog and never touches a dangling pointer.
        const QPointer<QDialog> shown(dialog);
        dialog->reject();
        ASSERT_TRUE(test::runUntil([&] { return !shown || !shown->isVisible(); }));
    }
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, !native);
}

}  // namespace
}  // namespace velmora::platform
