#include "support/WindowWarnings.h"

#include <QtGlobal>

namespace velmora::test {

namespace {

bool isWebEngineTypeNote(const QString& message) {
    return message.startsWith(u"QWebEngine") && message.contains(u"as a QML type");
}

// The client's own categories tell what befell its calls and input (a fixture's failed load among
// them); a warning of the window is Qt's or its QML's.
bool isClientLog(const QMessageLogContext& context) {
    return context.category && qstrncmp(context.category, "velmora.", 8) == 0;
}

void record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && !isWebEngineTypeNote(message) && !isClientLog(context))
        windowWarnings().append(message);
}

}  // namespace

void recordWindowWarnings() { qInstallMessageHandler(record); }

QStringList& windowWarnings() {
    static QStringList warnings;
    return warnings;
}

}  // namespace velmora::test
