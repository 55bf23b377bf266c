// The web engine's side of the map page's scheme. A module of its own, loaded with the first map:
// linked into the client, the engine's library would load at every start.
#include "ui/components/MapFile.h"

#include <QQuickWebEngineProfile>
#include <QVariant>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace {

using velmora::ui::components::MapFileSource;

class MapSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    MapSchemeHandler(MapFileSource source, QObject* parent) : QWebEngineUrlSchemeHandler(parent), source_(source) {}

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        if (job->requestMethod() != "GET") {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        auto file = source_(job->requestUrl());
        if (!file) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        // The engine reads the body until the job ends, on a thread of its own.
        QIODevice* body = file->body.release();
        QObject::connect(job, &QObject::destroyed, body, &QObject::deleteLater);
        job->reply(file->mimeType, body);
    }

private:
    MapFileSource source_;
};

}  // namespace

// A secure origin of its own with a host, so the page's policy can name it as 'self' and the page may
// fetch a base map from https or from loopback.
extern "C" Q_DECL_EXPORT void velmoraRegisterMapScheme(const char* name) {
    QWebEngineUrlScheme scheme(name);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

extern "C" Q_DECL_EXPORT void velmoraServeMapPages(QObject* webView, const char* name, MapFileSource source) {
    auto* profile = qobject_cast<QQuickWebEngineProfile*>(webView->property("profile").value<QObject*>());
    if (!profile || profile->urlSchemeHandler(name))
        return;
    profile->installUrlSchemeHandler(name, new MapSchemeHandler(source, profile));
}
