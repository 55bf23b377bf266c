#include "ui/Session.h"

#include <QJSEngine>

#include "data/Repo.h"

namespace velmora::ui {

namespace {

// Read and written on the main thread only, like every other object QML sees.
Session* g_installed = nullptr;

}  // namespace

Session::Session(data::Repo& repo, QString baseUrl, QObject* parent)
    : QObject(parent), repo_(repo), baseUrl_(std::move(baseUrl)) {}

Session::~Session() {
    if (g_installed == this)
        g_installed = nullptr;
}

void Session::install(Session* session) { g_installed = session; }

Session* Session::installed() { return g_installed; }

QString Session::installedBaseUrl() { return g_installed ? g_installed->baseUrl() : QString(); }

Session* Session::create(QQmlEngine*, QJSEngine* engine) {
    // The engine must not delete what the app or the test owns.
    if (g_installed)
        QJSEngine::setObjectOwnership(g_installed, QJSEngine::CppOwnership);
    else
        engine->throwError(QStringLiteral("no Session is installed"));
    return g_installed;
}

}  // namespace velmora::ui
