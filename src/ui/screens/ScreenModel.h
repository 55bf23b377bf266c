#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>

#include <functional>

#include "async/TaskScope.h"
#include "data/Repo.h"

namespace velmora::ui {
class Session;
}

namespace velmora::ui::screens {

// The base of every screen model. A screen creates its model in QML and gives it the repository
// from the installed session:
//
//     MyScreenModel { repo: Session.repo; requestId: root.requestId }
//
// `attached()` runs once the repository is set and, in QML, once every other property given in
// the same declaration is set too; the model's effects (first loads, watchers of the repository)
// start there. A test builds the model in C++, sets its own properties first, then `setRepo`.
//
// Service calls go through `run`, which holds `busy`, clears `error` when it starts and puts an
// ApiException's message into `error`; cancellation passes through and is never shown.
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
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    explicit ScreenModel(QObject* parent = nullptr);
    ~ScreenModel() override;

    // Set once: a later repository is refused, since the model's state was read from the first.
    void setRepo(data::Repo* repo);
    data::Repo* repoPointer() const { return repo_; }
    bool busy() const { return busy_; }
    QString error() const { return error_; }

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void repoChanged();
    void busyChanged();
    void errorChanged();

protected:
    data::Repo& repo() const { return *repo_; }
    // The installed session: its service address and its lasting scope.
    Session& session() const;
    async::TaskScope& scope() { return scope_; }

    virtual void attached() {}

    // Runs `body` as a task of this screen; false, and nothing started, while another run is busy.
    bool run(std::function<QCoro::Task<>()> body);
    // The same, but the task belongs to the session's lasting scope and finishes even when the
    // screen goes first; busy and error reach the model only while it lives. The body must capture
    // only what outlives the screen (the repository, values), or guard its use of the model.
    bool runLasting(std::function<QCoro::Task<>()> body);
    // The same as `run` for a screen whose buttons stay live while its calls run: it neither waits
    // for `busy` nor holds it, so several such calls may be on their way at once.
    void runAlongside(std::function<QCoro::Task<>()> body);

    void setError(const QString& error);

private:
    bool start(async::TaskScope& in, std::function<QCoro::Task<>()> body, bool holdsBusy = true);
    void setBusy(bool busy);
    void attachOnce();

    data::Repo* repo_ = nullptr;
    bool busy_ = false;
    QString error_;
    bool building_ = false;  // inside QML construction: attach on completion
    bool attached_ = false;
    bool dying_ = false;
    async::TaskScope scope_;  // last: its tasks unwind while the members above are alive
};

}  // namespace velmora::ui::screens
