#include "platform/ServiceAddress.h"

#include <velmora/BuildConfig.h>

#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

TEST(ServiceAddress, EnvironmentOverridesTheSettingAndTrailingSlashesGo) {
    const struct {
        const char* environment;  // null: unset
        QString url;
    } cases[] = {
        {nullptr, QString::fromUtf8(config::kBaseUrl)},
        {"   ", QString::fromUtf8(config::kBaseUrl)},
        {"http://127.0.0.1:9000", QStringLiteral("http://127.0.0.1:9000")},
        {"https://api.velmora.example/v2//", QStringLiteral("https://api.velmora.example/v2")},
    };
    for (const auto& c : cases) {
        if (c.environment) {
            qputenv("VELMORA_BASE_URL", c.environment);
        } else {
            qunsetenv("VELMORA_BASE_URL");
        }
        EXPECT_EQ(serviceBaseUrl().toStdString(), c.url.toStdString()) << (c.environment ? c.environment : "unset");
    }
    qunsetenv("VELMORA_BASE_URL");
}

}  // namespace
}  // namespace velmora::platform
