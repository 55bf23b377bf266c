#include "e2e-road/TwoWindowFixture.h"

namespace velmora::test {

TwoWindowFixture::TwoWindowFixture(const QString& folder, standin::testing::StandinProcess::Settings standinSettings,
                                   QString sheetName)
    : standin(std::move(standinSettings)),
      sheet(QStringLiteral(VELMORA_SCREENSHOT_DIR "/") + folder),
      sheetName_(std::move(sheetName)) {}

void TwoWindowFixture::SetUp() {
    driver = open(QStringLiteral("driver"), QStringLiteral("light"));
    helper = open(QStringLiteral("helper"), QStringLiteral("dark"));
    // Both windows exist before either is checked, so a failed start still leaves TearDown two
    // windows to picture.
    ASSERT_TRUE(driver->started());
    ASSERT_TRUE(helper->started());
}

void TwoWindowFixture::TearDown() {
    // The moment the road broke, as each user saw it.
    if (HasFailure() && driver && helper)
        sheet.take(QStringLiteral("failed"), windows());
    // Composed whether the road passed or failed, and after the failure's picture is taken.
    sheet.compose(sheet.dir() + u'/' + sheetName_);
}

std::unique_ptr<DrivenWindow> TwoWindowFixture::open(const QString& who, const QString& colorScheme) {
    return std::make_unique<DrivenWindow>(
        DrivenWindow::Settings{who, QString::fromStdString(standin.baseUrl()), colorScheme, sheet.dir()});
}

DrivenWindow& TwoWindowFixture::another(const QString& who, const QString& colorScheme) {
    others_.push_back(open(who, colorScheme));
    // The reference outlives later growth of others_, since the vector moves only the pointers,
    // not the windows.
    return *others_.back();
}

QList<DrivenWindow*> TwoWindowFixture::windows() const {
    QList<DrivenWindow*> all{driver.get(), helper.get()};
    for (const auto& other : others_)
        all << other.get();
    return all;
}

::testing::AssertionResult TwoWindowFixture::step(const QString& name) { return sheet.take(name, windows()); }

::testing::AssertionResult TwoWindowFixture::readsWell() {
    // Every window is read, so that one failure names the faults of all of them.
    ::testing::AssertionResult all = ::testing::AssertionSuccess();
    for (DrivenWindow* window : windows()) {
        // Earlier faults are kept in front: if the first and third windows fail with "a" and "c",
        // the message is "a", a line break, then "c".
        if (auto read = window->readsWell(); !read)
            all = ::testing::AssertionFailure() << (all ? "" : all.message()) << (all ? "" : "\n") << read.message();
    }
    return all;
}

::testing::AssertionResult TwoWindowFixture::signIn(DrivenWindow& window, const QString& login, const QString& secret) {
    // The first failing step ends the sign-in, so a half-filled form is never submitted.
    if (auto typed = window.type(QStringLiteral("testLoginInput"), login); !typed)
        return typed;
    if (auto typed = window.type(QStringLiteral("testSecretInput"), secret); !typed)
        return typed;
    return window.press(QStringLiteral("testSubmit"));
}

}  // namespace velmora::test
