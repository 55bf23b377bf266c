#pragma once

#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/HeldDisplay.h"
#include "support/PrivateBus.h"

namespace velmora::test {

// One user's client: the test variant of the app in a process of its own, with its own session bus
// (and keyring and accessibility bus on it), runtime, configuration and data folders, so its keychain entry, settings
// and single-instance channel are its own. Driven through WindowAutomation; every check answers with what the window
// showed instead, for the failure message.
class DrivenWindow {
public:
    struct Settings {
        QString who;  // names its pictures and its log
        QString baseUrl;
        QString colorScheme;  // "light" or "dark"
        QString logDir;
    };

    explicit DrivenWindow(Settings settings);
    ~DrivenWindow();
    DrivenWindow(const DrivenWindow&) = delete;
    DrivenWindow& operator=(const DrivenWindow&) = delete;

    const QString& who() const { return settings_.who; }
    ::testing::AssertionResult started();
    // Quits the client and starts it again over the same folders and keyring, as a user reopening the app.
    ::testing::AssertionResult restart();

    // Waits until the item is on screen (and, when given, shows `text`).
    ::testing::AssertionResult shows(const QString& name, const QString& text = {});
    // What the item shows once it is on screen; empty when it never is.
    QString textOf(const QString& name);
    // Waits until the item has left the screen.
    ::testing::AssertionResult hides(const QString& name);
    ::testing::AssertionResult press(const QString& name);
    ::testing::AssertionResult type(const QString& name, const QString& text);
    // The mouse's back button, as a user leaves a screen.
    ::testing::AssertionResult back();
    ::testing::AssertionResult shot(const QString& path);
    // The device's position, reached `afterSec` seconds of its clock from now.
    ::testing::AssertionResult moveTo(double lat, double lon, int afterSec = 0);
    // Waits until the named map draws a marker of `layer` ("helpers", "requests", ...) at the point.
    ::testing::AssertionResult mapShows(const QString& name, const QString& layer, double lat, double lon);
    // Waits until the desktop has been asked to show a notification that says `body`.
    ::testing::AssertionResult notified(const QString& body);
    // The user taps the latest notification that says `body`.
    ::testing::AssertionResult tapNotification(const QString& body);
    // The user puts this window in front of the others.
    ::testing::AssertionResult putInFront();
    // Waits until this window is drawn over every other one; `front` false: until it is not.
    ::testing::AssertionResult inFront(bool front = true);
    // Waits until the app knows itself in the background. Qt learns it a moment after another window
    // took the keyboard (400 ms on X), and until then the app shows news on screen instead of
    // notifying.
    ::testing::AssertionResult inBackground();
    // Starts the app a second time with `url`, as the browser does with a link of the app's, and
    // waits until that start has handed it over and ended.
    ::testing::AssertionResult openLink(const QString& url);
    // Waits until a screen reader reaches the window over the accessibility bus, and reads it: a
    // failure names every item it would trip on (see AccessibleReading).
    ::testing::AssertionResult readsWell();

private:
    // Waits until the window's place ("front" or "active", as the automation answers it) is `wanted`.
    bool placeIs(QStringView field, bool wanted);
    void launch();
    void stop();
    // The desktop's accessibility bus, on the window's own session bus, up before the client starts;
    // its address, empty when it did not start.
    QString startAccessibilityBus(QProcessEnvironment environment);
    QJsonObject call(QJsonObject command);
    // Waits until the item is on screen and enabled.
    ::testing::AssertionResult takesInput(const QString& name);
    // Success when the client carried the command out, else its reason.
    ::testing::AssertionResult perform(const QJsonObject& command);
    // Waits until `describe` of the item answers what `holds` wants.
    ::testing::AssertionResult waitFor(const QString& name, const std::function<bool(const QJsonObject&)>& holds,
                                       const char* wanted);

    Settings settings_;
    // Held from before the client's first start until it has quit for good.
    HeldDisplay display_;
    QTemporaryDir home_;
    PrivateBus bus_;
    QProcess accessibilityBus_;
    QString accessibilityAddress_;
    bool services_ = false;
    QProcess process_;
    QLocalSocket socket_;
};

}  // namespace velmora::test
