#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>

#include <functional>

#include <QPointer>

#include "async/TaskScope.h"
#include "data/Repo.h"
#include "ui/Navigation.h"

namespace velmora::ui {
class Session;
}

namespace velmora::ui::screens {

// The base of every screen model. A screen creates its model in QML and gives it the repository
// from the installed session:
//
//     MyScreenModel { repo: Session.repo; nav: root.nav; requestId: root.requestId }
//
// A model moves the user only through `nav`'s intents, never by handing a route to its QML.
//
// `attached()` runs once the repository is set and, in QML, once every other property given in
// the same declaration is set too; the model's effects (first loads, watchers of the repository)
// start there. A test builds the model in C++, sets its own properties first, then `setRepo`.
//
// Service calls go through `run`, which puts an ApiException's message into `error`; cancellation
// passes through and is never shown. Calls run side by side: none is refused because another one is
// under way, and `error` stays until a newer failure replaces it unless the screen clears it as
// each call starts. The one guard is per action, for a
// write that creates something: `runOnce` refuses the same action while its first call is on its
// way, and `pending` names such actions so that only their own buttons wait.
//
// Destruction order: a derived model's members die before this base's task scope cancels the
// tasks still running. A cancelled task never resumes past its wait, so a body that only touches
// members after its `co_await`s is safe. A body that touches the model while unwinding (a guard
// object that resets a member, a handler that catches everything) is not: such a model calls
// `scope().cancel()` first thing in its own destructor.
class ScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    QML_UNCREATABLE("the base of the screen models")
    Q_PROPERTY(velmora::data::Repo* repo READ repoPointer WRITE setRepo NOTIFY repoChanged REQUIRED)
    Q_PROPERTY(velmora::ui::Navigation* nav READ navPointer WRITE setNav NOTIFY navChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // The creating writes on their way, by action name. Spelled as QML's list<string>, since the QML
    // checks take QStringList for another type and would not follow its array methods.
    Q_PROPERTY(QList<QString> pending READ pending NOTIFY pendingChanged)

public:
    explicit ScreenModel(QObject* parent = nullptr);
    ~ScreenModel() override;

    // Set once: a later repository is refused, since the model's state was read from the first.
    void setRepo(data::Repo* repo);
    data::Repo* repoPointer() const { return repo_; }
    void setNav(Navigation* nav);
    Navigation* navPointer() const { return nav_; }
    QString error() const { return error_; }
    QStringList pending() const { return pending_; }
    // Tasks started through the wrappers and not yet ended; what a screen shows of it is its own.
    int running() const { return running_; }

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void repoChanged();
    void navChanged();
    void errorChanged();
    void pendingChanged();
    void runningChanged();

protected:
    data::Repo& repo() const { return *repo_; }
    // The back stack; a model shown without one (a fixture, a test) goes nowhere.
    Navigation& nav() const;
    // The installed session: its service address and its lasting scope.
    Session& session() const;
    async::TaskScope& scope() { return scope_; }

    virtual void attached() {}

    using Body = std::function<QCoro::Task<>()>;

    // Runs `body` as a task of this screen, beside whatever else runs.
    void run(Body body);
    // The same, but the task belongs to the session's lasting scope and finishes even when the
    // screen goes first; its error reaches the model only while it lives. The body must capture
    // only what outlives the screen (the repository, values), or guard its use of the model.
    void runLasting(Body body);
    // A write that creates something: false, and nothing started, while `action`'s first call is on
    // its way, so a double tap does not send it twice.
    bool runOnce(const QString& action, Body body);
    bool runLastingOnce(const QString& action, Body body);

    void setError(const QString& error);
    // Asks the device for a photo; `onPhoto` runs only with one, and only while the screen lives. A
    // chosen file that gave no photo is said on the error line.
    void pickPhoto(std::function<void(QByteArray jpeg)> onPhoto);
    // For a screen whose error line shows the failure of its latest call: each call clears it as it
    // starts. Set in the constructor.
    void clearErrorOnStart() { clearErrorOnStart_ = true; }

private:
    void start(async::TaskScope& in, Body body, const QString& action = {});
    void setPending(const QString& action, bool on);
    void countRunning(int by);
    void attachOnce();

    data::Repo* repo_ = nullptr;
    QPointer<Navigation> nav_;
    QString error_;
    QStringList pending_;
    int running_ = 0;
    bool clearErrorOnStart_ = false;
    bool building_ = false;  // inside QML construction: attach on completion
    bool attached_ = false;
    bool dying_ = false;
    async::TaskScope scope_;  // last: its tasks unwind while the members above are alive
};

}  // namespace velmora::ui::screens
