#pragma once

#include "support/EventLoop.h"
#include "support/QtPrinters.h"
#include "support/RepoHarness.h"

#include <gtest/gtest.h>

namespace velmora::data {

// Bodies the service answers with, the smallest that decode.
QByteArray meJson(qint64 id = 1);
QByteArray requestJson(qint64 id, const char* state = "open", bool mine = true, bool chosenHelper = false);
QByteArray inboxJson(std::initializer_list<qint64> requestIds);
QByteArray sessionJson(const char* token, qint64 userId = 1);
extern const QByteArray kVersionJson;
extern const QByteArray kKnowledgeJson;

// One connection of the events stream: these events, then either a cut or an open, silent stream.
test::Answer eventStream(std::initializer_list<QByteArray> eventTypes, bool cut = false);

// The repository harness with the reconnect wait cut to a few milliseconds, a clock the test sets
// and the service's own time limits. Every path the after-sign-in steps ask is answered; the
// events stream stays open and silent unless a test queues connections of its own.
class RepoTest : public ::testing::Test, protected test::RepoHarness {
protected:
    static constexpr int kReconnectMs = 20;

    RepoTest();

    // Runs an operation of the repository to its end.
    void run(QCoro::Task<> task);
    // "GET api/me" and so on, in the order the service saw them (the leading "/" dropped).
    QStringList calls() const;
    QStringList callsSince(qsizetype first) const;
    qsizetype eventConnections() const;
    // Signs in through the after-sign-in steps, as the sign-in screen does.
    void signIn();

    QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(4, 0), Qt::UTC);
};

}  // namespace velmora::data
