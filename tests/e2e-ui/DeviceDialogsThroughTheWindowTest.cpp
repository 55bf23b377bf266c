#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>

#include <functional>

#include "app/Routes.h"
#include "e2e-ui/DesktopServices.h"
#include "e2e-ui/RequestSteps.h"
#include "e2e-ui/ShellWindow.h"
#include "support/EventLoop.h"
#include "support/ImageBytes.h"

// The dialogs the desktop's device services open from the client's own window, as the app makes
// them, on a desktop that has no program for calls: each belongs to the window it was opened from,
// and reads as the rest of the client does.

using namespace velmora;

namespace {

constexpr double kLat = 55.7522;
constexpr double kLon = 37.6156;

// The one dialog shown now; null while there is none.
QDialog* shownDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Above the window, modal to it alone and centred on it: not loose in the middle of the screen,
// where one click on the app hides it behind the window that still takes input.
void belongsTo(const QDialog& dialog, QWindow* window) {
    ASSERT_NE(dialog.windowHandle(), nullptr);
    EXPECT_EQ(dialog.windowHandle()->transientParent(), window);
    EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
    // Within the few pixels a window's frame takes; the screen's middle is hundreds away.
    EXPECT_LE((dialog.geometry().center() - window->geometry().center()).manhattanLength(), 6)
        << "the dialog's middle " << dialog.geometry().center().x() << ", " << dialog.geometry().center().y();
}

// A press with the mouse on a button of a dialog.
void clickOn(QWidget* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

bool closed(const QPointer<QDialog>& dialog) {
    return test::runUntil([&] { return !dialog || !dialog->isVisible(); });
}

class DeviceDialogsThroughTheWindow : public ::testing::Test {
protected:
    DeviceDialogsThroughTheWindow() {
        driver.signIn("driver", phone.standin.secret());
        helper.signIn("helper1", phone.standin.secret());
    }

    // What the user did in the window, and the dialog it opened, once it is shown.
    QDialog* opened(const QString& pressed) {
        if (!phone.press(pressed))
            return nullptr;
        QDialog* dialog = nullptr;
        test::runUntil([&] { return (dialog = shownDialog()) != nullptr; });
        return dialog;
    }

    // A photo in the folder the user picks from: 4 KiB exactly, as last changed at 09:05 on 17 December.
    QString photo() const {
        const QString path = pictures.filePath(QStringLiteral("photo.jpg"));
        QImage taken(64, 48, QImage::Format_RGB32);
        taken.fill(Qt::darkGray);
        QByteArray bytes = test::imageBytes(taken, "JPEG");
        bytes.append(4096 - bytes.size(), '\0');
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 17), QTime(9, 5)), QFileDevice::FileModificationTime));
        return path;
    }

    QTemporaryDir folder;
    QTemporaryDir pictures;
    // A desktop with no program for calls, as most are.
    test::ShellWindow phone{test::desktopServices(folder, [](platform::DesktopPlatform::Options& options) {
        options.handlesScheme = [](const QString&) { return false; };
    })};
    standin::testing::ServiceClient driver{phone.standin.baseUrl()};
    standin::testing::ServiceClient helper{phone.standin.baseUrl()};
};

TEST_F(DeviceDialogsThroughTheWindow, EachDialogBelongsToTheWindowAndReadsAsTheClientDoes) {
    test::giveToTheHelper(driver, helper, test::publishRequest(driver, kLat, kLon));
    ASSERT_TRUE(phone.open());
    // Far from the middle of the screen, where a dialog of its own would open.
    phone.window()->setPosition(20, 40);
    ASSERT_TRUE(phone.signIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.press(QStringLiteral("activeCard")));
    ASSERT_TRUE(phone.reached(app::route::REQUEST));

    // The request's link, and the chosen helper's number where no program takes the call: each to copy.
    const struct {
        const char* pressed;
        QString says;
        std::function<bool(const QString& shown)> shows;
        std::function<QString(const QString& shown)> copies;
    } shares[] = {
        {"myShare",
         {},
         [](const QString& shown) { return shown.contains(u"/r/"); },
         [](const QString& shown) { return QStringLiteral("\n") + shown; }},
        {"myCall", QStringLiteral("нет программы для звонков"),
         [](const QString& shown) { return shown == u"+79990000002"; }, [](const QString& shown) { return shown; }},
    };
    for (const auto& c : shares) {
        SCOPED_TRACE(c.pressed);
        QDialog* dialog = opened(QString::fromLatin1(c.pressed));
        ASSERT_NE(dialog, nullptr);
        ASSERT_NO_FATAL_FAILURE(belongsTo(*dialog, phone.window()));
        EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("shareText"))->text().contains(c.says));
        const QLineEdit* value = dialog->findChild<QLineEdit*>(QStringLiteral("shareValue"));
        const QString shown = value->text();
        EXPECT_TRUE(c.shows(shown)) << shown.toStdString();
        // The title is short enough for a title bar, and the field shows what it hands on whole.
        EXPECT_LE(dialog->windowTitle().size(), 20) << dialog->windowTitle().toStdString();
        EXPECT_LE(value->fontMetrics().horizontalAdvance(shown), value->contentsRect().width()) << "the link is cut";
        clickOn(dialog->findChild<QPushButton*>(QStringLiteral("shareCopy")));
        EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith(c.copies(shown)))
            << QGuiApplication::clipboard()->text().toStdString();
        clickOn(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close));
        ASSERT_TRUE(closed(dialog));
    }

    // The photo picker, from the profile: Qt's own list of files writes sizes, dates and types in
    // Russian on a desktop of another language, and the picked photo becomes the avatar.
    ASSERT_NE(QLocale::system().language(), QLocale::Russian) << "the test's desktop speaks another language";
    const QString path = photo();
    ASSERT_TRUE(phone.press(QStringLiteral("shellBack")));
    ASSERT_TRUE(phone.press(QStringLiteral("tab-profile")));
    // The user's home has no pictures folder, as many a desktop's.
    const QTemporaryDir home;
    const QByteArray kept = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const auto restore = qScopeGuard([&] { qputenv("HOME", kept); });
    auto* files = qobject_cast<QFileDialog*>(opened(QStringLiteral("avatarChange")));
    ASSERT_NE(files, nullptr);
    ASSERT_NO_FATAL_FAILURE(belongsTo(*files, phone.window()));
    auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QString()) << "nothing is typed in as the file to open";
    files->setDirectory(pictures.path());
    clickOn(files->findChild<QToolButton*>(QStringLiteral("detailModeButton")));
    const auto* details = files->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_TRUE(details && details->isVisible());
    const auto shown = [&](int column) {
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(details->model());
        const QModelIndex row = files->findChild<QFileSystemModel*>()->index(path);
        return (proxy ? proxy->mapFromSource(row) : row).siblingAtColumn(column).data().toString();
    };
    EXPECT_TRUE(test::runUntil([&] { return shown(1) == u"4,0 кБ"; })) << shown(1).toStdString();
    EXPECT_TRUE(test::runUntil([&] { return shown(2) == u"Изображение JPEG"; })) << shown(2).toStdString();
    EXPECT_EQ(shown(3), QStringLiteral("17.12.2026 09:05"));
    QTest::keyClicks(name, QStringLiteral("photo.jpg"));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(closed(files));
    EXPECT_TRUE(phone.shown(QStringLiteral("avatarDelete"))) << "the picked photo is the avatar";
}

}  // namespace
