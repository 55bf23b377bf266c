/*
 * Checks that enumeration entries and their wire names convert both ways, through db and fromDb
 * and through the JSON codec. One template walks whatever entries<E>() lists, so an entry listed
 * there is covered without a change here, while a new enumeration needs its own call. The other
 * tests pin exact matching of names and the split of request states into active and closed.
 */
#include "model/Codec.h"
#include "model/Enumerations.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace velmora::model;

namespace {

// Each entry's wire name reads back to it on both paths (the table's lookup and the JSON reader and
// writer), and no two entries share one: a table with a name typed twice or left out fails here.
template <class E>
void expectNamesReadBack() {
    // A set drops duplicates, so two entries with one name leave it smaller than the entry list,
    // which the last check compares.
    QSet<QString> names;
    for (const E entry : entries<E>()) {
        const QString name = db(entry);
        EXPECT_FALSE(name.isEmpty()) << EnumTable<E>::name;
        names.insert(name);
        EXPECT_EQ(fromDb<E>(name), entry) << name.toStdString();
        // The quotes are put on by hand, so this holds for names that need no JSON escaping.
        const QByteArray json = '"' + name.toUtf8() + '"';
        EXPECT_EQ(decode<E>(json), entry) << json.constData();
        EXPECT_EQ(decode<std::optional<E>>(json), entry) << json.constData();
        EXPECT_EQ(encode(entry), json);
        // Names are matched by case. The check needs a name with at least one lowercase letter, as
        // upper-casing would otherwise change nothing.
        EXPECT_THROW(decode<E>(json.toUpper()), DecodeError) << json.constData();
    }
    EXPECT_EQ(names.size(), entries<E>().size()) << EnumTable<E>::name << ": two entries share a name";
}

}  // namespace

TEST(Enumerations, EveryEntrysWireNameReadsBackToItAndNoTwoShareOne) {
    expectNamesReadBack<ResponseStatus>();
    expectNamesReadBack<ClientKind>();
    expectNamesReadBack<RequestState>();
    expectNamesReadBack<PresenceMode>();
    expectNamesReadBack<Moderation>();
    expectNamesReadBack<VehicleType>();
    expectNamesReadBack<Urgency>();
    expectNamesReadBack<Confidence>();
    expectNamesReadBack<PhotoKind>();
    expectNamesReadBack<Outcome>();
    expectNamesReadBack<Gearbox>();
    expectNamesReadBack<Drive>();
    expectNamesReadBack<Fuel>();
    expectNamesReadBack<Terrain>();
}

TEST(Enumerations, LookupIsExact) {
    for (const char* text : {"DRAFT", "Draft", " draft", "draft ", "", "helped"})
        EXPECT_EQ(fromDb<RequestState>(QString::fromUtf8(text)), std::nullopt) << text;
    EXPECT_EQ(fromDb<Outcome>(u"not_helped"), std::nullopt);
    // The same word belongs to two enumerations, and the template argument decides which entry
    // comes back.
    EXPECT_EQ(fromDb<ResponseStatus>(u"chosen"), ResponseStatus::CHOSEN);
    EXPECT_EQ(fromDb<RequestState>(u"chosen"), RequestState::CHOSEN);
}

TEST(Enumerations, EveryStateButDraftIsEitherActiveOrClosed) {
    // The table is written out by hand, so a new state is not checked until it gets a row.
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
