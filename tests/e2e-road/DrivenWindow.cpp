/*
 * Runs one client as a child process with its own session bus, folders and accessibility bus, and
 * drives it over a local socket. A command goes out as one line of JSON, and call() takes the next
 * line that comes back as its answer. Most checks repeat such a command until the wanted state
 * holds or kPatienceMs runs out, and then report the last state they saw. The constructor brings
 * up the services and then the client but reports no failure, so started() has to come before the
 * first command: it tells what went wrong and connects the socket. On destruction the client quits
 * first and the buses follow.
 */
#include "e2e-road/DrivenWindow.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "e2e-road/AccessibleReading.h"
#include "support/EventLoop.h"

namespace velmora::test {
namespace {

// On the instance's own bus, unlocked at once, as a desktop login leaves it; it outlives the app's restarts.
bool startKeyring(const QProcessEnvironment& environment) {
    // The daemon puts itself in the background once it is up, so waiting for the shell is enough,
    // and it lives on after this QProcess has gone. A pipeline ends with the exit code of its last
    // command, so the code checked is the daemon's and not printf's.
    QProcess keyring;
    keyring.setProcessEnvironment(environment);
    keyring.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"), QStringLiteral("printf road | gnome-keyring-daemon "
                                                        "--unlock --components=secrets >/dev/null")});
    return keyring.waitForFinished(kPatienceMs) && keyring.exitCode() == 0;
}

const QString kAccessibilityBus = QStringLiteral("org.a11y.Bus");

// A program that starts the desktop's accessibility bus with a display notes the bus on the
// display's root window, and Qt takes that note over what the session bus answers: a client started
// while another program's note stands joins that program's bus for good, where no screen reader of
// its own session finds it. The windows share the test's display with whatever else runs on it, so
// the note goes before each start.
void forgetNotedAccessibilityBus(xcb_connection_t* display) {
    // Without a connection there is no note to remove; started() asks display_.held() before
    // anything else.
    if (display == nullptr)
        return;
    static constexpr std::string_view kNote = "AT_SPI_BUS";
    // The 1 asks only for a name that already exists: if no program has used it on this display,
    // the answer is XCB_ATOM_NONE and there can be no note. Replies from xcb are allocated with
    // malloc, hence free as the deleter.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> note(
        xcb_intern_atom_reply(display, xcb_intern_atom(display, 1, kNote.size(), kNote.data()), nullptr), &std::free);
    if (note && note->atom != XCB_ATOM_NONE) {
        // The root of the first screen is the one cleared. Deleting a property that is not set is
        // no error in X, so a known name without a note needs no case of its own.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(display)).data->root;
        // Checked, so that the display has carried it out before the client starts.
        std::free(xcb_request_check(display, xcb_delete_property_checked(display, root, note->atom)));
    }
}

// Turns an answer into the end of a failure message. A visible, greyed item with the text Send
// reads: visible, disabled, text "Send".
QString describe(const QJsonObject& state) {
    // A missing "ok" counts as true here, so only an explicit false leads to the error text, such
    // as the one call() makes up when no answer comes.
    if (!state.value(QStringLiteral("ok")).toBool(true))
        return state.value(QStringLiteral("error")).toString();
    if (!state.value(QStringLiteral("found")).toBool())
        return QStringLiteral("missing");
    // All three values go into one arg() call, so a "%1" inside the item's own text is not taken
    // for a place to fill.
    QString seen = QStringLiteral("%1, %2, text \"%3\"")
                       .arg(state.value(QStringLiteral("visible")).toBool() ? u"visible" : u"hidden",
                            state.value(QStringLiteral("enabled")).toBool() ? u"enabled" : u"disabled",
                            state.value(QStringLiteral("text")).toString());
    if (state.contains(u"map"))
        seen += QStringLiteral(", drawing ") +
                QString::fromUtf8(QJsonDocument(state[u"map"].toObject()).toJson(QJsonDocument::Compact));
    return seen;
}

}  // namespace

