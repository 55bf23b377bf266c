#pragma once

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include <memory>

#include "Relay.h"
#include "app/AppShell.h"
#include "app/Entry.h"
#include "standin/StandinProcess.h"
#include "support/FakePlatform.h"
#include "support/WindowUser.h"
#include "support/WindowWarnings.h"
#include "ui/Session.h"

namespace velmora::api {
class VelmoraApi;
}

namespace velmora::test {

// The client's own window over a fresh stand-in, as a user meets it: the shell's QML over the
// app's repository, with the device services faked. One per test. Until `open()` the test can
// prepare the phone (its platform, a token signed in earlier) and the service.
class ShellWindow {
public:
    // How the window's client reaches the stand-in: straight, or through a relay that can hold a call.
    enum class Path { Direct, Relayed };

    explicit ShellWindow(standin::testing::StandinProcess::Settings settings = {}, Path path = Path::Direct);
    // Over device services of the test's own making in place of the fake: built once the stand-in's
    // address is set, where the app's services read it.
    explicit ShellWindow(app::Entry::PlatformFactory makePlatform,
                         standin::testing::StandinProcess::Settings settings = {}, Path path = Path::Direct);
    ~ShellWindow();

    // The faked device services the app runs on; set positions or a saved token before `open()`.
    // A window over services of the test's own making has none.
    FakePlatform& platform() const { return *platform_; }
    // The app's own service client, for what the phone did before this window was opened.
    api::VelmoraApi& api() const;
    // The stand-in's address, for the other phones of a test.
    QString baseUrl() const;
    QString secret() const;
    // The relay the window's calls pass; only on the relayed path.
    Relay& relay() const { return *relay_; }

    // Loads the shell's window and waits until it is on screen.
    bool open();

    QQuickWindow* window() const;
    QQuickItem* item(const QString& objectName) const;
    // Whether the item is on screen now.
    bool visible(const QString& objectName) const;
    // These wait, within a patience that only keeps a broken test from hanging.
    // Until the item is on screen and can be pressed.
    bool shown(const QString& objectName) const;
    // Until the item is shown and whatever holds it has faded in, as a picture of it should show.
    bool settled(const QString& objectName) const;
    // Until the top of the back stack is a screen of this route pattern.
    bool reached(const QString& pattern) const;
    // Until the item's `text` is this.
    bool says(const QString& objectName, const QString& text) const;
    // Once the item is shown: scrolls it into view and presses it / focuses it and types. Names as
    // WindowUser reads them.
    bool press(const QString& objectName) const;
    bool type(const QString& objectName, const QString& text) const;
    // Signs in with the stand-in's test card, as `login`.
    bool signIn(const QString& login) const;
    // Opens the window and signs in as `login`, until the home map shows.
    bool openSignedIn(const QString& login);
    void screenshot(const QString& name) const;

    data::Repo& repo() const;
    app::AppShell& shell() const { return *shell_; }
    app::Navigator& nav() const { return *shell_->nav(); }

    standin::testing::StandinProcess standin;

private:
    // What the window's client calls: the stand-in or the relay before it.
    QString clientUrl() const;

    std::unique_ptr<Relay> relay_;
    FakePlatform* platform_ = nullptr;
    std::unique_ptr<app::AppShell> shell_;
    std::unique_ptr<ui::Session> session_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    WindowUser user_{nullptr};
};

}  // namespace velmora::test
