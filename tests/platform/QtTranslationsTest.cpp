/*
 * Checks that the widgets Qt itself builds speak Russian once installQtTranslations has run: first
 * a button and a label of the share and file dialogs, then the columns of the photo chooser's file
 * list. Both tests install the translator before they create a dialog and remove it at the end,
 * because the application object and the default locale are shared by the whole process.
 */
#include "platform/QtTranslations.h"

#include "platform/PhotoPicker.h"
#include "platform/ShareDialog.h"

#include "support/EventLoop.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace velmora::platform {
namespace {

// One Cyrillic letter is enough, so a mnemonic's ampersand or a colon does no harm; an empty text
// gives false.
bool cyrillic(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// The dialogs the device services show are Qt's widgets: their own buttons and labels must speak
// Russian with the rest of the client.
TEST(QtTranslations, QtsOwnTextsInTheDialogsAreRussian) {
    std::unique_ptr<QTranslator> translator(installQtTranslations(*qApp));
    ASSERT_TRUE(translator) << "the system's Qt translations (qt6-translations-l10n)";

    ShareDialog share(ShareDialog::link(QStringLiteral("https://example.test/r/1"), QStringLiteral("Помогите")));
    const QPushButton* close = share.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(cyrillic(close->text())) << close->text().toStdString();

    QFileDialog files;
    // The label looked up next is a child of Qt's widget dialog; a native dialog has none to find.
    files.setOption(QFileDialog::DontUseNativeDialog);
    const QLabel* lookIn = files.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_TRUE(cyrillic(lookIn->text())) << lookIn->text().toStdString();

    // Taken out of the application while it still exists: the unique_ptr deletes it at the end of
    // the scope.
    QCoreApplication::removeTranslator(translator.get());
}

// Qt's own file dialog writes sizes, dates and file types as the app speaks, on a desktop of another
// locale too: "2,0 кБ" and "Изображение JPEG", not "2.00 KiB" and "JPEG image".
TEST(QtTranslations, ThePhotoDialogWritesSizesDatesAndTypesInRussian) {
    // On a Russian desktop the expected texts could come from the system locale, and the test
    // would prove nothing.
    ASSERT_NE(QLocale::system().language(), QLocale::Russian) << "the test's desktop speaks another language";
    std::unique_ptr<QTranslator> translator(installQtTranslations(*qApp));
    const bool native = !QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    QFile photo(path);
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write(QByteArray(2048, 'x'));
    photo.close();
    // setFileTime needs an open file. The first handle is closed before, so no buffered write can
    // touch the modification time afterwards.
    ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
    ASSERT_TRUE(photo.setFileTime(QDateTime(QDate(2026, 12, 17), QTime(9, 5)), QFileDevice::FileModificationTime));
    photo.close();

    const PhotoPicker::Close close = PhotoPicker::fileDialog()(PhotoPicker::imageFilter(), [](auto) {});
    QFileDialog* dialog = nullptr;
    ASSERT_TRUE(test::runUntil([&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            dialog = dialog ? dialog : qobject_cast<QFileDialog*>(window);
        return dialog != nullptr;
    }));
    dialog->setDirectory(dir.path());
    const auto* files = dialog->findChild<QFileSystemModel*>();
    ASSERT_TRUE(files);
    // What the dialog's list of details shows for the file.
    const auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_TRUE(details);
    // An index fits only the model that made it, hence the mapping when the view sits on a proxy.
    // A file not listed yet gives an invalid index and so an empty text, which the polling below
    // takes as not there yet.
    const auto shown = [&](int column) {
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(details->model());
        const QModelIndex row = proxy ? proxy->mapFromSource(files->index(path)) : files->index(path);
        return row.siblingAtColumn(column).data().toString();
    };
    // The model gathers file details in the background, so the text is polled. The 2048 bytes
    // written above are 2 × 1024, hence 2,0.
    EXPECT_TRUE(test::runUntil([&] { return shown(1) == u"2,0 кБ"; })) << shown(1).toStdString();
    EXPECT_EQ(shown(3), QStringLiteral("17.12.2026 09:05"));
    EXPECT_TRUE(test::runUntil([&] { return shown(2) == u"Изображение JPEG"; })) << shown(2).toStdString();

    close();
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, !native);
    // The default locale outlives this test, so it goes back to the system's for whatever runs
    // next.
    QLocale::setDefault(QLocale::system());
    QCoreApplication::removeTranslator(translator.get());
}

}  // namespace
}  // namespace velmora::platform
