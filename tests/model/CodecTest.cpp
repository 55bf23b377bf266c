/*
 * Pins down how model values turn into JSON and back by running small documents through decode and
 * encode and comparing values, exact output text or the path a DecodeError reports. Rejections
 * mostly go through one table-driven helper, where a row pairs a document with the path at which
 * it must fail. Accepted documents are checked field by field, by equality or by a round trip
 * through both directions. Later tests build documents large, deep or repetitive enough to reach
 * the decoder's other internal routes, and expect the same answers there. The tests share no
 * mutable state and can run in any order.
 */
#include "model/Model.h"
#include "support/Resident.h"

#include <gtest/gtest.h>

#include <QSet>

#include <functional>

using namespace velmora::model;

namespace {

// One document that must be rejected. Holding the decoder as a value lets a single table mix rows
// for different target types.
struct FailureCase {
    const char* what;
    std::function<void(QByteArrayView)> decodeIt;
    // Measured with strlen, so it must end in a NUL and cannot contain one; documents with a NUL
    // inside are tested apart from this table.
    const char* json;
    // The exact path expected from DecodeError: keys joined by dots, list positions in brackets
    // from 0, as in "helpers[0].kind". Empty means that the failure belongs to the document as a
    // whole or to its root value.
    const char* path;
};

// Erases the target type: each T gives a lambda with the same signature. The decoded value is
// dropped, since a row is about the exception alone.
template <class T>
std::function<void(QByteArrayView)> as() {
    return [](QByteArrayView json) { (void)decode<T>(json); };
}

// Runs all rows even when some fail, because both checks inside are non-fatal, and the label tells
// which row it was. Only DecodeError is caught: any other exception leaves the loop, fails the
// test and skips the remaining rows.
void expectFailures(std::initializer_list<FailureCase> cases) {
    for (const FailureCase& c : cases) {
        try {
            c.decodeIt(QByteArrayView(c.json, qsizetype(std::strlen(c.json))));
            // Reached only when decoding returned normally, which for these tables is the failure.
            ADD_FAILURE() << c.what << ": decoded " << c.json;
        } catch (const DecodeError& e) {
            EXPECT_EQ(e.path().toStdString(), c.path) << c.what << ": " << e.what();
        }
    }
}

}  // namespace

// The path names the key that is absent, placed where it should have stood: in a list of two
// points whose second lacks lon it is "[1].lon", not "[1]".
TEST(Codec, MissingRequiredKeyFailsTheDocument) {
    expectFailures({
        {"lat", as<LatLon>(), R"({"lon":1})", "lat"},
        {"type", as<SseEventDto>(), R"({"requestId":1})", "type"},
        {"message", as<ErrorPayload>(), R"({"error":"x"})", "message"},
        {"in list", as<QList<LatLon>>(), R"([{"lat":1,"lon":2},{"lat":1}])", "[1].lon"},
        {"displayName", as<Me>(), R"({"id":1})", "displayName"},
        {"kind of a helper point", as<MapNearby>(), R"({"helpers":[{"lat":1,"lon":2}],"helpersCount":1,"requests":[]})",
         "helpers[0].kind"},
        {"at of a track point", as<QList<TrackPoint>>(), R"([{"lat":1,"lon":2,"at":"x"},{"lat":1,"lon":2}])", "[1].at"},
        {"at of a chat message", as<QList<ChatMessage>>(), R"([{"id":1,"role":"user","content":"c"}])", "[0].at"},
        {"mine", as<RequestMessageDto>(), R"({"id":1,"kind":"text","at":"t"})", "mine"},
        {"failureCode", as<ManualCard>(), R"({"equipmentNeeded":[]})", "failureCode"},
        {"lat of a draft", as<DraftCreate>(), R"({"description":"d","lon":1})", "lat"},
        {"url", as<TelegramLinkDto>(), "{}", "url"},
        {"user", as<AuthSession>(), R"({"token":"t"})", "user"},
    });
}

// A written null is not the same as an absent key. Members with a default may be left out, yet a
// null in them is rejected just as in a required one. Null map values and list elements fail too,
// with the map key or the index in the path.
TEST(Codec, NullInNonNullableFieldFails) {
    expectFailures({
        {"required double", as<LatLon>(), R"({"lat":null,"lon":1})", "lat"},
        {"required string", as<SseEventDto>(), R"({"type":null})", "type"},
        {"map value", as<ErrorPayload>(), R"({"error":"x","message":"y","details":{"a":null}})", "details.a"},
        {"list element", as<QList<LatLon>>(), R"([null])", "[0]"},
        {"document", as<LatLon>(), "null", ""},
        {"defaulted enumeration", as<AiCard>(), R"({"moderation":null})", "moderation"},
        {"defaulted list", as<AiCard>(), R"({"questions":null})", "questions"},
        {"defaulted vehicle type", as<VehicleDto>(), R"({"make":"","model":"","color":"","plate":"","type":null})",
         "type"},
        {"defaulted record", as<Me>(), R"({"id":1,"displayName":"И","presence":null})", "presence"},
        {"required text", as<TelegramLinkDto>(), R"({"url":null})", "url"},
        {"list element of text", as<CodesDto>(), R"({"codes":["a",null]})", "codes[1]"},
    });
}

