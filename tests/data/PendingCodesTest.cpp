/*
 * Checks how tapped codes are toggled and held back while an earlier list is being sent. A tap
 * changes the latest list, takeNext hands out the list to send and, called again after the answer,
 * either the newer list or nothing, which ends the sending. The stored list is passed in at each
 * call, so the tests play the service by passing what it would hold at that moment.
 */
#include <gtest/gtest.h>

#include "data/PendingCodes.h"

using namespace Qt::StringLiterals;
using velmora::data::PendingCodes;
using velmora::data::toggledCodes;

namespace {

// Order matters in the comparison: removal keeps the order of the rest, and an added code goes
// last. With b twice in b, a, b, one toggle leaves a, b, so the code is still in the list.
TEST(ToggledCodes, RemovesTheFirstOccurrenceOrAppends) {
    const struct {
        QStringList codes;
        QString code;
        QStringList next;
    } cases[] = {
        {{u"a"_s, u"b"_s, u"c"_s}, u"b"_s, {u"a"_s, u"c"_s}},
        {{u"a"_s, u"c"_s}, u"b"_s, {u"a"_s, u"c"_s, u"b"_s}},
        {{u"b"_s, u"a"_s, u"b"_s}, u"b"_s, {u"a"_s, u"b"_s}},
        {{}, u"a"_s, {u"a"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toggledCodes(c.codes, c.code), c.next) << c.codes.join(u',').toStdString();
    EXPECT_EQ(toggledCodes(toggledCodes({u"a"_s, u"b"_s, u"c"_s}, u"a"_s), u"a"_s),
              (QStringList{u"b"_s, u"c"_s, u"a"_s}))
        << "off and on again moves the code to the end";
}

TEST(PendingCodes, TapsWhileSendingBuildOnTheListOnItsWayAndGoOutTogether) {
    PendingCodes pending;
    const QStringList stored{u"a"_s};
    // True tells the caller to start sending; while sending goes on, further taps return false.
    ASSERT_TRUE(pending.toggle(u"b"_s, stored));
    EXPECT_EQ(pending.takeNext(), (QStringList{u"a"_s, u"b"_s}));

    EXPECT_FALSE(pending.toggle(u"c"_s, stored)) << "one call at a time";
    EXPECT_FALSE(pending.toggle(u"a"_s, stored));
    // The taps build on a, b, which is on its way, not on the stored a: adding c gives a, b, c,
    // and taking a off leaves b, c.
    EXPECT_EQ(pending.shown(stored), (QStringList{u"b"_s, u"c"_s}));

    const QStringList answered{u"a"_s, u"b"_s};  // the service's answer to the first call
    EXPECT_EQ(pending.shown(answered), (QStringList{u"b"_s, u"c"_s})) << "the latest taps still show";
    EXPECT_EQ(pending.takeNext(), (QStringList{u"b"_s, u"c"_s}));
    // This empty answer also ends the sending, which is why the next tap returns true again.
    EXPECT_EQ(pending.takeNext(), std::nullopt) << "the service has the latest";
    EXPECT_EQ(pending.shown(answered), answered);
    EXPECT_TRUE(pending.toggle(u"d"_s, answered)) << "a later tap starts sending again";
}

// A tile waits while what it shows, or what is on its way for it, is not what the service holds: a
// tile tapped on and off again while its first call runs still waits for that call.
TEST(PendingCodes, TheTilesWaitingAreThoseTheServiceDoesNotHoldYet) {
    PendingCodes pending;
    const QStringList stored{u"a"_s, u"b"_s};
    EXPECT_EQ(pending.waiting(stored), QStringList{}) << "nothing tapped";
    pending.toggle(u"c"_s, stored);
    pending.toggle(u"a"_s, stored);
    // The shown list is now b, c against the stored a, b: c is missing from the service and a is
    // still there, so both wait.
    EXPECT_EQ(pending.waiting(stored), (QStringList{u"c"_s, u"a"_s})) << "before the first call";
    ASSERT_TRUE(pending.takeNext());
    pending.toggle(u"c"_s, stored);
    // The list on its way is b, c and the latest is b alone. The service still holds a, which the
    // latest lacks, and c differs only through the call under way.
    EXPECT_EQ(pending.waiting(stored), (QStringList{u"a"_s, u"c"_s})) << "c is off again, but its call is on its way";
    const QStringList answered{u"b"_s, u"c"_s};
    EXPECT_EQ(pending.waiting(answered), QStringList{u"c"_s}) << "the latest tap waits for the next call";
    ASSERT_TRUE(pending.takeNext());
    // The list just taken was b, so an answer of b leaves nothing waiting even before takeNext
    // ends the sending.
    EXPECT_EQ(pending.waiting(QStringList{u"b"_s}), QStringList{}) << "the service holds the latest";
    EXPECT_EQ(pending.takeNext(), std::nullopt);
    EXPECT_EQ(pending.waiting(QStringList{u"b"_s}), QStringList{});
}

TEST(PendingCodes, AFailureShowsTheStoredListAgain) {
    PendingCodes pending;
    const QStringList stored{u"a"_s};
    ASSERT_TRUE(pending.toggle(u"b"_s, stored));
    ASSERT_TRUE(pending.takeNext());
    pending.toggle(u"c"_s, stored);
    // Drops both the list on its way and the tap on c made after it. The next tap therefore starts
    // from the stored a and gives a, c, without b.
    pending.drop();
    EXPECT_EQ(pending.shown(stored), stored);
    EXPECT_TRUE(pending.toggle(u"c"_s, stored));
    EXPECT_EQ(pending.takeNext(), (QStringList{u"a"_s, u"c"_s}));
}

}  // namespace
