#include "ModelSamples.h"

#include <gtest/gtest.h>

using namespace velmora::model;

namespace {

template <class R>
void expectRoundTrip(const R& sample) {
    static const R blank{};
    const auto expectSet = [&](const auto& f) {
        EXPECT_FALSE(sample.*(f.member) == blank.*(f.member)) << "sample leaves " << f.key << " at its default";
    };
    std::apply([&](const auto&... f) { (expectSet(f), ...); }, fieldsOf<R>());
    const QByteArray written = encode(sample);
    const R read = decode<R>(written);
    EXPECT_EQ(read, sample) << written.toStdString();
    EXPECT_EQ(qHash(read, 7), qHash(sample, 7));
    EXPECT_EQ(encode(read), written);
}

}  // namespace

TEST(RoundTrip, EveryRecordReadsBackEqualFromWhatItWrites) {
    using namespace samples;
    expectRoundTrip(latLon());
    expectRoundTrip(event());
    expectRoundTrip(errorPayload());
    expectRoundTrip(request());
    expectRoundTrip(inboxItem());
    expectRoundTrip(historyItem());
    expectRoundTrip(photo());
    expectRoundTrip(trackPoint());
    expectRoundTrip(share());
    expectRoundTrip(aiCard());
    expectRoundTrip(response());
    expectRoundTrip(helperView());
    expectRoundTrip(contact());
    expectRoundTrip(mapNearby());
    expectRoundTrip(mapPoint());
    expectRoundTrip(mapRequest());
    expectRoundTrip(mapPoi());
    expectRoundTrip(me());
    expectRoundTrip(presence());
    expectRoundTrip(stats());
    expectRoundTrip(links());
    expectRoundTrip(vehicle());
    expectRoundTrip(pro());
    expectRoundTrip(proApply());
    expectRoundTrip(chatMessage());
    expectRoundTrip(chatAction());
    expectRoundTrip(chatSend());
    expectRoundTrip(aiMessage());
    expectRoundTrip(draftCreate());
    expectRoundTrip(rewardSuggestion());
    expectRoundTrip(manualCard());
    expectRoundTrip(answer());
    expectRoundTrip(answerResult());
    expectRoundTrip(requestMessage());
    expectRoundTrip(sendMessage());
    expectRoundTrip(version());
    expectRoundTrip(authSession());
    expectRoundTrip(vkIdAuth());
    expectRoundTrip(testAuth());
    expectRoundTrip(codeExchange());
    expectRoundTrip(mePatch());
    expectRoundTrip(presenceUpdate());
    expectRoundTrip(codes());
    expectRoundTrip(deviceToken());
    expectRoundTrip(telegramLink());
    expectRoundTrip(publish());
    expectRoundTrip(choose());
    expectRoundTrip(cancel());
    expectRoundTrip(complete());
    expectRoundTrip(review());
    expectRoundTrip(respond());
    expectRoundTrip(code());
}

TEST(RoundTrip, ListsOfRecordsReadBackEqual) {
    const QList<InboxItem> inbox{samples::inboxItem(1), samples::inboxItem(2)};
    EXPECT_EQ(decode<QList<InboxItem>>(encode(inbox)), inbox);
    EXPECT_EQ(decode<QList<TrackPoint>>("[]"), QList<TrackPoint>{});
}