// There is no conversion between JSON types, not even from "55.7" to a number. Where the text
// cannot be parsed at all, the path is empty, even if the trouble sits in a known member: 1e400
// under lat reports "" rather than "lat".
TEST(Codec, WrongJsonTypeFails) {
    expectFailures({
        {"number as string", as<SseEventDto>(), R"({"type":1})", "type"},
        {"string as number", as<LatLon>(), R"({"lat":"55.7","lon":1})", "lat"},
        {"bool as number", as<LatLon>(), R"({"lat":true,"lon":1})", "lat"},
        {"number in details", as<ErrorPayload>(), R"({"error":"x","message":"y","details":{"a":"b","n":5}})",
         "details.n"},
        {"array as map", as<ErrorPayload>(), R"({"error":"x","message":"y","details":["a"]})", "details"},
        {"object as list", as<QList<LatLon>>(), R"({"lat":1,"lon":2})", ""},
        {"not JSON", as<LatLon>(), R"({"lat":1,"lon":2)", ""},
        {"trailing text", as<LatLon>(), R"({"lat":1,"lon":2} x)", ""},
        {"number beyond double", as<LatLon>(), R"({"lat":1e400,"lon":2})", ""},
        {"number as optional text", as<VersionInfo>(),
         R"({"version":"1","knowledgeHash":"h","env":"test","vkGroupId":123})", "vkGroupId"},
        {"text as bool", as<MapPoi>(), R"({"lat":1,"lon":2,"kind":"fuel","highlighted":"true"})", "highlighted"},
        {"text as list", as<CodesDto>(), R"({"codes":"jack"})", "codes"},
        {"list as record", as<AnswerResult>(), R"({"request":[]})", "request"},
    });
}

// The written form counts as well as the value: 3.0 and 1e3 are whole numbers but are refused for
// integer members. The range rows sit just outside the limits: -2147483649 is one below the
// smallest int32, and 9223372036854775808 is one above the largest int64.
TEST(Codec, IntegerOutOfRangeOrFractionalFails) {
    expectFailures({
        {"fraction in int32", as<SseEventDto>(), R"({"type":"t","wave":1.5})", "wave"},
        {"2^40 in int32", as<SseEventDto>(), R"({"type":"t","wave":1099511627776})", "wave"},
        {"below int32", as<SseEventDto>(), R"({"type":"t","wave":-2147483649})", "wave"},
        {"whole float in int32", as<SseEventDto>(), R"({"type":"t","wave":3.0})", "wave"},
        {"exponent in int64", as<SseEventDto>(), R"({"type":"t","requestId":1e3})", "requestId"},
        {"whole float in int64", as<SseEventDto>(), R"({"type":"t","requestId":3.0})", "requestId"},
        {"2^63 in int64", as<SseEventDto>(), R"({"type":"t","requestId":9223372036854775808})", "requestId"},
        {"string in int64", as<SseEventDto>(), R"({"type":"t","requestId":"7"})", "requestId"},
    });
}

TEST(Codec, TextThatIsNotUnicodeFailsTheDocument) {
    expectFailures({
        {"invalid byte", as<SseEventDto>(), "{\"type\":\"\xff\"}", ""},
        {"cut sequence", as<SseEventDto>(), "{\"type\":\"\xd0\"}", ""},
        {"lone high surrogate", as<SseEventDto>(), R"({"type":"\ud83d"})", ""},
        {"lone low surrogate", as<SseEventDto>(), R"({"type":"\ude00"})", ""},
        {"high surrogate before a letter", as<SseEventDto>(), R"({"type":"\ud83d\u0041"})", ""},
        {"integer beyond 64 bits in a record", as<SseEventDto>(), R"({"type":"t","requestId":123456789012345678901})",
         "requestId"},
    });
}

