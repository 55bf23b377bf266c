#include "support/WindowWarnings.h"

#include <QtGlobal>

namespace velmora::test {

namespace {

bool isWebEngineTypeNote(const QString& message) {
    return message.startsWith(u"QWebEngine") && message.contains(u"as a QML type");
}

void record(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && !isWebEngineTypeNote(message))
        windowWarnings().append(message);
}

}  // namespace

void recordWindowWarnings() { qInstallMessageHandler(record); }

QStringList& windowWarnings() {
    static QStringList warnings;
    return warnings;
}

}  // namespace velmora::test
