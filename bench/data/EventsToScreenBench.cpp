// How long an event of the service takes to reach a screen: the events stream comes over loopback
// at a fixed pace into a Repo with the helper's inbox screen shown in a window, and each event's delay
// runs from its last byte leaving the service to the swap of the first frame that shows the request it
// announced. The baseline is a bare socket reading the same stream; the times until the Repo announces
// the event and until the screen's model holds its request are printed too. Prints median and 99th
// percentile.
//
//   velmora_events_to_screen_bench [--seconds N]   (N seconds at each pace, default 10)
// under a display (without one it draws offscreen, in software).
#include "app/LargeBuffers.h"
#include "data/EventFeed.h"
#include "data/FramesShown.h"
#include "support/FakePlatform.h"

#include "api/VelmoraApi.h"
#include "data/Repo.h"
#include "model/Codec.h"
#include "ui/QmlSetup.h"
#include "ui/Session.h"
#include "ui/screens/helper/InboxScreenModel.h"

#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpSocket>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {

using velmora::bench::Clock;
using velmora::bench::EventFeed;
using velmora::bench::FramesShown;
using velmora::bench::Latencies;
using velmora::ui::screens::InboxScreenModel;

// The inbox holds the last few requests announced; event n announces request n + 1.
constexpr int kInboxSize = 3;

std::string eventData(int number) {
    return R"({"type":"dispatch.new","requestId":)" + std::to_string(number + 1) +
           R"(,"state":"open","wave":1,"at":"2026-01-01T10:00:00Z"})";
}

std::vector<std::string> inboxAnswers(int count) {
    std::vector<std::string> answers;
    for (int sent = 0; sent <= count; ++sent) {
        QList<velmora::model::InboxItem> items;
        for (int id = sent; id > 0 && id > sent - kInboxSize; --id) {
            velmora::model::InboxItem item;
            item.request.id = id;
            item.request.state = velmora::model::RequestState::OPEN;
            item.request.wave = 1;
            item.wave = 1;
            items.append(item);
        }
        answers.push_back(velmora::model::encode(items).toStdString());
    }
    return answers;
}

// Runs the event loop until `done` says so or the stream plus a grace period is over.
void runUntil(EventFeed::Pace pace, QObject* context, const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(20);
    QTimer::singleShot(pace.count * 1000 / pace.perSecond + 5000, context, [&] { loop.quit(); });
    loop.exec();
}

// The helper's inbox screen as the client's window shows it, 412 x 915. Nobody taps, so it has no
// navigation.
constexpr char kInboxWindow[] = R"(
import QtQuick
import Velmora
VelmoraWindow {
    width: 412
    height: 915
    visible: true
    VelmoraTheme {
        anchors.fill: parent
        InboxScreen {
            objectName: "inbox"
            anchors.fill: parent
            nav: null
            savedState: ({})
        }
    }
}
)";

