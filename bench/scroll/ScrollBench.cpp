// Flinging long lists through the QML harness's screens: the inbox of 100 requests and the profile
// over a history of 200, each beside a bare ListView of as many rows with one text each, shown in the
// same window. Prints the frame times while the lists move and the ratio of each screen's p99 to its
// bare list's.

#include <QGuiApplication>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>
#include "app/LargeBuffers.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "qml/ScreenFixture.h"
#include "support/EventLoop.h"
#include "support/Latencies.h"
#include "ui/QmlSetup.h"

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

using namespace velmora;

namespace {

// Six flings drew 230 to 450 frames, whose p99 was one of a run's three to five worst frames and
// moved with each swap the software renderer stalled on; thirty give it from 1 100 frames and more.
constexpr int kFlings = 30;
// Fast and short flings, so that a run rebuilds many rows in little time.
constexpr qreal kVelocity = 10000;
constexpr qreal kDeceleration = 8000;

// The list the screen scrolls: the first Flickable with more content than room.
QQuickItem* longList(QQuickItem* from) {
    if (from->inherits("QQuickFlickable") && from->isVisible() &&
        from->property("contentHeight").toReal() > from->height())
        return from;
    for (QQuickItem* child : from->childItems()) {
        if (QQuickItem* found = longList(child))
            return found;
    }
    return nullptr;
}

bool holds(const QQuickItem* list, const char* flag) { return list->property(flag).toBool(); }

// The time between frames shown while the list moves: a frame that takes longer to make than the
// display's interval shows as a longer gap.
class FrameGaps {
public:
    explicit FrameGaps(QQuickWindow* window) {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [this] { swapped(); }, Qt::DirectConnection);
    }

    void record(bool on) {
        const std::lock_guard lock(mutex_);
        recording_ = on;
        last_.reset();
    }
    bench::Latencies gaps() const {
        const std::lock_guard lock(mutex_);
        return gaps_;
    }

private:
    // Frames are swapped on the render thread.
    void swapped() {
        const std::lock_guard lock(mutex_);
        const bench::Clock::time_point now = bench::Clock::now();
        if (recording_ && last_)
            gaps_.add(now - *last_);
        last_ = now;
    }

    mutable std::mutex mutex_;
    bool recording_ = false;
    std::optional<bench::Clock::time_point> last_;
    bench::Latencies gaps_;
};

// A list can hold the event loop inside one layout pass for minutes (the inbox did, making rows at
// its end), where no wait of the event loop ends: then the figures so far are printed and the
// program ends.
class Watchdog {
public:
    Watchdog(const QString& fixture, const FrameGaps& frames)
        : thread_([this, name = fixture.toStdString(), &frames] {
              std::unique_lock lock(mutex_);
              if (done_.wait_for(lock, kLimit, [this] { return finished_; }))
                  return;
              std::printf("%s: stalled, the list did not come to rest within %lld s; so far: %s\n", name.c_str(),
                          static_cast<long long>(kLimit.count()), frames.gaps().summary("frames").c_str());
              std::fflush(stdout);
              std::_Exit(2);
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    static constexpr std::chrono::seconds kLimit{90};
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

// Flings the list to its end and back, `kFlings` times in all, each until it comes to rest.
std::optional<bench::Latencies> fling(const QString& fixture) {
    test::ShownScreen shown(fixture);
    if (!shown.window() || !shown.show()) {
        std::fprintf(stderr, "%s: not shown: %s\n", qPrintable(fixture), qPrintable(shown.error()));
        return std::nullopt;
    }
    QQuickItem* list = nullptr;
    test::runUntil([&] { return (list = longList(shown.window()->contentItem())) != nullptr; }, 10000);
    if (!list) {
        std::fprintf(stderr, "%s: no list longer than the window\n", qPrintable(fixture));
        return std::nullopt;
    }
    list->setProperty("maximumFlickVelocity", kVelocity);
    list->setProperty("flickDeceleration", kDeceleration);
    FrameGaps frames(shown.window());
    const Watchdog watchdog(fixture, frames);
    for (int i = 0; i < kFlings; ++i) {
        // Towards the farther end: a list of rows made as they show only estimates its length.
        const qreal middle = (list->property("contentHeight").toReal() - list->height()) / 2;
        const qreal direction = list->property("contentY").toReal() < middle ? -1 : 1;
        frames.record(true);
        QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, direction * kVelocity));
        test::runUntil([&] { return !holds(list, "moving"); }, 10000);
        frames.record(false);
    }
    return frames.gaps();
}

double ms(bench::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void print(const char* label, const bench::Latencies& gaps) {
    std::printf("%-32s %s, worst %.2f ms\n", label, gaps.summary("frames").c_str(), ms(gaps.quantile(1.0)));
}

bool compare(const char* label, const QString& screen, const char* bareLabel, const QString& bare) {
    const auto baseline = fling(bare);
    if (!baseline)
        return false;
    print(bareLabel, *baseline);
    std::fflush(stdout);
    const auto ours = fling(screen);
    if (!ours)
        return false;
    print(label, *ours);
    std::printf("%s: p99 / bare list p99 = %.2f (goal 1.5)\n\n", label,
                ms(ours->quantile(0.99)) / ms(baseline->quantile(0.99)));
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    velmora::app::returnLargeBuffersWhenFreed();
    QTemporaryDir runtime;
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QGuiApplication app(argc, argv);
    ui::applyStyle();
    const bool history = compare("profile over a history of 200", QStringLiteral("History"), "bare list of 200",
                                 QStringLiteral("Bare200"));
    const bool inbox = compare("inbox of 100", QStringLiteral("Inbox"), "bare list of 100", QStringLiteral("Bare100"));
    return inbox && history ? 0 : 1;
}
