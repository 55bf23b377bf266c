#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "async/TaskScope.h"
#include "data/Repo.h"

class QJSEngine;
class QQmlEngine;

namespace velmora::ui {

// What every screen is given: the repository, the service's address (avatars, the map page, the
// sign-in pages) and a task scope that outlives any screen and any session, for work a user must not
// lose by leaving (a sign-in's last steps, a sign-out). The app installs one over its composition
// root; a test installs its own over fakes. QML reads it as the singleton `Session`, owned by C++.
class Session : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(velmora::data::Repo* repo READ repoPointer CONSTANT)
    Q_PROPERTY(QString baseUrl READ baseUrl CONSTANT)

public:
    Session(data::Repo& repo, QString baseUrl, QObject* parent = nullptr);
    ~Session() override;

    // The session QML and the screens see; the previous one is replaced, null uninstalls. The
    // installer keeps the object alive while it is installed.
    static void install(Session* session);
    static Session* installed();
    // The installed session's address, empty while none is installed.
    static QString installedBaseUrl();

    static Session* create(QQmlEngine*, QJSEngine* engine);

    data::Repo& repo() const { return repo_; }
    data::Repo* repoPointer() const { return &repo_; }
    QString baseUrl() const { return baseUrl_; }
    async::TaskScope& lasting() { return lasting_; }

private:
    data::Repo& repo_;
    QString baseUrl_;
    async::TaskScope lasting_;  // last: its tasks unwind while the rest is alive
};

}  // namespace velmora::ui
