#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>

#include "qml/RecordingNavigation.h"
#include "support/ScreenHarness.h"

namespace velmora::test {

// What a screen fixture file reaches as `fixture`: it scripts the loopback service and puts the
// repository in the state the screen needs, before the screen is built.
class FixtureDriver : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmora::ui::Navigation* nav READ nav CONSTANT)

public:
    explicit FixtureDriver(ScreenHarness& harness) : harness_(harness) {}

    ui::Navigation* nav() { return &nav_; }
    RecordingNavigation& recorded() { return nav_; }

    // The service answers `method path` with this status and JSON body from now on.
    Q_INVOKABLE void answer(const QString& method, const QString& path, int status, const QString& body);
    // The service answers "GET /api/knowledge" with the stand-in's reference base.
    Q_INVOKABLE void serveKnowledge();
    // A signed-in user (the JSON of a `Me`), as after a sign-in, without the after-sign-in steps.
    Q_INVOKABLE void signIn(const QString& meJson);
    // A Telegram sign-in under way, and a sign-in link without its nonce that names the account of
    // `sessionJson` (an `AuthSession`): the question whether it is the user's is open.
    Q_INVOKABLE void linkNamesAccount(const QString& sessionJson);
    // The repository's own steps, each run to its end.
    Q_INVOKABLE void boot();
    Q_INVOKABLE void afterLogin();
    // The user's request (the JSON of a `RequestDto`) as the repository's active one.
    Q_INVOKABLE void setActive(const QString& requestJson);
    // The device offers remote push and, asked for notifications, answers `granted`.
    Q_INVOKABLE void offerPush(bool granted);
    // The device's notification service answers, and so lets the app notify.
    Q_INVOKABLE void allowNotifications();
    // No keychain kept the sign-in: the token lives in memory, and the notice of it is due.
    Q_INVOKABLE void loseKeychain();
    // As loseKeychain, the keychain having asked for its password and stayed locked.
    Q_INVOKABLE void keepKeychainLocked();
    // This build was given no VK ID app id.
    Q_INVOKABLE void withoutVkId();

private:
    ScreenHarness& harness_;
    RecordingNavigation nav_;
};

// A screen fixture file of tests/qml/screens, shown in a 412 x 915 window in the current scheme
// over its own repository, session and fake service.
class ShownScreen {
public:
    // `fixture` is the file's path under tests/qml/screens without ".qml", e.g. "account/LoginScreen".
    explicit ShownScreen(const QString& fixture);
    ~ShownScreen();

    QQuickWindow* window() const { return window_.get(); }
    QString error() const { return error_; }
    bool show() const;

    // The screen's item of this object name (in popups too), or null.
    QQuickItem* item(const char* objectName) const;
    // Clicks the item of this name; false when there is none.
    bool click(const char* objectName) const;
    // Whether the item of this name exists and is visible.
    bool visible(const char* objectName) const;
    // Brings the item into the window and waits until it takes input and stays put: a screen grows
    // while what it loads arrives, and a press aimed before that lands on whatever moved under it.
    bool reveal(const char* objectName) const;
    // The calls the screen has made that change something at the service (all but GETs).
    qsizetype writes() const;
    // Scrolls the item named by the fixture's `scrolledTo` (when it has one) to the top of the
    // list it sits in, so that a picture of a long screen shows the part the fixture is about.
    // Waits for the item first, which may come with an answer; false when it never shows.
    bool scrollToFixtureItem() const;
    // Waits until the window draws the same picture three frames running (the answers in, popups
    // faded in), or a hundred frames for a screen that never stops moving, such as a spinner.
    void settle() const;

    ScreenHarness harness;
    FixtureDriver driver{harness};

private:
    bool keepInView(QQuickItem* target) const;

    QQmlEngine engine_;
    std::unique_ptr<QObject> fixture_;
    std::unique_ptr<QQuickWindow> window_;
    QString error_;
};

// Every fixture under tests/qml/screens, as "feature/Name".
QStringList screenFixtures();

}  // namespace velmora::test
