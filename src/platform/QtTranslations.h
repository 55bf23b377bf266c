#pragma once

class QCoreApplication;
class QTranslator;

namespace velmora::platform {

// Qt's own texts (the file dialog, the buttons of the share dialog) in Russian, as the rest of the
// client speaks, from the translations the system's Qt ships, and Russian the app's locale, which
// Qt's dialogs write numbers, dates and file types in. The translator belongs to the application;
// null when the translations are not installed, and Qt's texts then stay in English.
QTranslator* installQtTranslations(QCoreApplication& application);

}  // namespace velmora::platform
