#include "ui/screens/ScreenModel.h"

#include <QPointer>

#include "api/ApiException.h"
#include "platform/PlatformServices.h"
#include "strings/Strings.h"
#include "ui/Session.h"

namespace velmora::ui::screens {

namespace {

class Nowhere : public Navigation {
public:
    void open(Screen) override {}
    void openRequest(qint64, Place) override {}
    void openHelperView(qint64, const std::optional<QString>&) override {}
    void openCreate(bool, Place) override {}
    void openPicker(const QString&, const std::optional<model::LatLon>&) override {}
    bool back() override { return false; }
    void backTo(Screen) override {}
};

}  // namespace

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

void ScreenModel::setNav(Navigation* nav) {
    if (nav == nav_)
        return;
    nav_ = nav;
    Q_EMIT navChanged();
}

Navigation& ScreenModel::nav() const {
    static Nowhere nowhere;
    return nav_ ? *nav_ : nowhere;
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

void ScreenModel::run(Body body) { start(scope_, std::move(body)); }

void ScreenModel::runLasting(Body body) { start(session().lasting(), std::move(body)); }

bool ScreenModel::runOnce(const QString& action, Body body) {
    if (pending_.contains(action))
        return false;
    start(scope_, std::move(body), action);
    return true;
}

bool ScreenModel::runLastingOnce(const QString& action, Body body) {
    if (pending_.contains(action))
        return false;
    start(session().lasting(), std::move(body), action);
    return true;
}

void ScreenModel::start(async::TaskScope& in, Body body, const QString& action) {
    if (clearErrorOnStart_)
        setError(QString());
    setPending(action, true);
    countRunning(1);
    QPointer<ScreenModel> self(this);
    const auto alive = [self] { return self && !self->dying_; };
    in.launch([alive, self, action, body = std::move(body)]() -> QCoro::Task<> {
        const auto ended = [alive, self, action] {
            if (!alive())
                return false;
            self->setPending(action, false);
            self->countRunning(-1);
            return true;
        };
        std::optional<QString> failure;
        try {
            co_await body();
        } catch (const api::ApiException& e) {
            failure = e.payload().message;
        } catch (const async::Cancelled&) {
            ended();
            throw;
        } catch (const std::exception&) {
            failure = QString();  // a failure without a message of its own
        }
        if (ended() && failure)
            self->setError(*failure);
    });
}

void ScreenModel::setPending(const QString& action, bool on) {
    if (action.isEmpty() || pending_.contains(action) == on)
        return;
    if (on)
        pending_.append(action);
    else
        pending_.removeOne(action);
    Q_EMIT pendingChanged();
}

void ScreenModel::countRunning(int by) {
    running_ += by;
    Q_EMIT runningChanged();
}

void ScreenModel::setError(const QString& error) {
    if (error == error_)
        return;
    error_ = error;
    Q_EMIT errorChanged();
}

void ScreenModel::pickPhoto(std::function<void(QByteArray jpeg)> onPhoto) {
    QPointer<ScreenModel> self(this);
    repo().platform().pickPhoto([self, onPhoto = std::move(onPhoto)](platform::PickedPhoto picked) {
        if (!self)
            return;
        if (picked.unreadable)
            self->setError(Strings::get(QStringLiteral("common.photoUnreadable")));
        else if (picked.jpeg)
            onPhoto(std::move(*picked.jpeg));
    });
}

}  // namespace velmora::ui::screens
