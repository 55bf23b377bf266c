#pragma once

// The service's version and the three ways of signing in.

#include "model/Enumerations.h"
#include "model/Me.h"
#include "model/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::model {

// The service's version answer; env "test" offers the test sign-in.
struct VersionInfo {
    QString version{};
    QString knowledgeHash{};
    QString env{};
    std::optional<QString> telegramBot{};
    std::optional<QString> vkGroupId{};

    bool operator==(const VersionInfo&) const = default;
};

constexpr auto describe(RecordTag<VersionInfo>) {
    using R = VersionInfo;
    return std::tuple{required("version", &R::version), required("knowledgeHash", &R::knowledgeHash),
                      required("env", &R::env), field("telegramBot", &R::telegramBot),
                      field("vkGroupId", &R::vkGroupId)};
}

// The answer of every sign-in.
struct AuthSession {
    std::optional<QString> token{};
    Me user{};
    bool isNew = false;

    bool operator==(const AuthSession&) const = default;
};

constexpr auto describe(RecordTag<AuthSession>) {
    using R = AuthSession;
    return std::tuple{field("token", &R::token), required("user", &R::user), field("isNew", &R::isNew)};
}

// Signs in with a VK ID access token.
struct VkIdAuth {
    QString accessToken{};
    ClientKind client = ClientKind::ANDROID;

    bool operator==(const VkIdAuth&) const = default;
};

constexpr auto describe(RecordTag<VkIdAuth>) {
    using R = VkIdAuth;
    return std::tuple{required("accessToken", &R::accessToken), field("client", &R::client)};
}

// Signs in with a login and a secret where the service allows it.
struct TestAuth {
    QString login{};
    QString secret{};
    ClientKind client = ClientKind::WEB;

    bool operator==(const TestAuth&) const = default;
};

constexpr auto describe(RecordTag<TestAuth>) {
    using R = TestAuth;
    return std::tuple{required("login", &R::login), required("secret", &R::secret), field("client", &R::client)};
}

// Completes a sign-in with the one-time code a link brought back.
struct CodeExchange {
    QString code{};
    ClientKind client = ClientKind::ANDROID;

    bool operator==(const CodeExchange&) const = default;
};

constexpr auto describe(RecordTag<CodeExchange>) {
    using R = CodeExchange;
    return std::tuple{required("code", &R::code), field("client", &R::client)};
}

}  // namespace velmora::model