DrivenWindow::DrivenWindow(Settings settings) : settings_(std::move(settings)) {
    const QString root = home_.path();
    for (const char* folder : {"run", "config", "data", "cache"})
        QDir(root).mkpath(QString::fromLatin1(folder));
    // The XDG rules want the runtime folder open to its owner alone, which is mode 0700.
    QFile::setPermissions(root + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Starts from the test's own environment with the private bus put in; the inserts below
    // replace whatever was inherited under the same names.
    QProcessEnvironment environment = bus_.environmentFor(QProcessEnvironment::systemEnvironment());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/run"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("VELMORA_BASE_URL"), settings_.baseUrl);
    environment.insert(QStringLiteral("VELMORA_COLOR_SCHEME"), settings_.colorScheme);
    // started() connects to this same path, so the two have to change together.
    environment.insert(QStringLiteral("VELMORA_AUTOMATION_SOCKET"), root + QStringLiteral("/run/automation"));
    // The real display the test runs under, not the offscreen one unit tests get.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // A screen reader reads the road: the client serves the accessibility bus without waiting to be asked.
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
                       QStringLiteral("--no-sandbox --ignore-gpu-blocklist"));
    QDir().mkpath(settings_.logDir);
    // With the channels merged, the log file set in launch() receives the error output as well.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setProcessEnvironment(environment);
    // The order matters: the keyring and the accessibility bus both live on the session bus, and
    // the first failure skips the rest. The result is only kept here, because a constructor cannot
    // return an assertion; started() reports it.
    services_ = bus_.running() && startKeyring(environment) &&
                !(accessibilityAddress_ = startAccessibilityBus(environment)).isEmpty();
    launch();
}

void DrivenWindow::launch() {
    // This has to come before start(), or the client could still read the old note.
    forgetNotedAccessibilityBus(display_.connection());
    // Appending keeps the output from before a restart() in the same log.
    process_.setStandardOutputFile(settings_.logDir + u'/' + settings_.who + QStringLiteral(".log"), QIODevice::Append);
    process_.start(QStringLiteral(VELMORA_DRIVEN_CLIENT));
}

QString DrivenWindow::startAccessibilityBus(QProcessEnvironment environment) {
    // The environment came by value, so the changes here reach the launcher alone and the client
    // keeps its DISPLAY. The memory backend keeps the launcher away from the settings stored for
    // the real desktop.
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    // Without a display it leaves the display's shared note of the bus alone: the windows share one
    // display, and each would be told of whichever bus was noted last instead of its own.
    environment.remove(QStringLiteral("DISPLAY"));
    accessibilityBus_.setProcessEnvironment(environment);
    accessibilityBus_.setStandardOutputFile(QProcess::nullDevice());
    accessibilityBus_.setStandardErrorFile(QProcess::nullDevice());
    accessibilityBus_.start(QStringLiteral(VELMORA_ACCESSIBILITY_BUS_LAUNCHER),
                            {QStringLiteral("--launch-immediately")});
    // QtDBus keeps connections by name for the whole process, so the name carries the user's to
    // keep two windows apart.
    const QString connection = QStringLiteral("watch-") + settings_.who;
    QString address;
    {
        // The handle has a block of its own because disconnectFromBus() closes a connection only
        // when no QDBusConnection object refers to it any longer.
        const QDBusConnection session = bus_.connect(connection);
        const QDeadlineTimer deadline(kPatienceMs);
        bool registered = false;
        // Ends when the name is taken, when time is up, or when the launcher has ended and can no
        // longer take it.
        while (!(registered = session.interface()->isServiceRegistered(kAccessibilityBus)) && !deadline.hasExpired() &&
               accessibilityBus_.state() != QProcess::NotRunning)
            QTest::qWait(50);
        // If the name never appeared, or the call fails, the address stays empty, and the
        // constructor counts that as a service that did not start.
        if (registered)
            address = QDBusReply<QString>(session.call(QDBusMessage::createMethodCall(
                                                           kAccessibilityBus, QStringLiteral("/org/a11y/bus"),
                                                           kAccessibilityBus, QStringLiteral("GetAddress")),
                                                       QDBus::Block, kPatienceMs))
                          .value();
    }
    QDBusConnection::disconnectFromBus(connection);
    return address;
}

DrivenWindow::~DrivenWindow() {
    // The client goes first, while the buses it uses still stand.
    stop();
    // The launcher takes its own bus down with it once the session bus has gone; killed, it would leave that behind.
    bus_.end();
    if (!accessibilityBus_.waitForFinished(kPatienceMs))
        accessibilityBus_.kill();
}