// The fast parser reads a root scalar up to what cannot continue it, and let a NUL after it pass.
TEST(Codec, ARootScalarFollowedByAnythingButWhiteSpaceFails) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the length known at compile time, so the NUL stays part of the text. A
    // plain const char* would end at it and leave a valid "123". Failures print the bytes in hex
    // because a NUL would not show.
    for (const std::string_view text : {"123\0"sv, "123 \0"sv, "1\x01"sv, "123\0 4"sv, "-1\0"sv}) {
        EXPECT_THROW(decode<qint64>(QByteArrayView(text.data(), qsizetype(text.size()))), DecodeError)
            << QByteArray(text.data(), qsizetype(text.size())).toHex().toStdString();
    }
    for (const std::string_view text : {"true\0"sv, "false\0"sv}) {
        EXPECT_THROW(decode<bool>(QByteArrayView(text.data(), qsizetype(text.size()))), DecodeError);
    }
    // The explicit length 4 takes in the two quotes, the letter and the NUL after them.
    EXPECT_THROW(decode<QString>(QByteArrayView("\"a\"\0", 4)), DecodeError);
    // An optional accepts a plain null, so what must be refused here is the fifth byte.
    EXPECT_THROW(decode<std::optional<QString>>(QByteArrayView("null\0", 5)), DecodeError);
    // Space, tab, carriage return and line feed are the white space JSON allows, before the value
    // as well as after it.
    EXPECT_EQ(decode<qint64>(" \t123\r\n "), 123);
    EXPECT_EQ(decode<QString>(" \"a\" "), QStringLiteral("a"));
    EXPECT_EQ(decode<bool>("true\n"), true);
}

TEST(Codec, DocumentsJsonAllowsReadAsTheyMean) {
    EXPECT_EQ(decode<SseEventDto>(R"({"type":"\ud83d\ude97 \u0418"})").type, QStringLiteral("🚗 И"));
    EXPECT_EQ(decode<LatLon>("\xEF\xBB\xBF{\"lat\":1,\"lon\":2}"), (LatLon{1, 2}));
    // An unknown key is skipped even when its number fits no 64-bit integer, so a new member in a
    // document does not break older records.
    EXPECT_EQ(decode<LatLon>(R"({"lat":1,"lon":2,"huge":123456789012345678901234567890})"), (LatLon{1, 2}));
    EXPECT_EQ(decode<LatLon>(R"({"lat":1,"lon":2,"lat":3})"), (LatLon{3, 2}));
    // The lat inside the unknown object x belongs to that object and must not fill the outer
    // member. Keys may come in any order.
    EXPECT_EQ(decode<LatLon>(R"({"lon":2,"x":{"lat":9},"lat":1})"), (LatLon{1, 2}));
}

namespace {

// An event whose unknown key holds arrays nested so that the whole document is `depth` deep, around
// a number that fits an integer or one too large for any (which the decoder reads on another path).
QByteArray nestedEvent(std::size_t depth, bool bigInteger) {
    // The outer object is the first level, so the arrays make up the rest: a depth of 3 gives
    // {"type":"x","junk":[[1]]}. The depth must be at least 1, or the count turns negative.
    const qsizetype arrays = qsizetype(depth) - 1;
    return R"({"type":"x","junk":)" + QByteArray(arrays, '[') + (bigInteger ? "123456789012345678901234567890" : "1") +
           QByteArray(arrays, ']') + "}";
}

}  // namespace

TEST(Codec, DocumentsNestedPastTheLimitFailOnEveryPath) {
    for (const bool bigInteger : {false, true}) {
        SCOPED_TRACE(bigInteger ? "with a big integer" : "integers only");
        // The limit is inclusive: a document exactly kMaxDocumentDepth deep is read, one level
        // more is refused. Both number forms must agree on that boundary.
        EXPECT_EQ(decode<SseEventDto>(nestedEvent(kMaxDocumentDepth, bigInteger)).type, "x");
        EXPECT_THROW(decode<SseEventDto>(nestedEvent(kMaxDocumentDepth + 1, bigInteger)), DecodeError);
        // Deep enough to overflow the stack of any reader or writer that recurses.
        EXPECT_THROW(decode<SseEventDto>(nestedEvent(200000, bigInteger)), DecodeError);
    }
}

TEST(Codec, ALargeDocumentLeavesNoParserMemoryBehind) {
    // Some 3 million numbers: the parser's buffers for them take several times the 6 MiB.
    const QByteArray document = R"({"type":"x","junk":[)" + QByteArray("1,").repeated(3 * velmora::test::kMiB) + "1]}";
    // Taken after the document is built, so its own bytes are in the baseline and do not count as
    // growth.
    const std::int64_t before = velmora::test::residentBytes();
    EXPECT_EQ(decode<SseEventDto>(document).type, "x");
    // The difference is signed and may be negative if memory is given back meanwhile. The 32 MiB
    // leave room for ordinary noise.
    EXPECT_LT(velmora::test::residentBytes() - before, 32 * velmora::test::kMiB);
}

