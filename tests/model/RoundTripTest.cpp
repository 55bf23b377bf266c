/*
 * Encodes each sample, decodes the result and requires an equal record, an equal hash and the same
 * bytes on a second encoding. Before that, each sample is compared with a blank record field by
 * field, because a dropped field still at its default would come back unchanged and hide the loss.
 * Lists are checked apart from single records.
 */
#include "ModelSamples.h"

#include <gtest/gtest.h>

using namespace velmora::model;

namespace {

// R must be default-constructible and comparable, and have a hash and a fieldsOf table, all of
// which are used below.
template <class R>
void expectRoundTrip(const R& sample) {
    static const R blank{};
    // Each entry of the table carries a member pointer and its JSON key; the pointer reads the
    // same field from both records, and the key names it on failure. Nested records are compared
    // as a whole, so one changed inner field is enough here, and their own samples check the rest.
    const auto expectSet = [&](const auto& f) {
        EXPECT_FALSE(sample.*(f.member) == blank.*(f.member)) << "sample leaves " << f.key << " at its default";
    };
    // Unpacks the table and runs the check for each field in turn.
    std::apply([&](const auto&... f) { (expectSet(f), ...); }, fieldsOf<R>());
    const QByteArray written = encode(sample);
    const R read = decode<R>(written);
    EXPECT_EQ(read, sample) << written.toStdString();
    // Equal records must hash equally under the same seed, or lookups in hashed containers would
    // miss them. The 7 is arbitrary as long as both calls share it.
    EXPECT_EQ(qHash(read, 7), qHash(sample, 7));
    // Catches values that compare equal yet are written differently.
    EXPECT_EQ(encode(read), written);
}

}  // namespace

// The calls are listed by hand, so a new record needs both a sample and a line here.
TEST(RoundTrip, EveryRecordReadsBackEqualFromWhatItWrites) {
    expectRoundTrip(samples::latLon());
    expectRoundTrip(samples::event());
    expectRoundTrip(samples::errorPayload());
    expectRoundTrip(samples::request());
    expectRoundTrip(samples::inboxItem());
    expectRoundTrip(samples::historyItem());
    expectRoundTrip(samples::photo());
    expectRoundTrip(samples::trackPoint());
    expectRoundTrip(samples::share());
    expectRoundTrip(samples::aiCard());
    expectRoundTrip(samples::response());
    expectRoundTrip(samples::helperView());
    expectRoundTrip(samples::contact());
    expectRoundTrip(samples::mapNearby());
    expectRoundTrip(samples::mapPoint());
    expectRoundTrip(samples::mapRequest());
    expectRoundTrip(samples::mapPoi());
    expectRoundTrip(samples::me());
    expectRoundTrip(samples::presence());
    expectRoundTrip(samples::stats());
    expectRoundTrip(samples::links());
    expectRoundTrip(samples::vehicle());
    expectRoundTrip(samples::pro());
    expectRoundTrip(samples::proApply());
    expectRoundTrip(samples::chatMessage());
    expectRoundTrip(samples::chatAction());
    expectRoundTrip(samples::chatSend());
    expectRoundTrip(samples::aiMessage());
    expectRoundTrip(samples::draftCreate());
    expectRoundTrip(samples::rewardSuggestion());
    expectRoundTrip(samples::manualCard());
    expectRoundTrip(samples::answer());
    expectRoundTrip(samples::answerResult());
    expectRoundTrip(samples::requestMessage());
    expectRoundTrip(samples::sendMessage());
    expectRoundTrip(samples::version());
    expectRoundTrip(samples::authSession());
    expectRoundTrip(samples::vkIdAuth());
    expectRoundTrip(samples::testAuth());
    expectRoundTrip(samples::codeExchange());
    expectRoundTrip(samples::mePatch());
    expectRoundTrip(samples::presenceUpdate());
    expectRoundTrip(samples::codes());
    expectRoundTrip(samples::deviceToken());
    expectRoundTrip(samples::telegramLink());
    expectRoundTrip(samples::publish());
    expectRoundTrip(samples::choose());
    expectRoundTrip(samples::cancel());
    expectRoundTrip(samples::complete());
    expectRoundTrip(samples::review());
    expectRoundTrip(samples::respond());
    expectRoundTrip(samples::code());
}

TEST(RoundTrip, ListsOfRecordsReadBackEqual) {
    // Different ids make the two items unequal, so a swapped or repeated item shows.
    const QList<InboxItem> inbox{samples::inboxItem(1), samples::inboxItem(2)};
    EXPECT_EQ(decode<QList<InboxItem>>(encode(inbox)), inbox);
    // An empty array must give an empty list, not an error.
    EXPECT_EQ(decode<QList<TrackPoint>>("[]"), QList<TrackPoint>{});
}
