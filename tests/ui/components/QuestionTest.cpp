#include <gtest/gtest.h>

#include <QList>
#include <QSignalSpy>

#include <functional>

#include "ui/components/Question.h"

using velmora::ui::components::Question;

namespace {

using Step = std::function<void(Question&)>;

const Step kAsk = [](Question& q) { q.ask(); };
const Step kDismiss = [](Question& q) { q.dismiss(); };
const Step kBlockShows = [](Question& q) { q.closeUnless(true); };
const Step kBlockGone = [](Question& q) { q.closeUnless(false); };

// A dialog bound to the question opens and closes on each change it is told: a change told twice
// would make a new dialog over the one the user is answering.
TEST(Question, IsAskedUntilDismissedOrItsBlockGoes) {
    const struct {
        const char* name;
        QList<Step> steps;
        bool asked;
        qsizetype changes;
    } cases[] = {
        {"asked", {kAsk}, true, 1},
        {"asked by a second press too", {kAsk, kAsk}, true, 1},
        {"dismissed", {kAsk, kDismiss}, false, 2},
        {"dismissed unasked", {kDismiss}, false, 0},
        {"asked while its block shows", {kAsk, kBlockShows}, true, 1},
        {"asked when its block goes", {kAsk, kBlockGone}, false, 2},
        {"unasked when its block goes", {kBlockGone}, false, 0},
        {"unasked while its block shows", {kBlockShows}, false, 0},
        {"asked anew after its block went", {kAsk, kBlockGone, kBlockShows, kAsk}, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Question question;
        QSignalSpy changed(&question, &Question::askedChanged);
        for (const Step& step : c.steps)
            step(question);
        EXPECT_EQ(question.asked(), c.asked);
        EXPECT_EQ(changed.count(), c.changes);
    }
}

}  // namespace
