#include "qml/LoopbackBaseMap.h"

#include <QDeadlineTimer>

namespace velmora::test {

namespace {

// Node starts slowly on a loaded machine.
constexpr int kStartWithinMs = 60000;

// No marker and neither plain background is near these.
const QColor kLightTiles{160, 200, 230};
const QColor kDarkTiles{40, 70, 55};

QString rgb(const QColor& color) {
    return QStringLiteral("[%1,%2,%3]").arg(color.red()).arg(color.green()).arg(color.blue());
}

}  // namespace

LoopbackBaseMap::LoopbackBaseMap() {
    node_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    node_.start(QStringLiteral(VELMORA_NODE),
                {QStringLiteral(VELMORA_TILE_SERVER),
                 QStringLiteral("{\"light\":%1,\"dark\":%2}").arg(rgb(kLightTiles), rgb(kDarkTiles))});
    const QDeadlineTimer deadline(kStartWithinMs);
    while (!node_.canReadLine() && node_.waitForReadyRead(int(deadline.remainingTime()))) {}
    if (node_.canReadLine())
        origin_ = QString::fromUtf8(node_.readLine()).trimmed();
}

// The server ends when its input closes; waiting for that keeps its port from outliving the test.
LoopbackBaseMap::~LoopbackBaseMap() {
    node_.closeWriteChannel();
    if (!node_.waitForFinished(kStartWithinMs))
        node_.kill();
}

QString LoopbackBaseMap::styleUrl(const char* name) const {
    return origin_ + QStringLiteral("/styles/") + QString::fromLatin1(name);
}

QColor LoopbackBaseMap::tiles(bool dark) { return dark ? kDarkTiles : kLightTiles; }

}  // namespace velmora::test
