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
    return api_.get([this] {
        network_ = std::make_unique<QNetworkAccessManager>();
        return std::make_unique<api::VelmoraApi>(
            baseUrl_, [this] { return platform().savedToken(); }, *network_);
    });
}

data::Repo& AppDependencies::repo() {
    return repo_.get([this] {
        api::VelmoraApi& client = api();
        return std::make_unique<data::Repo>(client, platform());
    });
}

}  // namespace velmora::di