// Counterpart of the out-of-range rows: the outermost values themselves must be read without loss.
// Coordinates may also be written without a fraction, so 55 reads as 55.0.
TEST(Codec, IntegersReadToTheEdgesOfTheirRange) {
    const auto event = decode<SseEventDto>(
        R"({"type":"t","wave":-2147483648,"requestId":9223372036854775807,"responseId":-9223372036854775808})");
    EXPECT_EQ(event.wave, std::numeric_limits<qint32>::min());
    EXPECT_EQ(event.requestId, std::numeric_limits<qint64>::max());
    EXPECT_EQ(event.responseId, std::numeric_limits<qint64>::min());
    EXPECT_EQ(decode<LatLon>(R"({"lat":55,"lon":-37})"), (LatLon{55.0, -37.0}));
}

// Names are matched by exact bytes, with no trimming or case folding, and against the names of the
// member's own enumeration. An enumeration as the whole document fails with an empty path, having
// no key to name.
TEST(Codec, EnumerationValueMustBeExactlyAWireName) {
    expectFailures({
        {"upper case state", as<SseEventDto>(), R"({"type":"t","state":"DRAFT"})", "state"},
        {"padded status", as<SseEventDto>(), R"({"type":"t","status":" chosen"})", "status"},
        {"state as status", as<SseEventDto>(), R"({"type":"t","status":"open"})", "status"},
        {"number", as<SseEventDto>(), R"({"type":"t","state":1})", "state"},
        {"upper case photo kind", as<PhotoKind>(), R"("REQUEST")", ""},
        {"unknown urgency", as<MapRequest>(), R"({"id":1,"lat":1,"lon":2,"urgency":"urgent"})", "urgency"},
        {"capitalised type", as<VehicleDto>(), R"({"make":"","model":"","color":"","plate":"","type":"Car"})", "type"},
    });
    EXPECT_EQ(decode<SseEventDto>(R"({"type":"t","state":"draft"})").state, RequestState::DRAFT);
}

// For nullable members an absent key and a written null give equal records. Keys the record does
// not know, here with a nested value, are passed over.
TEST(Codec, EventWithOnlyATypeHasEverythingElseNull) {
    EXPECT_EQ(decode<SseEventDto>(R"({"type":"connected","extra":{"x":[1]}})"), SseEventDto{.type = "connected"});
    EXPECT_EQ(decode<SseEventDto>(R"({"type":"connected","state":null,"at":null})"), SseEventDto{.type = "connected"});
}

TEST(Codec, WritesCompactKeysInTableOrderWithoutNulls) {
    EXPECT_EQ(encode(LatLon{55.7522, 37.6156}), R"({"lat":55.7522,"lon":37.6156})");
    EXPECT_EQ(encode(ErrorPayload{.error = "http_500", .message = "Ошибка 500"}),
              R"({"error":"http_500","message":"Ошибка 500"})");
    EXPECT_EQ(
        encode(ErrorPayload{.error = "e", .message = "m", .details = OrderedMap<QString>{{"z", "1"}, {"a", "2"}}}),
        R"({"error":"e","message":"m","details":{"z":"1","a":"2"}})");
    EXPECT_EQ(encode(SseEventDto{.type = "response.status", .requestId = 7, .status = ResponseStatus::CHOSEN}),
              R"({"type":"response.status","requestId":7,"status":"chosen"})");
}

// The cases mark where the form changes: 0.001 and 9999999.5 are written plainly, while 5.0E-4 and
// 1.0E7 take an exponent. At least one digit follows the point, so 37 becomes 37.0, and negative
// zero keeps its sign.
TEST(Codec, DoublesAreWrittenWithTheirFractionInTheOneNumberForm) {
    const struct {
        LatLon point;
        const char* written;
    } cases[] = {
        {{1e-5, 37}, R"({"lat":1.0E-5,"lon":37.0})"},
        {{1e7, -0.0005}, R"({"lat":1.0E7,"lon":-5.0E-4})"},
        {{0.001, 9999999.5}, R"({"lat":0.001,"lon":9999999.5})"},
        {{-0.0, 0.0}, R"({"lat":-0.0,"lon":0.0})"},
        {{1.0 / 3, 2e-300}, R"({"lat":0.3333333333333333,"lon":2.0E-300})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encode(c.point), c.written);
        // Reading the output back must give the same double, not a near one: the sixteen digits
        // written for 1.0 / 3 are enough to restore it exactly.
        EXPECT_EQ(decode<LatLon>(c.written), c.point) << c.written;
    }
    // Inside lists and nested records too, and beside text that needs escaping.
    EXPECT_EQ(encode(QList<TrackPoint>{{.lat = 5e-4, .lon = 1, .at = "\"\n"}}),
              R"([{"lat":5.0E-4,"lon":1.0,"at":"\"\n"}])");
    // The mode was not set here but is written as "off": a default is a value, and only nulls are
    // left out.
    EXPECT_EQ(encode(PresenceDto{.home = LatLon{1e-5, 2}}), R"({"mode":"off","home":{"lat":1.0E-5,"lon":2.0}})");
}