std::unique_ptr<QQuickWindow> inboxWindow(QQmlEngine& engine) {
    QQmlComponent component(&engine);
    component.setData(kInboxWindow, QUrl(QStringLiteral("qrc:/bench/InboxWindow.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    if (!window)
        std::fprintf(stderr, "the inbox window was not made: %s\n", qPrintable(component.errorString()));
    return window;
}

// The window's first frame costs far more than any later one; the events start after it.
void waitForFirstFrame(QQuickWindow& window) {
    QEventLoop loop;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
}

InboxScreenModel* modelOf(const QQuickWindow& window) {
    auto* screen = window.findChild<QQuickItem*>(QStringLiteral("inbox"));
    auto* model = screen ? screen->property("model").value<InboxScreenModel*>() : nullptr;
    if (!model)
        std::fprintf(stderr, "the window shows no inbox screen\n");
    return model;
}

struct ScreenDelays {
    Latencies toRepo;   // until the Repo announced the event
    Latencies toModel;  // until the screen's model held its request
    Latencies toFrame;  // until the first frame that shows its request was swapped
};

ScreenDelays toScreen(EventFeed::Pace pace) {
    const std::vector<std::string> inbox = inboxAnswers(pace.count);
    EventFeed* feedOf = nullptr;
    EventFeed feed(pace, eventData, [&](std::string_view target) -> std::optional<std::string> {
        if (target == "/api/inbox")
            return inbox[std::size_t(feedOf->sent())];
        return std::nullopt;
    });
    feedOf = &feed;

    QNetworkAccessManager network;
    velmora::test::FakePlatform platform;
    platform.token = QStringLiteral("bench");
    const QString baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(feed.port());
    velmora::api::VelmoraApi api(
        baseUrl, [&] { return platform.token; }, network);
    velmora::data::Repo repo(api, platform, velmora::data::RepoOptions{.reconnectDelayMs = 600'000});
    velmora::ui::Session session(repo, baseUrl);
    velmora::ui::Session::install(&session);
    QQmlEngine engine;
    velmora::ui::prepareEngine(engine);
    const std::unique_ptr<QQuickWindow> window = inboxWindow(engine);
    InboxScreenModel* screen = window ? modelOf(*window) : nullptr;
    ScreenDelays delays;
    if (!screen)
        return delays;

    QObject::connect(&repo, &velmora::data::Repo::eventReceived, screen, [&](const velmora::model::SseEventDto& event) {
        delays.toRepo.add(Clock::now() - feed.sentAt(int(event.requestId.value_or(1)) - 1));
    });
    int drawn = 0;  // events whose request a frame has shown
    FramesShown frames(*window, [&](int upTo, Clock::time_point at) {
        for (; drawn < upTo; ++drawn)
            delays.toFrame.add(at - feed.sentAt(drawn));
    });
    int reflected = 0;  // events whose request the screen's model holds
    QObject::connect(screen->items(), &QAbstractItemModel::rowsInserted, screen, [&] {
        const Clock::time_point now = Clock::now();
        const int shown = int(screen->items()->rows().front().id);
        for (; reflected < shown; ++reflected)
            delays.toModel.add(now - feed.sentAt(reflected));
        frames.mark(shown);
    });
    waitForFirstFrame(*window);
    auto started = repo.afterLogin();
    runUntil(pace, screen, [&] { return drawn == pace.count; });
    // No frame is swapped once the window is hidden, so none reaches the watch as it goes.
    window->hide();
    return delays;
}

Latencies bareRead(EventFeed::Pace pace) {
    EventFeed feed(pace, eventData, [](std::string_view) { return std::nullopt; });
    QTcpSocket socket;
    Latencies delays;
    int completed = 0;
    bool lastWasLf = false;
    bool inBody = false;
    QByteArray head;
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] {
        const Clock::time_point now = Clock::now();
        QByteArray bytes = socket.readAll();
        if (!inBody) {
            head += bytes;
            const qsizetype end = head.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            inBody = true;
            bytes = head.sliced(end + 4);
        }
        // A blank line ends an event; the service writes LF line ends.
        for (char c : bytes) {
            if (c == '\n' && lastWasLf)
                delays.add(now - feed.sentAt(completed++));
            lastWasLf = c == '\n';
        }
    });
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(feed.port()));
    socket.write("GET /api/events HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/event-stream\r\n\r\n");
    runUntil(pace, &socket, [&] { return completed == pace.count; });
    return delays;
}

int secondsFrom(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    return 10;
}

}  // namespace

int main(int argc, char** argv) {
    velmora::app::returnLargeBuffersWhenFreed();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    const int seconds = secondsFrom(argc, argv);
    QGuiApplication app(argc, argv);
    velmora::ui::applyStyle();
    for (const int perSecond : {100, 1000}) {
        const EventFeed::Pace pace{perSecond, perSecond * seconds};
        const ScreenDelays screen = toScreen(pace);
        const Latencies bare = bareRead(pace);
        std::printf("%5d events/s  to a frame: %s\n", perSecond, screen.toFrame.summary("events").c_str());
        std::printf("%5d events/s  to model:   %s\n", perSecond, screen.toModel.summary("events").c_str());
        std::printf("%5d events/s  to Repo:    %s\n", perSecond, screen.toRepo.summary("events").c_str());
        std::printf("%5d events/s  bare read:  %s\n", perSecond, bare.summary("events").c_str());
        if (int(screen.toFrame.count()) < pace.count)
            std::printf("%5d events/s  the screen drew %zu of %d events in time\n", perSecond, screen.toFrame.count(),
                        pace.count);
        std::fflush(stdout);
    }
    return 0;
}
