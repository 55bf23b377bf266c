#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>

#include "app/InstanceChannel.h"

using velmora::app::InstanceChannel;

TEST(InstanceChannel, LaterStartHandsItsUrlsToTheRunningOneInOrder) {
    const QString name = QStringLiteral("velmora-test-") + QUuid::createUuid().toString(QUuid::Id128);
    InstanceChannel running(name);
    ASSERT_FALSE(running.handOver({}));
    QSignalSpy received(&running, &InstanceChannel::urlReceived);

    InstanceChannel second(name);
    ASSERT_TRUE(second.handOver({QStringLiteral("velmora://request/5"), QStringLiteral("https://x.test/r/tok")}));

    while (received.count() < 2)
        ASSERT_TRUE(received.wait(2000));
    EXPECT_EQ(received.at(0).at(0).toString(), u"velmora://request/5");
    EXPECT_EQ(received.at(1).at(0).toString(), u"https://x.test/r/tok");
}

TEST(InstanceChannel, FirstStartBecomesTheRunningInstance) {
    const QString name = QStringLiteral("velmora-test-") + QUuid::createUuid().toString(QUuid::Id128);
    InstanceChannel first(name);
    EXPECT_FALSE(first.handOver({QStringLiteral("velmora://request/1")}));
}

TEST(InstanceChannel, SessionsWithTheirOwnRuntimeFolderKeepTheirOwnRunningInstance) {
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");

    qputenv("XDG_RUNTIME_DIR", first.path().toUtf8());
    const QString firstName = InstanceChannel::defaultName();
    InstanceChannel firstRunning(firstName);
    ASSERT_FALSE(firstRunning.handOver({}));

    qputenv("XDG_RUNTIME_DIR", second.path().toUtf8());
    const QString secondName = InstanceChannel::defaultName();
    InstanceChannel secondStart(secondName);
    const bool handed = secondStart.handOver({QStringLiteral("velmora://request/7")});
    qputenv("XDG_RUNTIME_DIR", before);

    EXPECT_TRUE(firstName.startsWith(first.path()));
    EXPECT_FALSE(handed);
}
