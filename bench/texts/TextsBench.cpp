// The texts a hostile service sends (tests/ui/HostileTexts.h), each laid out and drawn as a screen's
// text element draws it, 380 px wide and wrapping: as they came and as the client shows them after
// bounding, beside a long description written in words. Prints how long each took to lay out and to
// show (the main thread could do nothing else meanwhile), the resident memory it added, and what
// stayed once the text was gone. `--length N` changes the hostile texts' length (100 000 by default).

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
    double layoutMs = 0;  // setting the text, which lays it out
    double heldMs = 0;    // and drawing the frame that shows it: the main thread could do nothing else
    double addedMb = 0;
    double keptMb = 0;  // once the text is gone again
};

double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

Figures show(QQuickWindow& window, const QString& text) {
    const double before = residentMb();
    QElapsedTimer held;
    held.start();
    window.setProperty("text", text);
    Figures figures;
    figures.layoutMs = msSince(held);
    window.grabWindow();
    figures.heldMs = msSince(held);
    figures.addedMb = residentMb() - before;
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

    std::printf("%-32s | %10s %10s %8s %7s | %10s %10s %8s %7s\n", "text", "layout ms", "frame ms", "added MB",
                "kept MB", "layout ms", "frame ms", "added MB", "kept MB");
    std::printf("%-32s | %-38s | %-38s\n", "", "as sent", "as the client shows it");
    QList<velmora::test::HostileText> texts = velmora::test::hostileTexts();
    // The baseline: a long description as a driver writes one, in words.
    texts.prepend(
        {"words, as a driver writes them", QStringLiteral("Сел аккумулятор, машина не заводится. ").repeated(3000)});
    for (const auto& hostile : std::as_const(texts)) {
        const QString sent = hostile.text.left(length);
        const Figures raw = show(*window, sent);
        const Figures bounded = show(*window, velmora::ui::components::shown::paragraph(sent));
        std::printf("%-32s | %10.1f %10.1f %8.1f %7.1f | %10.1f %10.1f %8.1f %7.1f\n", hostile.name, raw.layoutMs,
                    raw.heldMs, raw.addedMb, raw.keptMb, bounded.layoutMs, bounded.heldMs, bounded.addedMb,
                    bounded.keptMb);
    }
    return 0;
}
