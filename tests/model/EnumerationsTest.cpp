#include "model/Codec.h"
#include "model/Enumerations.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace velmora::model;

namespace {

template <class E>
void expectWireNames(const QStringList& expected) {
    const QList<E> all = entries<E>();
    ASSERT_EQ(all.size(), expected.size()) << EnumTable<E>::name;
    for (qsizetype i = 0; i < all.size(); ++i) {
        EXPECT_EQ(db(all[i]), expected[i]) << EnumTable<E>::name;
        EXPECT_EQ(fromDb<E>(expected[i]), all[i]) << EnumTable<E>::name;
        // The JSON reader and writer look entries up on their own path, so each entry goes through it too.
        const QByteArray json = '"' + expected[i].toUtf8() + '"';
        EXPECT_EQ(decode<E>(json), all[i]) << json.constData();
        EXPECT_EQ(decode<std::optional<E>>(json), all[i]) << json.constData();
        EXPECT_EQ(encode(all[i]), json);
        EXPECT_THROW(decode<E>(json.toUpper()), DecodeError) << json.constData();
    }
}

}  // namespace

TEST(Enumerations, WireNamesInDeclarationOrderReadBackToTheirEntries) {
    expectWireNames<ResponseStatus>({"pending", "chosen", "rejected", "withdrawn"});
    expectWireNames<ClientKind>({"android", "ios", "web", "tg_mini", "vk_mini"});
    expectWireNames<RequestState>(
        {"draft", "open", "chosen", "confirmed", "done", "solved_remotely", "expired", "cancelled"});
    expectWireNames<PresenceMode>({"off", "home", "here", "stream"});
    expectWireNames<Moderation>({"ok", "offtopic", "suspicious"});
    expectWireNames<VehicleType>({"car", "moto", "truck"});
    expectWireNames<Urgency>({"low", "medium", "high"});
    expectWireNames<Confidence>({"low", "medium", "high"});
    expectWireNames<PhotoKind>({"request", "before", "after"});
    expectWireNames<Outcome>({"helped", "solved_remotely", "expired", "cancelled"});
    expectWireNames<Gearbox>({"manual", "auto", "robot", "cvt"});
    expectWireNames<Drive>({"fwd", "rwd", "awd"});
    expectWireNames<Fuel>({"petrol", "diesel", "electric", "hybrid"});
    expectWireNames<Terrain>({"city", "rural"});
}

TEST(Enumerations, LookupIsExact) {
    for (const char* text : {"DRAFT", "Draft", " draft", "draft ", "", "helped"})
        EXPECT_EQ(fromDb<RequestState>(QString::fromUtf8(text)), std::nullopt) << text;
    EXPECT_EQ(fromDb<Outcome>(u"not_helped"), std::nullopt);
    EXPECT_EQ(fromDb<ResponseStatus>(u"chosen"), ResponseStatus::CHOSEN);
    EXPECT_EQ(fromDb<RequestState>(u"chosen"), RequestState::CHOSEN);
}

TEST(Enumerations, EveryStateButDraftIsEitherActiveOrClosed) {
    const struct {
        RequestState state;
        bool active;
        bool closed;
    } cases[] = {
        {RequestState::DRAFT, false, false},  {RequestState::OPEN, true, false},
        {RequestState::CHOSEN, true, false},  {RequestState::CONFIRMED, true, false},
        {RequestState::DONE, false, true},    {RequestState::SOLVED_REMOTELY, false, true},
        {RequestState::EXPIRED, false, true}, {RequestState::CANCELLED, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isActive(c.state), c.active) << db(c.state).toStdString();
        EXPECT_EQ(isClosed(c.state), c.closed) << db(c.state).toStdString();
    }
}