// JSON has no notation for NaN or infinity, so encoding throws rather than produce text that no
// reader could take back. One such member is enough to fail the record.
TEST(Codec, NonFiniteNumbersAreNotWritten) {
    EXPECT_THROW(encode(LatLon{std::nan(""), 1}), EncodeError);
    EXPECT_THROW(encode(LatLon{1, std::numeric_limits<double>::infinity()}), EncodeError);
}

TEST(Codec, MapKeepsKeyOrderAndComparesRegardlessOfIt) {
    const auto payload = decode<ErrorPayload>(R"({"error":"e","message":"m","details":{"b":"1","a":"2"}})");
    ASSERT_TRUE(payload.details);
    EXPECT_EQ(encode(payload), R"({"error":"e","message":"m","details":{"b":"1","a":"2"}})");
    const ErrorPayload reordered{"e", "m", OrderedMap<QString>{{"a", "2"}, {"b", "1"}}};
    EXPECT_EQ(payload, reordered);
    // Equal values must hash alike or QSet and QHash would miss them, so a hash of the map may not
    // depend on entry order any more than equality does.
    EXPECT_EQ(qHash(payload, 0), qHash(reordered, 0));
    EXPECT_NE(payload, (ErrorPayload{"e", "m", OrderedMap<QString>{{"a", "2"}, {"b", "x"}}}));
}

TEST(Codec, EqualRecordsHashAlikeAndAnyFieldTellsThemApart) {
    // Filled by position, so the values must follow the declaration order of the members.
    const SseEventDto event{"response.status", 1, 2, RequestState::OPEN, 3, ResponseStatus::CHOSEN, 1.5, 2.5, "now"};
    const SseEventDto same = decode<SseEventDto>(encode(event));
    EXPECT_EQ(event, same);
    EXPECT_EQ(qHash(event, 0), qHash(same, 0));
    // Equality of hashes must hold for any seed, as Qt containers pick their own.
    EXPECT_EQ(qHash(event, 42), qHash(same, 42));

    SseEventDto other = event;
    // An emptied optional must differ from a set one, both in comparison and in the hash.
    other.at.reset();
    EXPECT_NE(event, other);
    // Hash containers tolerate collisions, so this asks for more than they need: it shows that the
    // member takes part in the hash.
    EXPECT_NE(qHash(event, 0), qHash(other, 0));
    // Starts again from the original, so that status is the sole difference.
    other = event;
    other.status = ResponseStatus::PENDING;
    EXPECT_NE(qHash(event, 0), qHash(other, 0));
}

// toJson and fromJson work on Json values instead of text, so a record can be placed inside a
// document assembled by hand and read from there again. Enumerations become their wire names, and
// lists convert element by element.
TEST(Codec, ValueFormsNestInHandMadeDocuments) {
    Json body = Json::object();
    body["point"] = toJson(LatLon{1.5, 2.5});
    EXPECT_EQ(body.dump(), R"({"point":{"lat":1.5,"lon":2.5}})");
    EXPECT_EQ(fromJson<LatLon>(body["point"]), (LatLon{1.5, 2.5}));
    EXPECT_EQ(toJson(RequestState::SOLVED_REMOTELY), "solved_remotely");
    EXPECT_EQ(fromJson<QList<qint32>>(Json::parse("[1,2]")), (QList<qint32>{1, 2}));
}

// Repeated short texts are shared within a document; each document must still read its own.
TEST(Codec, EveryTextReadsAsWrittenWhenTextsRepeatOrCrowdTogether) {
    // Alike at both ends and the same length, so that they are likely to meet in one place.
    EXPECT_EQ(decode<QList<QString>>(R"(["abcdefgh-1-abcdefgh","abcdefgh-1-abcdefgh",""])"),
              (QList<QString>{"abcdefgh-1-abcdefgh", "abcdefgh-1-abcdefgh", ""}));
    // Differs from the texts of the previous document in the middle digit alone, so a text carried
    // over from there would show up as "-1-".
    EXPECT_EQ(decode<QList<QString>>(R"(["abcdefgh-2-abcdefgh"])"), QList<QString>{"abcdefgh-2-abcdefgh"});

    QList<QString> many;
    // Each text occurs twice, 1500 places apart: т0 stands at 0 and at 1500. Many distinct texts
    // lie between a text and its repeat.
    for (int i = 0; i < 3000; ++i)
        many.append(QStringLiteral("т%1").arg(i % 1500));
    many.append(QString(40, u'я'));
    // The previous text plus one character, so a comparison that stopped at the shorter length
    // would mix them up.
    many.append(QString(40, u'я') + u'!');
    EXPECT_EQ(decode<QList<QString>>(encode(many)), many);
}

