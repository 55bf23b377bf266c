#pragma once

#include <QString>
#include <QStringList>

namespace velmora::test {

// Every warning and error Qt reported since the last clear; the harness fails on any.
QStringList& qmlMessages();

// Where fixtures and screenshots live.
inline QString fixtureDir() { return QStringLiteral(VELMORA_QML_TEST_DIR); }
inline QString screenshotDir() { return QStringLiteral(VELMORA_SCREENSHOT_DIR); }

}  // namespace velmora::test
