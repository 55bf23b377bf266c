#include <gtest/gtest.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include "support/EventLoop.h"

namespace {

// The client started with a link beside a running instance that takes no connection (every place
// held): it says on its error output that the link did not get through and ends with a failure, so
// whoever started it (the desktop, a browser handing a sign-in back) is not told that it opened.
TEST(SecondStart, AStartWhoseLinkIsNotTakenSaysSoAndFails) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QLocalServer full;
    full.setSocketOptions(QLocalServer::UserAccessOption);
    ASSERT_TRUE(full.listen(runtime.filePath(QStringLiteral("velmora.sock"))));
    QObject::connect(&full, &QLocalServer::newConnection, [&full] {
        while (QLocalSocket* socket = full.nextPendingConnection()) {
            socket->abort();
            socket->deleteLater();
        }
    });

    QProcess start;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    start.setProcessEnvironment(environment);
    start.start(QStringLiteral(VELMORA_CLIENT), {QStringLiteral("velmora://request/5555")});
    ASSERT_TRUE(velmora::test::runUntil([&] { return start.state() == QProcess::NotRunning; }));
    EXPECT_EQ(start.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(start.exitCode(), 0);
    const QString said = QString::fromUtf8(start.readAllStandardError());
    EXPECT_TRUE(said.contains(u"не приняла ссылку")) << said.toStdString();
}

}  // namespace
