/*
 * Checks, mostly from tables of inputs and expected outcomes, which links may leave the app and
 * how the app builds its own. The first two tests get a yes or no for a finished URL, judged
 * against the service's address. The others build a URL from raw input, and a phone number or user
 * name that cannot be used yields no value instead of a damaged link.
 */
#include "platform/ExternalLinks.h"

#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

// Plain http needs both host and port to match: 8081 is refused, and so is the address without a
// port, which means 80. For https any host will do, but there must be one.
TEST(ExternalLinks, OpensHttpsAnywhereAndPlainHttpOnlyOnTheServiceOrigin) {
    const QUrl service(QStringLiteral("http://127.0.0.1:8080"));
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://t.me/velmora_helper", true},
        {"HTTPS://vk.com/id1", true},
        {"http://127.0.0.1:8080/privacy", true},
        {"http://127.0.0.1:8080/auth/telegram/widget?client=ios&nonce=abc", true},
        {"http://127.0.0.1:8081/privacy", false},
        {"http://127.0.0.1/privacy", false},
        {"http://evil.example/phish", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"tg://resolve?domain=velmora", false},
        {"tel:+79001234567", false},
        {"https:///no-host", false},
        {"/relative/path", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // Strict mode turns malformed text into an invalid URL, where the tolerant default would
        // try to repair it first.
        EXPECT_EQ(mayOpenExternally(QUrl(QString::fromUtf8(c.url), QUrl::StrictMode), service), c.allowed) << c.url;
    }
}

TEST(ExternalLinks, HttpsServiceKeepsItsDefaultPortEqualToAnExplicitOne) {
    const QUrl service(QStringLiteral("https://api.velmora.example"));
    EXPECT_TRUE(mayOpenExternally(QUrl(QStringLiteral("https://api.velmora.example:443/privacy")), service));
    EXPECT_FALSE(mayOpenExternally(QUrl(QStringLiteral("http://api.velmora.example/privacy")), service));
}

// Separators and words are dropped, not refused, so "(доб.)" still leaves 89001234567; with no
// digits left there is no URL.
TEST(ExternalLinks, DialKeepsOnlyPlusAndAsciiDigits) {
    const struct {
        QString number;
        std::optional<QString> url;
    } cases[] = {
        {QStringLiteral("112"), QStringLiteral("tel:112")},
        {QStringLiteral("+7 (900) 123-45-67"), QStringLiteral("tel:+79001234567")},
        {QStringLiteral("8 900 123 45 67 (доб.)"), QStringLiteral("tel:89001234567")},
        {QStringLiteral("٣٤٥"), std::nullopt},  // digits of another script are not dialled
        {QStringLiteral("call me"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto url = dialUrl(c.number);
        EXPECT_EQ(url ? std::optional(url->toString()) : std::nullopt, c.url) << c.number.toStdString();
    }
}

// One leading @ is dropped, then 5 to 32 characters must remain. Slashes and question marks are
// refused because they would add a path or query to the link. The trailing newline is a case of
// its own since a regular expression's $ can match before it.
TEST(ExternalLinks, TelegramProfileTakesOnlyAValidUserName) {
    const QString prefix = QStringLiteral("https://t.me/");
    const struct {
        QString name;
        std::optional<QString> url;
    } cases[] = {
        {QStringLiteral("velmora_driver"), QStringLiteral("https://t.me/velmora_driver")},
        {QStringLiteral("@Driver_42"), QStringLiteral("https://t.me/Driver_42")},
        {QStringLiteral("abcde"), QStringLiteral("https://t.me/abcde")},
        {QStringLiteral("abcd"), std::nullopt},
        {QString(32, u'a'), QStringLiteral("https://t.me/") + QString(32, u'a')},
        {QString(33, u'a'), std::nullopt},
        {QStringLiteral("@@driver"), std::nullopt},
        {QStringLiteral("driver/../../evil"), std::nullopt},
        {QStringLiteral("driver?start=1"), std::nullopt},
        {QStringLiteral("водитель"), std::nullopt},
        {QStringLiteral("driver\n"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(telegramProfileUrl(prefix, c.name), c.url) << c.name.toStdString();
    }
}

// The joint is "?" for a base without a query, "&" after an existing one, and nothing when the
// base already ends in either. Latitude comes first, and numbers have no exponent and at least one
// decimal: 5.0e-4 becomes 0.0005.
TEST(ExternalLinks, RoutePlannerLinkWritesPlainDecimalsAfterTheRightJoint) {
    const struct {
        const char* base;
        model::LatLon to;
        const char* url;
    } cases[] = {
        {"https://yandex.ru/maps/", {55.7522, 37.6156}, "https://yandex.ru/maps/?rtext=~55.7522,37.6156&rtt=auto"},
        {"https://yandex.ru/maps/?", {55.7522, 37.0}, "https://yandex.ru/maps/?rtext=~55.7522,37.0&rtt=auto"},
        {"https://maps.example/?lang=ru",
         {5.0e-4, -3.0e-4},
         "https://maps.example/?lang=ru&rtext=~0.0005,-0.0003&rtt=auto"},
        {"https://maps.example/?lang=ru&", {0.0, -0.0}, "https://maps.example/?lang=ru&rtext=~0.0,-0.0&rtt=auto"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(routePlannerUrl(QString::fromUtf8(c.base), c.to).toStdString(), c.url);
    }
}

}  // namespace
}  // namespace velmora::platform
