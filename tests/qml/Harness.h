#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velmora::test {

// Every warning and error Qt reported since the last clear; the harness fails on any.
QStringList& qmlMessages();

// Where fixtures and screenshots live.
inline QString fixtureDir() { return QStringLiteral(VELMORA_QML_TEST_DIR); }
inline QString screenshotDir() { return QStringLiteral(VELMORA_SCREENSHOT_DIR); }
// The scheme the windows are drawn in now, for a picture's name.
inline QString schemeName() {
    const QByteArray scheme = qgetenv("VELMORA_COLOR_SCHEME");
    return scheme.isEmpty() ? QStringLiteral("light") : QString::fromLatin1(scheme);
}

}  // namespace velmora::test
