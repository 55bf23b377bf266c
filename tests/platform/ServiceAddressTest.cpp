/*
 * Checks which service address the app uses and which addresses it turns down. One test drives
 * serviceBaseUrl() through VELMORA_BASE_URL, which belongs to the whole process, so it is set or
 * cleared before each call and cleared again at the end. The other hands addresses straight to
 * serviceAddressRefusal() and leaves the environment alone.
 */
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
            // Without this, a value inherited from the shell that runs the tests would decide the
            // null row.
            qunsetenv("VELMORA_BASE_URL");
        }
        EXPECT_EQ(serviceBaseUrl().toStdString(), c.url.toStdString()) << (c.environment ? c.environment : "unset");
    }
    qunsetenv("VELMORA_BASE_URL");
}

TEST(ServiceAddress, OnlyHttpsOrPlainHttpToALoopbackAddressIsTaken) {
    const struct {
        const char* url;
        bool taken;
    } cases[] = {
        {"https://api.velmora.example", true},
        {"https://192.0.2.10:8443/v2", true},
        {"http://127.0.0.1:8080", true},
        {"http://127.5.6.7", true},
        {"http://[::1]:9000/base", true},
        {"http://192.0.2.10", false},
        {"http://api.velmora.example", false},
        {"http://localhost:8080", false},  // a name, which may resolve anywhere
        {"http://127.0.0.1.example", false},
        {"ftp://127.0.0.1", false},
        {"127.0.0.1:8080", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // No value means the address is taken; otherwise the text must quote the refused address.
        // For the empty row that check holds with any text, so only the refusal itself counts
        // there.
        const std::optional<QString> refusal = serviceAddressRefusal(QString::fromUtf8(c.url));
        EXPECT_EQ(!refusal, c.taken) << c.url;
        if (refusal) {
            EXPECT_TRUE(refusal->contains(QString::fromUtf8(c.url))) << refusal->toStdString();
        }
    }
    EXPECT_EQ(serviceAddressRefusal(QString::fromUtf8(config::kBaseUrl)), std::nullopt) << "the compiled-in setting";
}

}  // namespace
}  // namespace velmora::platform
