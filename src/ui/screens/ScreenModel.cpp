#include "ui/screens/ScreenModel.h"

#include <QPointer>

#include "api/ApiException.h"
#include "ui/Session.h"

namespace velmora::ui::screens {

ScreenModel::ScreenModel(QObject* parent) : QObject(parent) {}

// Tasks that unwind from here on must not report into a model that is half gone.
ScreenModel::~ScreenModel() { dying_ = true; }

void ScreenModel::setRepo(data::Repo* repo) {
    if (repo_ || !repo)
        return;
    repo_ = repo;
    Q_EMIT repoChanged();
    if (!building_)
        attachOnce();
}

void ScreenModel::classBegin() { building_ = true; }

void ScreenModel::componentComplete() {
    building_ = false;
    if (repo_)
        attachOnce();
}

void ScreenModel::attachOnce() {
    if (attached_)
        return;
    attached_ = true;
    attached();
}

Session& ScreenModel::session() const {
    Session* session = Session::installed();
    Q_ASSERT(session);
    return *session;
}

bool ScreenModel::run(std::function<QCoro::Task<>()> body) { return start(scope_, std::move(body)); }

bool ScreenModel::runLasting(std::function<QCoro::Task<>()> body) {
    return start(session().lasting(), std::move(body));
}

void ScreenModel::runAlongside(std::function<QCoro::Task<>()> body) { start(scope_, std::move(body), false); }

bool ScreenModel::start(async::TaskScope& in, std::function<QCoro::Task<>()> body, bool holdsBusy) {
    if (holdsBusy && busy_)
        return false;
    setError(QString());
    if (holdsBusy)
        setBusy(true);
    QPointer<ScreenModel> self(this);
    const auto alive = [self] { return self && !self->dying_; };
    in.launch([alive, self, holdsBusy, body = std::move(body)]() -> QCoro::Task<> {
        std::optional<QString> failure;
        try {
            co_await body();
        } catch (const api::ApiException& e) {
            failure = e.payload().message;
        } catch (const async::Cancelled&) {
            if (alive() && holdsBusy)
                self->setBusy(false);
            throw;
        } catch (const std::exception&) {
            failure = QString();  // a failure without a message of its own
        }
        if (!alive())
            co_return;
        if (holdsBusy)
            self->setBusy(false);
        if (failure)
            self->setError(*failure);
    });
    return true;
}

void ScreenModel::setBusy(bool busy) {
    if (busy == busy_)
        return;
    busy_ = busy;
    Q_EMIT busyChanged();
}

void ScreenModel::setError(const QString& error) {
    if (error == error_)
        return;
    error_ = error;
    Q_EMIT errorChanged();
}

}  // namespace velmora::ui::screens
