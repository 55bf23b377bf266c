#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>

#include "support/EventLoop.h"
#include "support/FakeService.h"

namespace velmora::test {

// One action a screen offers: how the user starts it and the call it sends.
template <class Screen>
struct ScreenAction {
    const char* name;
    QByteArray method;
    QByteArray path;
    std::function<void(Screen&)> start;
    bool once = false;   // a write that creates something: the same action again waits for the first
    bool beside = true;  // offered while another call runs (some screens hold their own busy)
};

// Starts every action offered beside another while every action, itself too unless it creates
// something, hangs on the service, on a fresh screen from `enter` each time, and names the pairs
// whose second call never went out. The caller scripts the actions' paths to answer nothing.
template <class Screen>
QStringList pairsDropped(const FakeService& service, const std::function<std::unique_ptr<Screen>()>& enter,
                         const QList<ScreenAction<Screen>>& actions) {
    const auto sent = [&service](const ScreenAction<Screen>& action) {
        return std::count_if(service.requests().cbegin(), service.requests().cend(), [&](const RecordedRequest& r) {
            return r.method == action.method && r.path() == action.path;
        });
    };
    QStringList dropped;
    for (qsizetype a = 0; a < actions.size(); ++a) {
        for (qsizetype b = 0; b < actions.size(); ++b) {
            const ScreenAction<Screen>& first = actions[a];
            const ScreenAction<Screen>& second = actions[b];
            if ((a == b && first.once) || !second.beside)
                continue;
            std::unique_ptr<Screen> screen = enter();
            const qsizetype firstBefore = sent(first);
            first.start(*screen);
            if (!runUntil([&] { return sent(first) > firstBefore; })) {
                dropped << QString::fromLatin1(first.name) + QStringLiteral(" alone");
                continue;
            }
            const qsizetype secondBefore = sent(second);
            second.start(*screen);
            if (!runUntil([&] { return sent(second) > secondBefore; }))
                dropped << QString::fromLatin1(second.name) + QStringLiteral(" while ") +
                               QString::fromLatin1(first.name);
        }
    }
    return dropped;
}

}  // namespace velmora::test