void DrivenWindow::stop() {
    // The answer to "quit" is ignored, since what counts is the end of the process, waited for
    // below. A client that was never connected cannot be asked and is killed after the wait.
    if (socket_.state() == QLocalSocket::ConnectedState)
        call({{QStringLiteral("op"), QStringLiteral("quit")}});
    // The socket has to be unconnected again before started() can use it for the next client.
    socket_.disconnectFromServer();
    // This is also false for a process that has already ended; kill() and the second wait then
    // return at once.
    if (!process_.waitForFinished(kPatienceMs)) {
        process_.kill();
        // process_ must be seen to have ended before launch() can start it again, as a QProcess
        // runs one program at a time.
        process_.waitForFinished(kPatienceMs);
    }
}

::testing::AssertionResult DrivenWindow::restart() {
    stop();
    launch();
    return started();
}

::testing::AssertionResult DrivenWindow::started() {
    // The checks go from cause to effect, display, services, then client, so the message names the
    // first thing that failed.
    if (auto display = display_.held(); !display)
        return display;
    if (!services_)
        return ::testing::AssertionFailure()
               << settings_.who.toStdString() << "'s session bus, keyring or accessibility bus did not start";
    const QString name = home_.path() + QStringLiteral("/run/automation");
    const QDeadlineTimer deadline(kPatienceMs);
    while (!deadline.hasExpired()) {
        // Connecting fails until the client listens, so each round tries afresh.
        socket_.connectToServer(name);
        if (socket_.waitForConnected(1000))
            return ::testing::AssertionSuccess();
        // A client that has ended will not open its socket any more, so there is no point in
        // waiting out the deadline.
        if (process_.state() == QProcess::NotRunning)
            break;
        // The pause runs the event loop, through which QProcess learns that its child has ended.
        QTest::qWait(200);
    }
    return ::testing::AssertionFailure() << settings_.who.toStdString() << "'s client did not start; see its log in "
                                         << settings_.logDir.toStdString();
}

QJsonObject DrivenWindow::call(QJsonObject command) {
    // Compact JSON holds no raw line break, as one inside a text is escaped, so the '\n' marks the
    // end of the command.
    socket_.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    socket_.flush();
    const QDeadlineTimer deadline(kPatienceMs);
    // A closed connection ends the wait at once; otherwise it goes on in slices of 200 ms until a
    // whole line is there, because an answer may arrive in pieces.
    while (!socket_.canReadLine() && !deadline.hasExpired() && socket_.state() == QLocalSocket::ConnectedState)
        socket_.waitForReadyRead(200);
    // The buffer is asked again, not the reason the loop ended, so an answer sent just before the
    // client closed still counts. The made-up answer has the form of a refused command, so callers
    // need no second kind of failure.
    if (!socket_.canReadLine())
        return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("the client does not answer")}};
    // A line that is not a JSON object gives an empty object, which perform() treats as a failure.
    return QJsonDocument::fromJson(socket_.readLine()).object();
}

::testing::AssertionResult DrivenWindow::waitFor(const QString& name,
                                                 const std::function<bool(const QJsonObject&)>& holds,
                                                 const char* wanted) {
    const QDeadlineTimer deadline(kPatienceMs);
    QJsonObject state;
    // Asks at least once and keeps the last answer for the message. `holds` also gets failed
    // answers, so it has to cope with missing keys, which read as false or as empty text.
    do {
        state = call({{QStringLiteral("op"), QStringLiteral("item")}, {QStringLiteral("name"), name}});
        if (holds(state))
            return ::testing::AssertionSuccess();
        QTest::qWait(100);
    } while (!deadline.hasExpired());
    return ::testing::AssertionFailure() << settings_.who.toStdString() << ": \"" << name.toStdString() << "\" "
                                         << wanted << ", but it is " << describe(state).toStdString();
}

::testing::AssertionResult DrivenWindow::shows(const QString& name, const QString& text) {
    // An empty text means that any text will do, so this check cannot be used to ask for an item
    // that shows nothing.
    const std::string wanted = text.isEmpty() ? "should show" : "should show \"" + text.toStdString() + "\"";
    return waitFor(
        name,
        [&](const QJsonObject& state) {
            return state.value(QStringLiteral("visible")).toBool() &&
                   (text.isEmpty() || state.value(QStringLiteral("text")).toString() == text);
        },
        wanted.c_str());
}