// U+FEFF at the start of a text is a character of it, on every path a text takes: read once, read again
// from the texts kept, too long to be kept, as a key; only a document's own byte order mark is dropped.
TEST(Codec, ATextKeepsALeadingZeroWidthNoBreakSpace) {
    const QString mark(u'\uFEFF');
    // The 600 letters take 1200 bytes in UTF-8, and the mark adds three more.
    const QString longText = mark + QString(600, u'д');
    const QList<QString> texts{mark + "a", mark + "a", mark + "a", longText, mark, mark + mark};
    EXPECT_EQ(decode<QList<QString>>(encode(texts)), texts);
    // Two marks are at work here: the one before the bracket goes, those inside the texts stay, so
    // the result equals that of the document without it.
    EXPECT_EQ(decode<QList<QString>>("\xEF\xBB\xBF" + encode(texts)), texts);

    // The letter k is not a hexadecimal digit, so the escape ends at BF and the key is the mark
    // followed by k.
    const auto payload =
        decode<ErrorPayload>("{\"error\":\"e\",\"message\":\"m\",\"details\":{\"\xEF\xBB\xBFk\":\"v\"}}");
    ASSERT_TRUE(payload.details);
    EXPECT_TRUE(payload.details->contains(mark + "k"));
}

// A key written twice: every value must read as its member's type, and the last one is the value, at
// the place of the first, as JSON.parse and the service's own reader take it. The same on the fast path
// and on the one for numbers too large for it.
TEST(Codec, RepeatedKeysReadAlikeOnEveryPath) {
    // Ends in a comma because it goes in before the existing members.
    const QByteArray bigInteger = R"("big":123456789012345678901234567890,)";
    // Position 1 is just after the opening brace, so {"type":"t"} becomes {"big":…,"type":"t"}.
    // The document must be an object with at least one member, or the comma would be left
    // dangling.
    const auto withBigInteger = [&](QByteArray document) { return document.insert(1, bigInteger); };
    // The two lambdas have different types; wrapping both in std::function lets one loop run the
    // same checks without and with the big number.
    for (const auto& variant : {std::function<QByteArray(QByteArray)>([](QByteArray d) { return d; }),
                                std::function<QByteArray(QByteArray)>(withBigInteger)}) {
        EXPECT_EQ(decode<SseEventDto>(variant(R"({"type":"t","wave":1,"wave":2})")).wave, 2);
        // The wrong value comes first and would be overwritten, yet it must still fail the
        // document.
        EXPECT_THROW(decode<SseEventDto>(variant(R"({"type":"t","wave":"x","wave":1})")), DecodeError);
        EXPECT_THROW(decode<SseEventDto>(variant(R"({"type":"t","wave":1,"wave":"x"})")), DecodeError);
        const auto payload =
            decode<ErrorPayload>(variant(R"({"error":"e","message":"m","details":{"a":"1","b":"2","a":"3"}})"));
        EXPECT_EQ(encode(payload), R"({"error":"e","message":"m","details":{"a":"3","b":"2"}})");
    }
}

// A document of many keys is read whole, its order and its repeated keys as in a small one (its time is
// the decoding benchmark's).
TEST(Codec, AMapOfAHundredThousandKeysReadsWhole) {
    constexpr int kKeys = 100000;
    // Keys run downwards from 100000 to 1 with values v0 to v99999, so keeping the written order
    // cannot be confused with sorting.
    QByteArray document = R"({"error":"e","message":"m","details":{)";
    for (int i = 0; i < kKeys; ++i)
        document += '"' + QByteArray::number(kKeys - i) + R"(":"v)" + QByteArray::number(i) + "\",";
    // Every entry before ends in a comma, so this piece can follow directly. It repeats two keys,
    // which must change their values but not the size.
    document += R"("1":"last","50000":"again"}})";
    const auto payload = decode<ErrorPayload>(document);
    ASSERT_TRUE(payload.details);
    EXPECT_EQ(payload.details->size(), kKeys);
    EXPECT_EQ(payload.details->begin()->first, QString::number(kKeys));
    EXPECT_EQ(*payload.details->find(u"1"), "last");
    EXPECT_EQ(*payload.details->find(u"50000"), "again");
    // The neighbour of a repeated key keeps its own value: 100000 - 49999 is 50001, hence v49999.
    EXPECT_EQ(*payload.details->find(u"50001"), "v49999");
    // Key 1 ended the first round, and writing it again leaves it in that place.
    EXPECT_EQ(std::prev(payload.details->end())->first, "1");
    EXPECT_EQ(decode<ErrorPayload>(encode(payload)), payload);
}

