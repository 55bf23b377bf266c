/*
 * Checks how values become URL text, in two forms with different rules: query strings, built from
 * key and value pairs, and single path segments. The query cases run from a table through one
 * parameterized test, the segment cases directly.
 */
#include "api/QueryString.h"

#include <gtest/gtest.h>

using velmora::api::encodePathSegment;
using velmora::api::encodeQuery;
using velmora::api::QueryItem;
using velmora::api::queryItem;

namespace {

struct QueryCase {
    const char* name;
    QList<QueryItem> items;
    QByteArray expected;
};

void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }

class QueryWriting : public testing::TestWithParam<QueryCase> {};

TEST_P(QueryWriting, WritesPairsInOrder) { EXPECT_EQ(encodeQuery(GetParam().items), GetParam().expected); }

// An absent value drops its pair together with the separator, while an empty or null string is
// still a value and gives `kinds=`. Doubles always show a fraction or an exponent: 55.0 stays
// `55.0`, 0.0005 becomes `5.0E-4` and 1e7 becomes `1.0E7`, whereas integers stay plain. A space
// turns into `+` in a value but into `%20` in a key.
INSTANTIATE_TEST_SUITE_P(
    Values, QueryWriting,
    testing::Values(
        QueryCase{"NoPairs", {}, ""},
        QueryCase{"NoneIsLeftOut", {queryItem("a", 1), queryItem("b", std::nullopt), queryItem("c", 2)}, "a=1&c=2"},
        QueryCase{"OnlyNone", {queryItem("b", std::nullopt)}, ""},
        QueryCase{"EmptyTextIsAValue", {queryItem("kinds", QString())}, "kinds="},
        QueryCase{
            "WholeDegreesKeepAFraction", {queryItem("lat", 55.0), queryItem("lon", -37.6173)}, "lat=55.0&lon=-37.6173"},
        QueryCase{
            "TinyAndHugeInExponentForm", {queryItem("lat", 0.0005), queryItem("lon", 1e7)}, "lat=5.0E-4&lon=1.0E7"},
        QueryCase{"IntegersPlain", {queryItem("radiusM", 5000), queryItem("n", qint64{-3})}, "radiusM=5000&n=-3"},
        QueryCase{"SpaceIsPlusAndPlusIsEncoded", {queryItem("q", QStringLiteral("a b+c"))}, "q=a+b%2Bc"},
        QueryCase{"CyrillicByUtf8Bytes", {queryItem("q", QStringLiteral("шина"))}, "q=%D1%88%D0%B8%D0%BD%D0%B0"},
        QueryCase{"UnreservedStay", {queryItem("q", QStringLiteral("aZ09-._~"))}, "q=aZ09-._~"},
        QueryCase{
            "DelimitersEncoded", {queryItem("q", QStringLiteral("a,b&c=d#e%/?"))}, "q=a%2Cb%26c%3Dd%23e%25%2F%3F"},
        QueryCase{"KeyEncodedWithoutPlus", {queryItem("a b", QStringLiteral("x"))}, "a%20b=x"}),
    [](const auto& info) { return std::string(info.param.name); });

// Here a space is `%20`, since `+` stands for a space only in a query, and a literal plus is
// `%2B`.
TEST(PathSegment, EncodesEverythingThatCouldLeaveTheSegment) {
    EXPECT_EQ(encodePathSegment(u"abcXYZ019-._~"), "abcXYZ019-._~");
    EXPECT_EQ(encodePathSegment(u"a/b?c#d%e f+g"), "a%2Fb%3Fc%23d%25e%20f%2Bg");
    EXPECT_EQ(encodePathSegment(u"ключ"), "%D0%BA%D0%BB%D1%8E%D1%87");
}

}  // namespace
