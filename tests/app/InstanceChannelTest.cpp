#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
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