QString DrivenWindow::textOf(const QString& name) {
    // The failure message is dropped here, so an empty result can mean an item that never showed
    // or one without text.
    if (!shows(name))
        return {};
    // The item is asked for anew, so the text is the one it has just after it was found on screen.
    return call({{QStringLiteral("op"), QStringLiteral("item")}, {QStringLiteral("name"), name}})[u"text"].toString();
}

::testing::AssertionResult DrivenWindow::hides(const QString& name) {
    return waitFor(
        name,
        [](const QJsonObject& state) {
            // "ok" is needed because a missing "visible" reads as false: without it, a client that
            // does not answer would pass for one whose item has left.
            return state.value(QStringLiteral("ok")).toBool() && !state.value(QStringLiteral("visible")).toBool();
        },
        "should leave the screen");
}

// A user waits for a button that is still busy (greyed) before pressing it.
::testing::AssertionResult DrivenWindow::takesInput(const QString& name) {
    return waitFor(
        name,
        [](const QJsonObject& state) {
            return state.value(QStringLiteral("visible")).toBool() && state.value(QStringLiteral("enabled")).toBool();
        },
        "should take input");
}

::testing::AssertionResult DrivenWindow::perform(const QJsonObject& command) {
    // Sends the command once and does not repeat it. Unlike in describe(), a missing "ok" counts
    // as a failure.
    const QJsonObject answer = call(command);
    if (answer.value(QStringLiteral("ok")).toBool())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << settings_.who.toStdString() << ": "
                                         << command.value(QStringLiteral("op")).toString().toStdString() << " failed: "
                                         << answer.value(QStringLiteral("error")).toString().toStdString();
}

::testing::AssertionResult DrivenWindow::press(const QString& name) {
    // If the item never becomes ready, the message from the wait is passed on and no click is
    // sent.
    if (auto ready = takesInput(name); !ready)
        return ready;
    return perform({{QStringLiteral("op"), QStringLiteral("click")}, {QStringLiteral("name"), name}});
}

::testing::AssertionResult DrivenWindow::type(const QString& name, const QString& text) {
    // The same wait as in press(), so nothing is typed into a field that is hidden or greyed.
    if (auto ready = takesInput(name); !ready)
        return ready;
    return perform({{QStringLiteral("op"), QStringLiteral("type")},
                    {QStringLiteral("name"), name},
                    {QStringLiteral("text"), text}});
}

::testing::AssertionResult DrivenWindow::back() { return perform({{QStringLiteral("op"), QStringLiteral("back")}}); }

::testing::AssertionResult DrivenWindow::shot(const QString& path) {
    return perform({{QStringLiteral("op"), QStringLiteral("shot")}, {QStringLiteral("path"), path}});
}

::testing::AssertionResult DrivenWindow::moveTo(double lat, double lon, int afterSec) {
    return perform({{QStringLiteral("op"), QStringLiteral("moveTo")},
                    {QStringLiteral("lat"), lat},
                    {QStringLiteral("lon"), lon},
                    {QStringLiteral("afterSec"), afterSec}});
}

::testing::AssertionResult DrivenWindow::mapShows(const QString& name, const QString& layer, double lat, double lon) {
    // The points travel as decimal text; a micro-degree is well under a marker's size.
    constexpr double kSamePoint = 1e-6;
    // Latitude and longitude are compared apart: for a wanted 55.84, a marker at 55.8400004 is off
    // by 0.0000004 and matches, while one at 55.840002 does not.
    const auto at = [&](const QJsonValue& marker) {
        return std::abs(marker[u"lat"].toDouble() - lat) < kSamePoint &&
               std::abs(marker[u"lon"].toDouble() - lon) < kSamePoint;
    };
    // std::to_string writes six decimals, 55.84 as 55.840000, which is as fine as the comparison.
    const std::string wanted = "should draw a marker of \"" + layer.toStdString() + "\" at " + std::to_string(lat) +
                               ", " + std::to_string(lon);
    return waitFor(
        name,
        [&](const QJsonObject& state) {
            // A missing map or layer reads as an empty array, so the wait goes on until the marker
            // appears.
            const QJsonArray markers = state[u"map"][layer].toArray();
            return std::any_of(markers.begin(), markers.end(), at);
        },
        wanted.c_str());
}

