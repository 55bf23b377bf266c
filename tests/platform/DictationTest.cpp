/*
 * Drives a Dictation over a fake speech engine and checks what its caller hears. The fixture hands
 * the engine over to the dictation but keeps a raw pointer to it, through which tests answer the
 * permission prompt and speak as the recogniser. A test calls listen() first and then plays steps,
 * while the callbacks append to a shared list. The last test bypasses that list and calls the
 * listener from a second thread.
 */
#include "platform/Dictation.h"

#include "support/EventLoop.h"
#include "support/FakeSpeechEngine.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

// What the caller of a dictation sees, in order: the text of each result ("text!" when final), then "end".
class DictationTest : public ::testing::Test {
protected:
    DictationTest() : dictation(makeEngine()) {}

    std::unique_ptr<SpeechEngine> makeEngine() {
        auto made = std::make_unique<test::FakeSpeechEngine>();
        engine = made.get();
        return made;
    }

    Dictation::Stop listen() {
        return dictation.listen([this](const QString& text, bool isFinal) { seen << (isFinal ? text + u'!' : text); },
                                [this] { seen << QStringLiteral("end"); });
    }

    // One step of the user, the permission prompt or the recogniser, and the answers it lets through.
    void play(const QString& step, const Dictation::Stop& stop) {
        // Takes all after the first colon: "partial:при" gives "при", "grant" an empty text.
        // Result and failure steps dereference the listener unchecked, so a script puts them after
        // "grant".
        const QString text = step.section(u':', 1);
        if (step == u"grant" || step == u"deny")
            engine->permissionAnswer(step == u"grant");
        else if (step == u"stop")
            stop();
        else if (step.startsWith(u"partial:"))
            engine->listener->onResult(text, false);
        else if (step.startsWith(u"final:"))
            engine->listener->onResult(text, true);
        else if (step == u"fail")
            engine->listener->onFailure();
        test::runQueued();
    }

    // Declared before dictation because members initialise in this order: makeEngine() runs while
    // dictation is built, and this nullptr would overwrite its pointer if the two were swapped.
    test::FakeSpeechEngine* engine = nullptr;
    Dictation dictation;
    QStringList seen;
};

TEST_F(DictationTest, TheEndComesExactlyOnceWhateverTheOrderOfStopResultAndFailure) {
    struct Case {
        const char* name;
        QStringList steps;
        QStringList seen;
        bool recorded = true;
    };
    // A stop during recording does not end the dictation by itself: in "stop twice" the end waits
    // for the final result, giving "да!", "end". Results after the end are dropped, as
    // "partial:late" and "поздно" are.
    const QList<Case> cases{
        {"partials then final",
         {"grant", "partial:при", "partial:привет", "final:привет мир", "partial:late"},
         {"при", "привет", "привет мир!", "end"}},
        {"stop, then the final result", {"grant", "partial:да", "stop", "final:да"}, {"да", "да!", "end"}},
        {"final result, then a stop", {"grant", "final:да", "stop"}, {"да!", "end"}},
        {"stop twice", {"grant", "stop", "stop", "final:да"}, {"да!", "end"}},
        {"failure, then a stop", {"grant", "fail", "stop", "final:поздно"}, {"end"}},
        {"stop, then a failure", {"grant", "stop", "fail"}, {"end"}},
        {"stop before recording starts wins", {"stop", "grant"}, {"end"}, false},
        {"permission refused", {"deny", "stop"}, {"end"}, false},
    };
    for (const Case& c : cases) {
        // The cases share one engine and one dictation, so what the previous case left is cleared
        // before listening again.
        seen.clear();
        engine->locales.clear();
        engine->listener.reset();
        const Dictation::Stop stop = listen();
        for (const QString& step : c.steps)
            play(step, stop);
        EXPECT_EQ(seen, c.seen) << c.name;
        EXPECT_EQ(engine->locales, c.recorded ? QStringList{"ru-RU"} : QStringList{}) << c.name;
    }
}

TEST_F(DictationTest, StoppingWhileRecordingEndsTheAudioAndTheEndReleasesItOnceMore) {
    const Dictation::Stop stop = listen();
    play("grant", stop);
    play("stop", stop);
    EXPECT_EQ(engine->audioEnds, 1);
    EXPECT_TRUE(seen.isEmpty()) << "the recogniser still owes its final result";
    play("final:готово", stop);
    EXPECT_EQ(engine->audioEnds, 2);
    play("stop", stop);
    EXPECT_EQ(engine->audioEnds, 2) << "a stop after the end does nothing";
}

TEST_F(DictationTest, RecordingThatDoesNotStartEndsTheDictation) {
    engine->startsRecording = false;
    const Dictation::Stop stop = listen();
    play("grant", stop);
    EXPECT_EQ(seen, QStringList{"end"});
}

TEST_F(DictationTest, ResultsFromTheRecognisersThreadReachTheCallerOnTheMainThread) {
    bool allOnMain = true;
    int ends = 0;
    const Dictation::Stop stop = dictation.listen(
        [&](const QString&, bool) { allOnMain = allOnMain && QThread::currentThread() == qApp->thread(); },
        [&] {
            allOnMain = allOnMain && QThread::currentThread() == qApp->thread();
            ++ends;
        });
    play("grant", stop);
    std::unique_ptr<QThread> recogniser(QThread::create([this] {
        engine->listener->onResult(QStringLiteral("раз"), false);
        engine->listener->onResult(QStringLiteral("раз два"), true);
    }));
    recogniser->start();
    // Blocks the main thread without running its event loop, so a delivery that waited for the
    // main thread would hang here; queued ones arrive in runUntil below.
    recogniser->wait();
    ASSERT_TRUE(test::runUntil([&] { return ends > 0; }));
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace velmora::platform
