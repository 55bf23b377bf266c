#include "support/PrivateBus.h"

#include <QDeadlineTimer>
#include <QFile>

namespace velmora::test {
namespace {

// A session bus as the desktop's, less its <servicedir> and <standard_session_servicedirs/>.
constexpr char kConfiguration[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

constexpr int kStartLimitMs = 10000;

}  // namespace

PrivateBus::PrivateBus() {
    const QString configuration = folder_.filePath(QStringLiteral("session.conf"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly) || file.write(kConfiguration) < 0)
        return;
    file.close();
    daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + configuration,
                                                  QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    const QDeadlineTimer deadline(kStartLimitMs);
    while (!daemon_.canReadLine() && !deadline.hasExpired() && daemon_.state() != QProcess::NotRunning)
        daemon_.waitForReadyRead(200);
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
    daemon_.kill();
    daemon_.waitForFinished(5000);
}

QDBusConnection PrivateBus::connect(const QString& name) const { return QDBusConnection::connectToBus(address_, name); }

}  // namespace velmora::test
