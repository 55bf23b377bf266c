#include "platform/QtTranslations.h"

#include "platform/ShareDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace velmora::platform {
namespace {

bool cyrillic(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// The dialogs the device services show are Qt's widgets: their own buttons and labels must speak
// Russian with the rest of the client.
TEST(QtTranslations, QtsOwnTextsInTheDialogsAreRussian) {
    std::unique_ptr<QTranslator> translator(installQtTranslations(*qApp));
    ASSERT_TRUE(translator) << "the system's Qt translations (qt6-translations-l10n)";

    ShareDialog share(QStringLiteral("https://example.test/r/1"), QStringLiteral("Помогите"));
    const QPushButton* close = share.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(cyrillic(close->text())) << close->text().toStdString();

    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    const QLabel* lookIn = files.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_TRUE(cyrillic(lookIn->text())) << lookIn->text().toStdString();

    QCoreApplication::removeTranslator(translator.get());
}

}  // namespace
}  // namespace velmora::platform
