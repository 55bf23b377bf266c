// The texts a hostile service sends (tests/ui/HostileTexts.h), each laid out and drawn as a screen's
// text element draws it, 380 px wide and wrapping: as they came and as the client shows them after
// bounding. Prints how long each held the main thread, the resident memory it added, and what stayed
// once the text was gone. `--length N` changes the hostile texts' length (100 000 by default).

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>
#include <memory>

#include "support/Options.h"
#include "ui/HostileTexts.h"
#include "ui/components/ShownText.h"

namespace {

constexpr auto kTextItem = R"(import QtQuick
Window {
    width: 412; height: 915; visible: true
    property alias text: shown.text
    Text { id: shown; width: 380; wrapMode: Text.Wrap; textFormat: Text.PlainText }
})";

double residentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

struct Figures {
    double heldMs = 0;
    double addedMb = 0;
    double keptMb = 0;
};

// Sets the text and waits for the frame that shows it: the time the main thread could do nothing else.
Figures show(QQuickWindow& window, const QString& text) {
    const double before = residentMb();
    QElapsedTimer held;
    held.start();
    window.setProperty("text", text);
    window.grabWindow();
    Figures figures{double(held.nsecsElapsed()) / 1e6, residentMb() - before, 0};
    window.setProperty("text", QString());
    window.grabWindow();
    figures.keptMb = residentMb() - before;
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const int length = velmora::bench::optionOr(argc, argv, "--length", 100000);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(kTextItem, QUrl());
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    show(*window, QStringLiteral("Сел аккумулятор"));  // warms the glyph cache

    std::printf("%-38s %12s %10s %9s %12s %10s %9s %7s\n", "text", "as sent ms", "added MB", "kept MB", "bounded ms",
                "added MB", "kept MB", "ratio");
    for (const auto& hostile : velmora::test::hostileTexts()) {
        const QString sent = hostile.text.left(length);
        const Figures raw = show(*window, sent);
        const Figures bounded = show(*window, velmora::ui::components::shown::paragraph(sent));
        std::printf("%-38s %12.1f %10.1f %9.1f %12.2f %10.1f %9.1f %7.0f\n", hostile.name, raw.heldMs, raw.addedMb,
                    raw.keptMb, bounded.heldMs, bounded.addedMb, bounded.keptMb, raw.heldMs / bounded.heldMs);
    }
    return 0;
}