::testing::AssertionResult DrivenWindow::notified(const QString& body) {
    const QDeadlineTimer deadline(kPatienceMs);
    QJsonArray shown;
    // A loop of its own, since waitFor() asks about one item and this answer is a list. The body
    // has to match in full, and a notification from before this call counts as long as the client
    // still lists it.
    do {
        shown = call({{QStringLiteral("op"), QStringLiteral("notifications")}})[u"shown"].toArray();
        if (std::any_of(shown.begin(), shown.end(), [&](const QJsonValue& n) { return n[u"body"] == body; }))
            return ::testing::AssertionSuccess();
        QTest::qWait(100);
    } while (!deadline.hasExpired());
    return ::testing::AssertionFailure() << settings_.who.toStdString() << " should be notified \""
                                         << body.toStdString() << "\", but was notified of "
                                         << QJsonDocument(shown).toJson(QJsonDocument::Compact).toStdString();
}

::testing::AssertionResult DrivenWindow::tapNotification(const QString& body) {
    // Nothing is awaited on this side, so notified() comes first when the notification may still
    // be on its way.
    return perform({{QStringLiteral("op"), QStringLiteral("tap")}, {QStringLiteral("body"), body}});
}

::testing::AssertionResult DrivenWindow::putInFront() {
    // The answer tells only that the client took the command; inFront() waits for the window to be
    // on top.
    return perform({{QStringLiteral("op"), QStringLiteral("raise")}});
}

::testing::AssertionResult DrivenWindow::inFront(bool front) {
    if (placeIs(u"front", front))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << settings_.who.toStdString() << "'s window should " << (front ? "" : "not ")
                                         << "be in front";
}

::testing::AssertionResult DrivenWindow::inBackground() {
    if (placeIs(u"active", false))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << settings_.who.toStdString()
                                         << "'s app should know itself in the background";
}

bool DrivenWindow::placeIs(QStringView field, bool wanted) {
    const QDeadlineTimer deadline(kPatienceMs);
    do {
        // The one command answers for both places: inFront() reads "front" from it and
        // inBackground() reads "active".
        if (call({{QStringLiteral("op"), QStringLiteral("front")}})[field].toBool() == wanted)
            return true;
        QTest::qWait(100);
    } while (!deadline.hasExpired());
    return false;
}

::testing::AssertionResult DrivenWindow::openLink(const QString& url) {
    QProcess later;
    // With the same environment, the second start finds the runtime folder, and so the running
    // client, of this window and not of another.
    later.setProcessEnvironment(process_.processEnvironment());
    later.setProcessChannelMode(QProcess::ForwardedChannels);
    // The link goes as an argument of its own, not through a shell, so characters such as & or ?
    // need no quoting.
    later.start(QStringLiteral(VELMORA_DRIVEN_CLIENT), {url});
    // A start that keeps running runs into the time limit and fails, and QProcess kills it on
    // leaving the function. The exit code means something only after a normal exit, so the status
    // is checked first.
    if (!later.waitForFinished(kPatienceMs) || later.exitStatus() != QProcess::NormalExit || later.exitCode() != 0)
        return ::testing::AssertionFailure()
               << settings_.who.toStdString() << ": a second start should hand its link over and end";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult DrivenWindow::readsWell() {
    const QString readerName = QStringLiteral("reader-") + settings_.who;
    AccessibleReading reading;
    {
        // The block drops this handle before disconnectFromBus(), as in startAccessibilityBus().
        const QDBusConnection accessibility = QDBusConnection::connectToBus(accessibilityAddress_, readerName);
        // The client offers itself on the accessibility bus once its window is up.
        const QDeadlineTimer deadline(kPatienceMs);
        // Each round replaces the whole reading, so the faults reported below come from the round
        // that reached the window.
        while (!(reading = readAccessible(accessibility)).reached && !deadline.hasExpired())
            QTest::qWait(100);
    }
    QDBusConnection::disconnectFromBus(readerName);
    if (!reading.reached)
        return ::testing::AssertionFailure()
               << settings_.who.toStdString() << ": no screen reader reaches the window over the accessibility bus \""
               << accessibilityAddress_.toStdString() << '"';
    if (!reading.faults.isEmpty())
        return ::testing::AssertionFailure() << settings_.who.toStdString() << ", read by a screen reader:\n  "
                                             << reading.faults.join(QStringLiteral("\n  ")).toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace velmora::test
