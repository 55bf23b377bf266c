#include "e2e-road/TwoWindowFixture.h"

namespace velmora::test {

TwoWindowFixture::TwoWindowFixture(const QString& folder, standin::testing::StandinProcess::Settings standinSettings,
                                   QString sheetName)
    : standin(std::move(standinSettings)),
      sheet(QStringLiteral(VELMORA_SCREENSHOT_DIR "/") + folder),
      sheetName_(std::move(sheetName)) {}

void TwoWindowFixture::SetUp() {
    const QString baseUrl = QString::fromStdString(standin.baseUrl());
    driver = std::make_unique<DrivenWindow>(
        DrivenWindow::Settings{QStringLiteral("driver"), baseUrl, QStringLiteral("light"), sheet.dir()});
    helper = std::make_unique<DrivenWindow>(
        DrivenWindow::Settings{QStringLiteral("helper"), baseUrl, QStringLiteral("dark"), sheet.dir()});
    ASSERT_TRUE(driver->started());
    ASSERT_TRUE(helper->started());
}

void TwoWindowFixture::TearDown() {
    // The moment the road broke, as each user saw it.
    if (HasFailure() && driver && helper)
        sheet.take(QStringLiteral("failed"), {driver.get(), helper.get()});
    sheet.compose(sheet.dir() + u'/' + sheetName_);
}

::testing::AssertionResult TwoWindowFixture::step(const QString& name) {
    return sheet.take(name, {driver.get(), helper.get()});
}

::testing::AssertionResult TwoWindowFixture::signIn(DrivenWindow& window, const QString& login, const QString& secret) {
    if (auto typed = window.type(QStringLiteral("testLoginInput"), login); !typed)
        return typed;
    if (auto typed = window.type(QStringLiteral("testSecretInput"), secret); !typed)
        return typed;
    return window.press(QStringLiteral("testSubmit"));
}

}  // namespace velmora::test
