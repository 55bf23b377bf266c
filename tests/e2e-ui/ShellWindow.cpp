#include "ShellWindow.h"

#include <QTest>

#include "app/Routes.h"
#include "data/Repo.h"
#include "di/AppDependencies.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"
#include "ui/QmlSetup.h"

namespace velmora::test {

ShellWindow::ShellWindow(standin::testing::StandinProcess::Settings settings, Path path)
    : ShellWindow(
          [this] {
              auto platform = std::make_unique<FakePlatform>();
              // Runs in the body of the constructor delegated to, once the members are
              // initialised, so the pointer stored here stays set. It only observes: ownership
              // leaves with the returned object.
              platform_ = platform.get();
              return platform;
          },
          std::move(settings), path) {}

ShellWindow::ShellWindow(app::Entry::PlatformFactory makePlatform, standin::testing::StandinProcess::Settings settings,
                         Path path)
    : standin(std::move(settings)), relay_(path == Path::Relayed ? std::make_unique<Relay>(standin.port()) : nullptr) {
    qputenv("VELMORA_BASE_URL", clientUrl().toUtf8());
    di::AppDependencies::instance().setPlatform(makePlatform());
}

// The window goes before the session and the shell that its screens read.
ShellWindow::~ShellWindow() {
    engine_.reset();
    // Clears the installed pointer while session_ still exists; the members are destroyed after
    // this body.
    ui::Session::install(nullptr);
}

api::VelmoraApi& ShellWindow::api() const { return di::AppDependencies::instance().api(); }

QString ShellWindow::baseUrl() const { return QString::fromStdString(standin.baseUrl()); }

// With a relay, only the client goes through it: baseUrl() still names the service itself, so a
// second phone's calls are not held.
QString ShellWindow::clientUrl() const { return relay_ ? relay_->baseUrl() : baseUrl(); }

QString ShellWindow::secret() const { return QString::fromStdString(standin.secret()); }

bool ShellWindow::open() {
    shell_ = std::make_unique<app::AppShell>(repo());
    session_ = std::make_unique<ui::Session>(repo(), clientUrl());
    ui::Session::install(session_.get());
    engine_ = std::make_unique<QQmlApplicationEngine>();
    ui::prepareEngine(*engine_);
    // Initial properties reach only root objects created afterwards, so they are set before
    // load().
    engine_->setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(shell_.get())}});
    engine_->load(QUrl(QStringLiteral("qrc:/qt/qml/Velmora/Shell/Main.qml")));
    user_ = WindowUser(window());
    return window() && QTest::qWaitForWindowExposed(window(), test::kPatienceMs);
}

QQuickWindow* ShellWindow::window() const {
    // A failed load leaves no root object; value(0) then gives null and open() returns false.
    return engine_ ? qobject_cast<QQuickWindow*>(engine_->rootObjects().value(0)) : nullptr;
}

QQuickItem* ShellWindow::item(const QString& objectName) const { return user_.find(objectName); }

// Answers at once, without waiting; an item not found counts as not visible.
bool ShellWindow::visible(const QString& objectName) const {
    QQuickItem* found = item(objectName);
    return found && found->isVisible();
}

bool ShellWindow::shown(const QString& objectName) const {
    return WindowUser::waitFor([&] { return user_.takesInput(objectName); });
}

bool ShellWindow::settled(const QString& objectName) const {
    return shown(objectName) && WindowUser::waitFor([&] { return user_.opaque(objectName); });
}

bool ShellWindow::reached(const QString& pattern) const {
    return WindowUser::waitFor([&] { return nav().current() == pattern; });
}

bool ShellWindow::says(const QString& objectName, const QString& text) const {
    return WindowUser::waitFor([&] { return user_.says(objectName, text); });
}

bool ShellWindow::press(const QString& objectName) const {
    // Empty text from the press means it succeeded.
    return shown(objectName) && user_.press(objectName).isEmpty();
}

bool ShellWindow::type(const QString& objectName, const QString& text) const {
    return shown(objectName) && user_.type(objectName, text).isEmpty();
}

bool ShellWindow::signIn(const QString& login) const {
    return type(QStringLiteral("testLoginInput"), login) && type(QStringLiteral("testSecret"), secret()) &&
           press(QStringLiteral("testSubmit"));
}

bool ShellWindow::openSignedIn(const QString& login) { return open() && signIn(login) && reached(app::route::MAP); }

void ShellWindow::screenshot(const QString& name) const {
    saveScreenshot(window(), QStringLiteral(VELMORA_SCREENSHOT_DIR), name);
}

data::Repo& ShellWindow::repo() const { return di::AppDependencies::instance().repo(); }

}  // namespace velmora::test
