#pragma once

#include "api/VelmoraApi.h"
#include "strings/Strings.h"
#include "support/FakeService.h"
#include "support/RunTask.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

namespace velmora::test {

// A client on a FakeService, with token "tok" and limits no test reaches
// unless it means to.
class ApiFixture : public testing::Test {
protected:
    api::VelmoraApi apiWith(api::CallLimits limits) {
        return api::VelmoraApi(service.baseUrl(), tokens(), network, limits);
    }

    api::VelmoraApi::TokenProvider tokens() {
        return [this] { return token; };
    }

    // Runs a call that must fail and gives its ApiException.
    template <class T>
    api::ApiException failureOf(QCoro::Task<T> task) {
        try {
            runTask(std::move(task));
        } catch (const api::ApiException& e) {
            return e;
        }
        ADD_FAILURE() << "the call did not raise ApiException";
        return api::ApiException(-1, {});
    }

    FakeService service;
    QNetworkAccessManager network;
    std::optional<QString> token = QStringLiteral("tok");
    api::VelmoraApi api{service.baseUrl(), tokens(), network,
                        api::CallLimits{.wholeRequestMs = 10000, .connectMs = 10000}};
};

// The failure of a call that got no usable answer.
inline void expectNetworkFailure(const api::ApiException& e) {
    EXPECT_EQ(e.status(), 0);
    EXPECT_EQ(e.payload().error, "network");
    EXPECT_EQ(e.payload().message, Strings::get("common.offline"));
    EXPECT_EQ(e.payload().details, std::nullopt);
    EXPECT_EQ(QString::fromStdString(e.what()), e.payload().message);
}

}  // namespace velmora::test
