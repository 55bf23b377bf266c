#pragma once

#include <QString>

#include "async/TaskScope.h"

#include <memory>

class QNetworkAccessManager;

namespace velmora::api {
class VelmoraApi;
}

namespace velmora::data {
class Repo;
}

namespace velmora::platform {
class PlatformServices;
}

namespace velmora::di {

// The composition root: the one device-services object, installed by the entry point, and the one
// service client and repository, built on first use and kept until the process ends. Like every
// QObject of the client they live on the main thread, so nothing here guards against another one.
class AppDependencies {
public:
    // The process's own, over the service's configured address.
    static AppDependencies& instance();

    explicit AppDependencies(QString baseUrl);
    ~AppDependencies();
    AppDependencies(const AppDependencies&) = delete;
    AppDependencies& operator=(const AppDependencies&) = delete;

    // Raises std::logic_error naming "platform" while none is installed; installing a second one is
    // refused the same way, since the repository keeps the first.
    platform::PlatformServices& platform() const;
    void setPlatform(std::unique_ptr<platform::PlatformServices> platform);

    // The client asks the installed device services for the stored token on every request, so a
    // sign-in or sign-out takes effect without rebuilding it.
    api::VelmoraApi& api();
    // Built around api() and platform(); while no platform is installed it raises, leaving api() built.
    data::Repo& repo();

    // Main-thread tasks that outlive any screen: links into the app, and a sign-in's last steps
    // after its screen has gone. Never cancelled.
    async::TaskScope& entryScope() { return entryScope_; }

private:
    QString baseUrl_;
    std::unique_ptr<platform::PlatformServices> platform_;
    std::unique_ptr<QNetworkAccessManager> network_;  // built with api_
    std::unique_ptr<api::VelmoraApi> api_;
    std::unique_ptr<data::Repo> repo_;
    async::TaskScope entryScope_;
};

}  // namespace velmora::di
