// The texts a hostile service sends (tests/ui/HostileTexts.h), each laid out and drawn as a screen's
// text element draws it, 380 px wide and wrapping: as they came and as the client shows them after
// bounding, beside a long description written in words. Prints how long each took to lay out and to
// show (the main thread could do nothing else meanwhile), the resident memory it added, and what
// stayed once the text was gone. `--length N` changes the hostile texts' length (100 000 by default).
//
// First a conversation's 30 bubbles as its panel lays them out: quiet ones, and the other side's 30
// messages of 2 000 colour emoji each as the client shows them. `--sent N` also shows N of those
// messages as they came (each costs a quarter of a second and hundreds of megabytes; 30 held the
// window for most of a minute and took gigabytes).

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>
#include <memory>

#include "model/RequestMessages.h"
#include "support/Options.h"
#include "ui/HostileTexts.h"
#include "ui/components/ShownText.h"
#include "ui/components/TalkBubble.h"

namespace {

constexpr auto kTextItem = R"(import QtQuick
Window {
    width: 412; height: 915; visible: true
    property alias text: shown.text
    Text { id: shown; width: 380; wrapMode: Text.Wrap; textFormat: Text.PlainText }
})";

// The conversation panel's bubbles: a plain column, each text at most 280 px wide.
constexpr auto kConversation = R"(import QtQuick
Window {
    width: 412; height: 915; visible: true
    property var text: []
    Column {
        width: 380; spacing: 8
        Repeater {
            model: text
            Rectangle {
                required property string modelData
                width: bubbleText.width + 24; height: bubbleText.implicitHeight + 16; radius: 14; color: "#e7e0ec"
                Text {
                    id: bubbleText
                    x: 12; y: 8; width: Math.min(implicitWidth, 280)
                    text: parent.modelData; wrapMode: Text.Wrap; textFormat: Text.PlainText
                }
            }
        }
    }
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

// `shown` is a text, or a conversation's list of texts.
Figures show(QQuickWindow& window, const QVariant& shown) {
    const double before = residentMb();
    QElapsedTimer held;
    held.start();
    window.setProperty("text", shown);
    Figures figures;
    figures.layoutMs = msSince(held);
    window.grabWindow();
    figures.heldMs = msSince(held);
    figures.addedMb = residentMb() - before;
    window.setProperty("text", QVariant(shown.metaType()));
    window.grabWindow();
    figures.keptMb = residentMb() - before;
    return figures;
}

std::unique_ptr<QQuickWindow> windowOf(QQmlEngine& engine, const char* qml) {
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    if (!window)
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    return window;
}

// The other side's messages, each `text`, as the conversation shows them.
QStringList bubbleTexts(const QString& text, int messages) {
    QList<velmora::model::RequestMessageDto> sent;
    for (int i = 0; i < messages; ++i)
        sent.append({.id = i + 1, .mine = false, .text = text});
    QStringList texts;
    for (const auto& bubble : velmora::ui::components::talkBubbles(sent))
        texts << bubble.text;
    return texts;
}

void printFigures(const char* name, const Figures& figures) {
    std::printf("%-40s | %10.1f %10.1f %8.1f %7.1f\n", name, figures.layoutMs, figures.heldMs, figures.addedMb,
                figures.keptMb);
}

void showConversations(QQmlEngine& engine, int sentMessages) {
    const std::unique_ptr<QQuickWindow> window = windowOf(engine, kConversation);
    if (!window)
        return;
    const QString emoji = velmora::test::colourEmoji(2000);
    std::printf("%-40s | %10s %10s %8s %7s\n", "conversation of 30", "layout ms", "frame ms", "added MB", "kept MB");
    printFigures("quiet: 30 short messages", show(*window, bubbleTexts(QStringLiteral("Еду, буду через 5 минут"), 30)));
    printFigures("2 000 colour emoji each, as shown", show(*window, bubbleTexts(emoji, 30)));
    if (sentMessages > 0)
        printFigures("2 000 colour emoji each, as sent", show(*window, QStringList(sentMessages, emoji)));
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const int length = velmora::bench::optionOr(argc, argv, "--length", 100000);
    const int sentMessages = velmora::bench::optionOr(argc, argv, "--sent", 0);
    QQmlEngine engine;
    const std::unique_ptr<QQuickWindow> window = windowOf(engine, kTextItem);
    if (!window)
        return 1;
    show(*window, QStringLiteral("Сел аккумулятор"));  // warms the glyph cache
    // First, while the colour font's pictures are still to be decoded.
    showConversations(engine, sentMessages);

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