// A map made key by key, as the stand-in and the settings make theirs: across the sizes where it starts
// and grows its index, every key is found, a repeated key keeps its first place and takes its last
// value, and equality ignores the order.
TEST(Codec, AMapMadeKeyByKeyFindsEveryKeyAtEverySize) {
    for (const int keys : {15, 16, 17, 33, 64, 65, 1000}) {
        SCOPED_TRACE(keys);
        OrderedMap<QString> map;
        OrderedMap<QString> reversed;
        for (int i = 0; i < keys; ++i) {
            // Every key first gets a placeholder that the second round replaces; a lookup
            // returning "first" would mean that the update was lost.
            map.insert(QString::number(i), QStringLiteral("first"));
            // Takes the same keys from the highest down, already with their final values, so the
            // two maps end up differing in order alone.
            reversed.insert(QString::number(keys - 1 - i), QString::number(keys - 1 - i));
        }
        for (int i = 0; i < keys; ++i)
            map.insert(QString::number(i), QString::number(i));
        EXPECT_EQ(map.size(), keys);
        EXPECT_EQ(map.begin()->first, "0");
        EXPECT_EQ(std::prev(map.end())->first, QString::number(keys - 1));
        for (int i = 0; i < keys; ++i)
            EXPECT_EQ(*map.find(QString::number(i)), QString::number(i));
        EXPECT_FALSE(map.contains(QString::number(keys)));
        EXPECT_EQ(map, reversed);
        // The sets of keys are still the same, so the inequality has to come from comparing
        // values.
        reversed.insert(QStringLiteral("0"), QStringLiteral("other"));
        EXPECT_NE(map, reversed);
    }
}

// A map read whole from a document, across the sizes where it is searched in place, indexed, and
// grouped before it is indexed: a key written again among many keys keeps its first place and takes
// its last value, every key is found, and keys added afterwards grow its index as in a map made key
// by key.
TEST(Codec, AMapReadWholeKeepsFirstPlacesAndLastValuesAtEverySize) {
    // The members are `keys` keys, every `againEvery`th of them from the first written a second time,
    // then `late` new keys; the sizes searched in place, indexed and grouped part at 16 and 512 members.
    const struct {
        // Members are counted with repeats: {8, 2, 3} writes 8 keys, 4 again and 3 late ones, 15
        // in all, and {8, 2, 4} makes 16. Likewise {400, 4, 11} gives 511 and {400, 4, 12} gives
        // 512. With {5000, 999, 20} only six keys repeat, from 0 to 4995.
        int keys;
        int againEvery;
        int late;
    } cases[] = {{6, 1, 0},    {8, 2, 3},    {8, 2, 4},     {10, 1, 20},    {17, 1, 0},
                 {400, 4, 11}, {400, 4, 12}, {5000, 1, 20}, {5000, 999, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys << " keys, again every " << c.againEvery << ", " << c.late
                                        << " late");
        QByteArray document = R"({"error":"e","message":"m","details":{)";
        OrderedMap<QString> keyByKey;
        // Feeds the document and the reference map with the same sequence, so keyByKey shows what
        // inserting one at a time would give. Keys and values hold nothing that needs escaping.
        const auto write = [&](int key, const QString& value) {
            document += '"' + QByteArray::number(key) + R"(":")" + value.toUtf8() + "\",";
            keyByKey.insert(QString::number(key), value);
        };
        // The value a key must end with: for {8, 2, 3} key 2 gives "again 2", while key 3, not
        // repeated, and key 9, a late one, give "first".
        const auto valueOf = [&](int key) {
            return key < c.keys && key % c.againEvery == 0 ? QStringLiteral("again %1").arg(key)
                                                           : QStringLiteral("first");
        };
        for (int i = 0; i < c.keys; ++i)
            write(i, QStringLiteral("first"));
        for (int i = 0; i < c.keys; i += c.againEvery)
            write(i, valueOf(i));
        for (int i = c.keys; i < c.keys + c.late; ++i)
            write(i, valueOf(i));
        // Turns the trailing comma into the brace that closes details; the brace for the outer
        // object is added in the call below. This relies on at least one member having been
        // written.
        document.back() = '}';
        // Held by value, because the record it comes from is a temporary that ends with this
        // statement; the map is also extended further down.
        auto details = *decode<ErrorPayload>(document + '}').details;

        ASSERT_EQ(details.size(), c.keys + c.late);
        int at = 0;
        // Keys were first written in ascending order, so a key equals its position, and any entry
        // moved by a repeat shows at once.
        for (const auto& [key, value] : details) {
            EXPECT_EQ(key, QString::number(at));
            EXPECT_EQ(value, valueOf(at));
            // Fatal, since the next check dereferences the pointer.
            ASSERT_NE(details.find(key), nullptr);
            EXPECT_EQ(*details.find(key), value);
            ++at;
        }
        EXPECT_FALSE(details.contains(QString::number(c.keys + c.late)));
        EXPECT_EQ(details, keyByKey);
        // Compared both ways round, because the two maps were built differently and either may be
        // the one searched.
        EXPECT_EQ(keyByKey, details);

        // Forty more keys push the smaller maps past the size where an index begins and make the
        // others extend theirs.
        for (int i = c.keys + c.late; i < c.keys + c.late + 40; ++i)
            details.insert(QString::number(i), QStringLiteral("added"));
        // An existing key, so the size below counts the 40 additions alone.
        details.insert(QStringLiteral("0"), QStringLiteral("last"));
        EXPECT_EQ(details.size(), c.keys + c.late + 40);
        EXPECT_EQ(details.begin()->first, "0");
        EXPECT_EQ(*details.find(u"0"), "last");
        EXPECT_EQ(*details.find(QString::number(c.keys + c.late + 39)), "added");
        // The last key that came from the document must still be found after the growth.
        EXPECT_EQ(*details.find(QString::number(c.keys + c.late - 1)), valueOf(c.keys + c.late - 1));
    }
}

