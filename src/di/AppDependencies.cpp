#include "di/AppDependencies.h"

#include "api/VelmoraApi.h"
#include "data/Repo.h"
#include "platform/PlatformServices.h"
#include "platform/ServiceAddress.h"

#include <QNetworkAccessManager>

#include <stdexcept>

namespace velmora::di {

AppDependencies& AppDependencies::instance() {
    // Never destroyed: the repository and the client must outlive every task still running at exit.
    static auto* const dependencies = new AppDependencies(platform::serviceBaseUrl());
    return *dependencies;
}

AppDependencies::AppDependencies(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

AppDependencies::~AppDependencies() = default;

platform::PlatformServices& AppDependencies::platform() const {
    if (!platform_) {
        throw std::logic_error("AppDependencies: platform is not installed");
    }
    return *platform_;
}

void AppDependencies::setPlatform(std::unique_ptr<platform::PlatformServices> platform) {
    if (platform_) {
        throw std::logic_error("AppDependencies: platform is installed already");
    }
    platform_ = std::move(platform);
}

api::VelmoraApi& AppDependencies::api() {
    if (!api_) {
        network_ = std::make_unique<QNetworkAccessManager>();
        api_ = std::make_unique<api::VelmoraApi>(
            baseUrl_, [this] { return platform().savedToken(); }, *network_);
    }
    return *api_;
}

data::Repo& AppDependencies::repo() {
    if (!repo_) {
        // The client first, as promised; platform() may then raise before anything is kept, so a
        // later call builds the repository once device services are installed.
        api::VelmoraApi& client = api();
        repo_ = std::make_unique<data::Repo>(client, platform());
    }
    return *repo_;
}

}  // namespace velmora::di
