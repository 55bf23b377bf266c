/*
 * Checks how route strings are matched to patterns, how arguments are read from a match, and how
 * routes are built. A parameterised table covers matching and refusal, the argument tests feed
 * hand-written routes to the readers, and the builder tests send built routes back through
 * matchRoute so that both directions have to agree on escaping and number format.
 */
#include <gtest/gtest.h>

#include "app/Routes.h"

using namespace velmora::app;

namespace {

struct MatchCase {
    const char* route;
    const char* pattern;  // nullptr: refused
};

class RouteMatching : public ::testing::TestWithParam<MatchCase> {};

// Compares the pattern alone; arguments are checked in the tests below. The ASSERT stops the case
// before an empty match is dereferenced.
TEST_P(RouteMatching, FindsThePatternOrRefuses) {
    const MatchCase& c = GetParam();
    const auto match = matchRoute(QString::fromUtf8(c.route));
    if (c.pattern == nullptr) {
        EXPECT_FALSE(match.has_value()) << c.route;
    } else {
        ASSERT_TRUE(match.has_value()) << c.route;
        EXPECT_EQ(match->pattern, QString::fromUtf8(c.pattern));
    }
}

// The id cases mark the bounds of a signed 64-bit number: 9223372036854775807 is the largest and
// matches, one more is refused. A minus sign is accepted, while a plus, a space, an exponent or an
// empty id is not. Query arguments may be absent, as in helper/5, but path segments may not, as in
// pick.
INSTANTIATE_TEST_SUITE_P(
    Table, RouteMatching,
    ::testing::Values(
        MatchCase{"login", "login"}, MatchCase{"map", "map"}, MatchCase{"create", "create?fromChat={fromChat}"},
        MatchCase{"create?fromChat=1", "create?fromChat={fromChat}"}, MatchCase{"request/42", "request/{id}"},
        MatchCase{"request/-7", "request/{id}"}, MatchCase{"request/9223372036854775807", "request/{id}"},
        MatchCase{"request/9223372036854775808", nullptr}, MatchCase{"request/abc", nullptr},
        MatchCase{"request/+5", nullptr}, MatchCase{"request/ 5", nullptr}, MatchCase{"request/", nullptr},
        MatchCase{"request/5/6", nullptr}, MatchCase{"helper/5", "helper/{id}?share={share}"},
        MatchCase{"helper/5?share=tok", "helper/{id}?share={share}"}, MatchCase{"helper/1e3", nullptr},
        MatchCase{"pick/home", "pick/{purpose}?lat={lat}&lon={lon}"}, MatchCase{"pick", nullptr},
        MatchCase{"checklists", "checklists"}, MatchCase{"pros", "pros"}, MatchCase{"nowhere", nullptr},
        MatchCase{"", nullptr}));

// The value is compared with "1" as text, so "true" counts as false, just like a missing argument.
TEST(RouteArguments, CreationTakesFromChatOnlyForExactlyOne) {
    EXPECT_FALSE(fromChatArg(*matchRoute(QStringLiteral("create"))));
    EXPECT_TRUE(fromChatArg(*matchRoute(QStringLiteral("create?fromChat=1"))));
    EXPECT_FALSE(fromChatArg(*matchRoute(QStringLiteral("create?fromChat=true"))));
}

// Blank is judged after decoding: %20%20 is two spaces and %E3%80%80 is the ideographic space
// U+3000. The placeholder is judged before it: a literal {share} means no token, while %7Bshare%7D
// is a real token with that text. Blankness does not imply trimming, so " x" keeps its space.
TEST(RouteArguments, ShareIsNoneWhenAbsentPlaceholderOrBlank) {
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"helper/5", std::nullopt},
        {"helper/5?share=", std::nullopt},
        {"helper/5?share=%20%20", std::nullopt},
        {"helper/5?share=%E3%80%80", std::nullopt},
        {"helper/5?share={share}", std::nullopt},
        {"helper/5?x=1&share={share}", std::nullopt},
        {"helper/5?share=%7Bshare%7D", QStringLiteral("{share}")},
        {"helper/5?share=ab%2Fc", QStringLiteral("ab/c")},
        {"helper/5?share=%20x", QStringLiteral(" x")},
    };
    for (const auto& [route, expected] : cases) {
        const auto match = matchRoute(QString::fromUtf8(route));
        ASSERT_TRUE(match) << route;
        EXPECT_EQ(shareArg(*match), expected) << route;
        // The id is the same in each row, so nothing in the query may disturb the path argument.
        EXPECT_EQ(idArg(*match), 5);
    }
}

TEST(RouteArguments, PickerPointNeedsBothCoordinates) {
    const auto both = matchRoute(QStringLiteral("pick/home?lat=55.75&lon=37.61"));
    ASSERT_TRUE(both);
    EXPECT_EQ(purposeArg(*both), u"home");
    ASSERT_TRUE(initialPointArg(*both));
    EXPECT_DOUBLE_EQ(initialPointArg(*both)->lat, 55.75);
    EXPECT_DOUBLE_EQ(initialPointArg(*both)->lon, 37.61);
    // One coordinate missing or unreadable drops the whole point, though the route itself still
    // matches.
    for (const char* route : {"pick/home", "pick/home?lat=55.75", "pick/home?lat=55.75&lon=east"}) {
        EXPECT_FALSE(initialPointArg(*matchRoute(QString::fromUtf8(route)))) << route;
    }
}

TEST(RouteBuilders, BuiltRoutesMatchAndCarryTheirArguments) {
    // The ampersand has to be escaped by the builder, or the token would end at "a b".
    const auto helper = matchRoute(helperRoute(12, QStringLiteral("a b&c")));
    ASSERT_TRUE(helper);
    EXPECT_EQ(idArg(*helper), 12);
    EXPECT_EQ(shareArg(*helper), QStringLiteral("a b&c"));
    // An unescaped {share} would be read back as the placeholder and give no token. The second
    // token carries slashes, control characters and U+FFFF, which must also return unchanged.
    for (const QString& token : {QStringLiteral("{share}"), QStringLiteral(u"/\t\uFFFF\uFFFD\r/r/p")})
        EXPECT_EQ(shareArg(*matchRoute(helperRoute(12, token))), token);

    const auto pick = matchRoute(pickRoute(QStringLiteral("pro"), velmora::model::LatLon{55.7522, 37.6156}));
    ASSERT_TRUE(pick);
    EXPECT_EQ(purposeArg(*pick), u"pro");
    // Exact equality, not a tolerance: the route text must hold enough digits to read back the
    // same double.
    EXPECT_EQ(initialPointArg(*pick)->lat, 55.7522);

    EXPECT_EQ(pickRoute(QStringLiteral("request")), u"pick/request");
    EXPECT_EQ(pickRoute(QStringLiteral("request"), velmora::model::LatLon{55.7522, 37.6156}),
              u"pick/request?lat=55.7522&lon=37.6156");
    // Whole degrees keep one decimal, so -1 is written as -1.0.
    EXPECT_EQ(pickRoute(QStringLiteral("request"), velmora::model::LatLon{-1.0, 30.0}),
              u"pick/request?lat=-1.0&lon=30.0");

    EXPECT_EQ(createRoute(false), u"create");
    EXPECT_FALSE(fromChatArg(*matchRoute(createRoute(false))));
    EXPECT_TRUE(fromChatArg(*matchRoute(createRoute(true))));

    // Negative ids pass through both builder and matcher with their sign.
    EXPECT_EQ(requestRoute(-3), u"request/-3");
    EXPECT_EQ(idArg(*matchRoute(requestRoute(-3))), -3);
}

}  // namespace