// One key written many times over is one entry with the last value.
TEST(Codec, AKeyWrittenManyTimesIsOneEntry) {
    QByteArray document = R"({"error":"e","message":"m","details":{)";
    // The values run from 0 to 19999, so the expected entry tells the last write from all others.
    for (int i = 0; i < 20000; ++i)
        document += R"("k":")" + QByteArray::number(i) + "\",";
    // A different key after the long run shows that reading goes on correctly behind the repeats.
    document += R"("z":"end"}})";
    const auto details = *decode<ErrorPayload>(document).details;
    // Map equality ignores order, so the place of k is checked separately.
    EXPECT_EQ((OrderedMap<QString>{{"k", "19999"}, {"z", "end"}}), details);
    EXPECT_EQ(details.begin()->first, "k");
    ASSERT_TRUE(details.contains(u"z"));
    EXPECT_EQ(*details.find(u"z"), "end");
}

namespace elsewhere {

// A record in a namespace of its own, with nested containers and another record as members. The
// codec needs nothing from it but the describe overload and its default values.
struct Tow {
    QString code{};
    // Stays 1 when the document has no weight.
    qint32 weight = 1;
    OrderedMap<QList<QString>> towBy{};
    QList<LatLon> points{};

    // Needed by QSet as well as by the checks.
    bool operator==(const Tow&) const = default;
};

// Found through its argument: RecordTag<Tow> brings in the namespace of Tow, so describe must be
// declared there. The order of the tuple is the order of the written keys. A member listed with
// required must be present, while one listed with field keeps its default when absent.
constexpr auto describe(RecordTag<Tow>) {
    return std::tuple{required("code", &Tow::code), field("weight", &Tow::weight), field("towBy", &Tow::towBy),
                      field("points", &Tow::points)};
}

using velmora::model::qHash;

}  // namespace elsewhere

TEST(Codec, RecordsDeclaredOutsideTheModelShareTheCodec) {
    const auto tow = decode<elsewhere::Tow>(R"({"code":"c","towBy":{"moto":["car","truck"],"car":[]}})");
    EXPECT_EQ(tow.weight, 1);
    // Defaults and empty containers are written out, and towBy keeps moto before car as read.
    EXPECT_EQ(encode(tow), R"({"code":"c","weight":1,"towBy":{"moto":["car","truck"],"car":[]},"points":[]})");
    // QSet looks for qHash in the namespace of Tow, which is why the using declaration above
    // brings it in. Two equal copies must collapse into one entry.
    EXPECT_EQ(QSet<elsewhere::Tow>({tow, tow}).size(), 1);
    // Paths run through user-defined records as through the model's own, with a map key as a
    // dotted step and a list position in brackets after it.
    expectFailures({
        {"nested value", as<elsewhere::Tow>(), R"({"code":"c","towBy":{"moto":["car",1]}})", "towBy.moto[1]"},
        {"nested record", as<elsewhere::Tow>(), R"({"code":"c","points":[{"lat":1,"lon":2},{"lat":1}]})",
         "points[1].lon"},
    });
}
