/*
 * Drives the model of the creation screen through its two phases: first describing the trouble and
 * choosing a point, then working on the draft the service makes from it. Attaching the repository
 * starts the screen's first effects, so whatever they depend on (the chat flag, saved state,
 * scripted replies, queued positions) has to be set before that. The draft is shared through the
 * repository's active request, so many tests compare what the screen shows with what the
 * repository holds. Leaving a screen is played by destroying its model, and coming back by making
 * another on the same repository.
 */
#include <QSignalSpy>

#include "qml/RecordingNavigation.h"
#include "strings/Strings.h"
#include "support/ActiveRequest.h"
#include "support/QtPrinters.h"
#include "support/SideBySide.h"
#include "ui/StoredTexts.h"
#include "ui/screens/requester/CreateScreenModel.h"
#include "ui/screens/requester/RequesterFixture.h"

using namespace velmora;
using test::Answer;
using ui::screens::CreateScreenModel;

namespace {

// The device's position and the driver's pick differ in both coordinates, so a shown point tells
// where it came from.
constexpr model::LatLon kHere{55.75, 37.61};
constexpr model::LatLon kPicked{55.8, 37.7};

class CreateScreenModelTest : public test::RequesterTest {
protected:
    // One vehicle and one queued position are the defaults. Locating takes a position out of the
    // queue, so the queue's size tells a test whether the device was asked.
    void SetUp() override {
        signInDriver({vehicle(11, "Lada", "Vesta", "белый")});
        platform.positions = {kHere};
    }

    // Returns without waiting, for tests that must act while the first effects are still running.
    // setFromChat comes before setRepo because attaching the repository decides whether the chat
    // is loaded.
    std::unique_ptr<CreateScreenModel> enter(bool fromChat = false) {
        auto screen = std::make_unique<CreateScreenModel>();
        screen->setFromChat(fromChat);
        screen->setRepo(&repo);
        return screen;
    }

    // The screen once its first effects (chat, locating) have answered.
    std::unique_ptr<CreateScreenModel> enterSettled(bool fromChat = false) {
        auto screen = enter(fromChat);
        // Both conditions are needed: the point shows that locating has ended, and busy that no
        // task is left running.
        EXPECT_TRUE(test::runUntil([&] { return screen->hasPoint() && !screen->busy(); }));
        return screen;
    }

    // Entered with the repository already holding a draft: the draft phase at once.
    std::unique_ptr<CreateScreenModel> enterWithDraft(qint64 id = 5) {
        // The draft is put into the repository first, so the screen finds it on entry and has no
        // need to locate.
        test::serviceSaysActive(repo, draft(id, kHere));
        return enter();
    }

    // True at once when nothing is running, so it belongs after the step that starts a task.
    bool settled(CreateScreenModel& screen) {
        return test::runUntil([&] { return !screen.busy(); });
    }

    // Types the description and runs the analysis to its end, whether it succeeds or not. A failed
    // assertion here leaves only this helper, and the calling test goes on.
    void analyse(CreateScreenModel& screen, QString description) {
        screen.setText(std::move(description));
        screen.analyze();
        ASSERT_TRUE(settled(screen));
    }
};

TEST_F(CreateScreenModelTest, FromChatTakesTheDriversLinesReplacingTypedText) {
    serve("GET", "/api/chat",
          QList<model::ChatMessage>{line(1, "user", "Не заводится"), line(2, "assistant", "Фары горят?"),
                                    line(3, "user", "Еле горят")});
    // Not the settled variant: the text has to be typed before the chat's reply arrives, to show
    // that the reply replaces it.
    auto screen = enter(true);
    screen->setText("набрано");
    ASSERT_TRUE(test::runUntil([&] { return screen->text() == "Не заводится\nЕле горят"; }));
    EXPECT_TRUE(screen->error().isEmpty());

    // A chat in which the driver has said nothing gives an empty description, and even that
    // replaces the typed text.
    serve("GET", "/api/chat", QList<model::ChatMessage>{line(1, "assistant", "Здравствуйте")});
    auto empty = enter(true);
    empty->setText("набрано");
    ASSERT_TRUE(test::runUntil([&] { return empty->text().isEmpty(); }));
}

TEST_F(CreateScreenModelTest, ChatIsAskedOnlyFromChatAndItsFailureIsSilent) {
    auto plain = enterSettled(false);
    EXPECT_TRUE(sent("GET", "/api/chat").isEmpty());

    refuse("GET", "/api/chat", 500, "сбой");
    auto screen = enter(true);
    screen->setText("набрано");
    // A silent failure changes nothing on the screen, so the test waits for the network reply
    // itself before checking that the text and the error line are untouched.
    ASSERT_TRUE(test::runUntil([&] { return replies.finished("/api/chat") == 1; }));
    EXPECT_EQ(screen->text(), "набрано");
    EXPECT_TRUE(screen->error().isEmpty());
}

TEST_F(CreateScreenModelTest, LocatesOnceOrFallsBackToTheDefaultCentre) {
    auto screen = enterSettled();
    EXPECT_EQ(screen->pointLat(), kHere.lat);
    // pointKey goes up each time the map has to centre on a new point. The first point gives 1, a
    // later pick or a restored point the next number.
    EXPECT_EQ(screen->pointKey(), 1);

    // The first screen used up the queued position. The entry without a value stands for a device
    // that gives no fix, and the default centre takes its place.
    platform.positions = {std::nullopt};
    auto nowhere = enterSettled();
    EXPECT_EQ(nowhere->pointLat(), 55.7522);
    EXPECT_EQ(nowhere->pointLon(), 37.6156);
}

TEST_F(CreateScreenModelTest, WaitsForTheReferenceBaseBeforeLocating) {
    // This harness has no reference base loaded, unlike the fixture's, where screens locate right
    // after entry.
    test::RepoHarness fresh;
    fresh.platform.positions = {kHere};
    fresh.repo.setMe(user(1, true, true));
    CreateScreenModel screen;
    screen.setRepo(&fresh.repo);
    // Gives queued work its chance to run, so that the position still in the queue means the
    // screen held back and was not merely slow.
    test::runQueued();
    EXPECT_EQ(fresh.platform.positions.size(), 1) << "not located";
    EXPECT_FALSE(screen.ready());
    EXPECT_FALSE(screen.hasPoint());
    EXPECT_FALSE(screen.canAnalyze());
    test::RecordingNavigation nav;
    screen.setNav(&nav);
    // The picker can be opened before there is a point; the navigation call then carries no
    // coordinates.
    screen.changePoint();
    EXPECT_EQ(nav.asked(), QStringList{"pick request"});
}

// The draft's point is used in place of a fix, so the queued position must still be there at the
// end.
TEST_F(CreateScreenModelTest, ADraftOnEntryGivesTheDraftPhaseAtItsPoint) {
    auto screen = enterWithDraft();
    ASSERT_TRUE(test::runUntil([&] { return screen->hasDraft(); }));
    test::runQueued();
    EXPECT_EQ(screen->pointLat(), kHere.lat);
    EXPECT_EQ(screen->pointKey(), 1) << "the map, perhaps open before the draft was known, centres on its point";
    EXPECT_EQ(platform.positions.size(), 1) << "no locating with a draft";
}

TEST_F(CreateScreenModelTest, APointPickedForAnotherPurposeIsLeftAlone) {
    auto screen = enterSettled();
    // Picks are marked with their purpose. One marked "home" has to stay in the repository for
    // whoever asked for it, and this screen's point does not move.
    repo.setPicked("home", kPicked);
    test::runQueued();
    ASSERT_TRUE(repo.picked().has_value());
    EXPECT_EQ(screen->pointLat(), kHere.lat);
}

TEST_F(CreateScreenModelTest, APickedPointIsTakenOnceAndMovesTheDraft) {
    model::RequestDto moved = draft(5, kPicked);
    serve("PUT", "/api/requests/5/point", moved);
    auto screen = enterWithDraft();
    // The pick is consumed within this call: the repository's value is gone and the point has
    // moved before the service answers. The draft's point had key 1, so the pick has key 2.
    repo.setPicked("request", kPicked);
    EXPECT_FALSE(repo.picked().has_value());
    EXPECT_EQ(screen->pointLat(), kPicked.lat);
    EXPECT_EQ(screen->pointKey(), 2);
    ASSERT_TRUE(settled(*screen));

    const auto puts = sent("PUT", "/api/requests/5/point");
    ASSERT_EQ(puts.size(), 1);
    EXPECT_EQ(model::decode<model::LatLon>(puts[0].body), kPicked);
    // The service's reply becomes the draft on the screen and the active request in the repository
    // alike.
    EXPECT_EQ(screen->draft()->point, kPicked);
    EXPECT_EQ(repo.active(), moved);
}

TEST_F(CreateScreenModelTest, APointPickedBeforeEntryIsTakenWhenTheScreenStarts) {
    // The pick is already waiting when the screen starts, so it must be noticed on entry and not
    // only by its change signal. There is no draft yet, hence nothing to move at the service.
    repo.setPicked("request", kPicked);
    auto screen = enterSettled();
    EXPECT_FALSE(repo.picked().has_value());
    EXPECT_EQ(screen->pointLat(), kPicked.lat);
    EXPECT_TRUE(sent("PUT", "/api/requests/5/point").isEmpty());
}

TEST_F(CreateScreenModelTest, ALateFixDoesNotReplaceAPickedPoint) {
    // The delay keeps the fix on its way while the driver picks a point.
    platform.positionDelayMs = 30;
    auto screen = enter();
    repo.setPicked("request", kPicked);
    // Waits until the queued fix has been taken, then lets its handling run. The key is still 1
    // because the pick was the first point shown and the late fix set none.
    ASSERT_TRUE(test::runUntil([&] { return platform.positions.isEmpty(); }));
    test::runQueued();
    EXPECT_EQ(screen->pointLat(), kPicked.lat);
    EXPECT_EQ(screen->pointKey(), 1);
}

TEST_F(CreateScreenModelTest, AFailedMoveShowsTheDraftsPointAgain) {
    refuse("PUT", "/api/requests/5/point", 409, "Точку уже не изменить");
    auto screen = enterWithDraft();
    // Copied before the pick, so that the refused move can be shown to leave the active request
    // exactly as it was.
    const model::RequestDto before = *repo.active();
    repo.setPicked("request", kPicked);
    ASSERT_TRUE(settled(*screen));
    EXPECT_EQ(screen->error(), "Точку уже не изменить");
    EXPECT_EQ(screen->pointLat(), kHere.lat);
    EXPECT_EQ(screen->pointLon(), kHere.lon);
    // The draft's point had key 1, the pick 2, and putting the old point back makes 3. Without the
    // last step the map would stay on the refused point.
    EXPECT_EQ(screen->pointKey(), 3) << "the map recentres on the restored point";
    EXPECT_EQ(repo.active(), before);
}

// The draft changes beside the screen too (the service classifies it again, another device answers
// its question): the active request's refresh brings it, and the card shows what the service holds.
TEST_F(CreateScreenModelTest, ADraftChangedElsewhereIsTheOneShown) {
    // The draft can reach the screen in two ways, and a later change must get through after
    // either. Each case brings its own way of entering.
    const struct {
        const char* how;
        std::function<std::unique_ptr<CreateScreenModel>()> enter;
    } cases[] = {
        {"found on entry", [this] { return enterWithDraft(); }},
        {"made by the analysis",
         [this] {
             serve("POST", "/api/requests/draft", draft(5, kHere));
             auto screen = enterSettled();
             analyse(*screen, "Не заводится");
             return screen;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Removes the draft the previous case left in the repository, so the second case really
        // begins with a description to analyse.
        test::serviceSaysActive(repo, std::nullopt);
        auto screen = c.enter();
        ASSERT_TRUE(screen->hasDraft());
        model::RequestDto classified = draft(5, kHere);
        classified.aiCard.questions = {"Фары горят?"};
        serve("GET", "/api/requests/active", classified);
        // Connected after entry, so any signal it hears comes from the refresh. The card is read
        // through this signal, and a new value without it would not be redrawn.
        QSignalSpy changed(screen.get(), &CreateScreenModel::changed);
        test::runTask(repo.refreshActive());
        EXPECT_EQ(screen->card().questionLines, QStringList{"• Фары горят?"});
        EXPECT_FALSE(changed.isEmpty());
    }
}

TEST_F(CreateScreenModelTest, AnalysisSendsTheDescriptionAndSwitchesToTheDraft) {
    model::RequestDto created = draft(5, kHere);
    created.aiCard.failureCode = "battery";
    serve("POST", "/api/requests/draft", created);
    // The hint is built from the number 1500; the suggestion's own text does not appear in it.
    serve("GET", "/api/rewards/suggest", model::RewardSuggestion{1500, "не читается"});
    auto screen = enterSettled();
    analyse(*screen, "  Сел аккумулятор \n");

    const auto posts = sent("POST", "/api/requests/draft");
    ASSERT_EQ(posts.size(), 1);
    model::DraftCreate body = model::decode<model::DraftCreate>(posts[0].body);
    // The description goes out trimmed at both ends, including the line break. The coordinates are
    // those of the located point, and the vehicle is the current one, id 11.
    EXPECT_EQ(body.description, "Сел аккумулятор");
    EXPECT_EQ(body.lat, kHere.lat);
    EXPECT_EQ(body.lon, kHere.lon);
    EXPECT_EQ(body.vehicleId, 11);
    EXPECT_FALSE(body.voiceInput);
    EXPECT_FALSE(body.fromChat);
    EXPECT_TRUE(screen->hasDraft());
    EXPECT_EQ(repo.active(), created);

    // The suggestion is asked after the draft is made, since the failure code in its query comes
    // from the service's reply to the draft.
    const auto asks = sent("GET", "/api/rewards/suggest");
    ASSERT_EQ(asks.size(), 1);
    EXPECT_EQ(asks[0].query(), "failureCode=battery&lat=55.75&lon=37.61");
    EXPECT_EQ(
        screen->hint(),
        "В этом районе за такую помощь обычно предлагают около 1500 ₽");
}

// A suggestion is a mere extra: zero, a missing value, a negative one and a failed call all leave
// the hint empty, and none of them may put a message on the error line or hold up the draft.
TEST_F(CreateScreenModelTest, RewardHintOnlyForATypicalRewardOfOneOrMore) {
    serve("POST", "/api/requests/draft", draft(5, kHere));
    const struct {
        int status;
        std::optional<qint32> typical;
    } cases[] = {{200, 0}, {200, std::nullopt}, {500, std::nullopt}, {200, -3}};
    for (const auto& c : cases) {
        if (c.status == 200)
            serve("GET", "/api/rewards/suggest", model::RewardSuggestion{c.typical, "совет"});
        else
            refuse("GET", "/api/rewards/suggest", c.status, "сбой");
        // Each round must begin in the description phase, so the draft made by the previous one is
        // taken away first.
        test::serviceSaysActive(repo, std::nullopt);
        auto screen = enterSettled();
        analyse(*screen, "Не заводится");
        EXPECT_TRUE(screen->hasDraft());
        EXPECT_TRUE(screen->hint().isEmpty()) << c.status;
        EXPECT_TRUE(screen->error().isEmpty()) << c.status;
    }
}

TEST_F(CreateScreenModelTest, WithoutACurrentVehicleTheIdIsLeftOut) {
    // The second argument is the place of the current vehicle in the list, and -1 means that none
    // is current.
    signInDriver({vehicle(11, "Lada", "Vesta", "белый")}, -1);
    serve("POST", "/api/requests/draft", draft(5, kHere));
    auto screen = enterSettled(true);
    EXPECT_TRUE(screen->vehicleMissing());
    analyse(*screen, "Не заводится");
    // The raw body is searched because the field's name itself has to be absent, not present with
    // an empty value.
    const QByteArray body = sent("POST", "/api/requests/draft").value(0).body;
    EXPECT_FALSE(body.contains("vehicleId")) << body.toStdString();
    EXPECT_TRUE(model::decode<model::DraftCreate>(body).fromChat);
}

TEST_F(CreateScreenModelTest, AFailedAnalysisKeepsTheDescriptionAndTheNextTryClearsTheError) {
    refuse("POST", "/api/requests/draft", 422, "Опишите подробнее");
    auto screen = enterSettled();
    analyse(*screen, "Не заводится");
    EXPECT_EQ(screen->error(), "Опишите подробнее");
    EXPECT_FALSE(screen->hasDraft());
    EXPECT_EQ(screen->text(), "Не заводится");

    // The delay keeps the second attempt running, which shows that the old error goes when the
    // attempt starts and that no third one can begin meanwhile.
    service.route("POST", "/api/requests/draft", Answer::json(200, model::encode(draft(5, kHere))).delayed(100));
    screen->analyze();
    EXPECT_TRUE(screen->error().isEmpty());
    EXPECT_TRUE(screen->busy());
    EXPECT_FALSE(screen->canAnalyze());
}

TEST_F(CreateScreenModelTest, VehicleChoiceOnlyForTwoOrMoreWithTheCurrentSelected) {
    // With a single vehicle there is nothing to choose, so the list stays empty rather than
    // holding one entry.
    EXPECT_TRUE(enterSettled()->vehicleChoices().isEmpty());

    // The current vehicle is the one at place 1, the Kia with id 12, so it is the one marked as
    // selected.
    signInDriver({vehicle(11, "Lada", "Vesta", "белый"), vehicle(12, "Kia", "Rio", "синий"),
                  vehicle(13, "УАЗ", "Патриот", "хаки")},
                 1);
    serve("POST", "/api/requests/draft", draft(5, kHere));
    auto screen = enterSettled();
    const QList<ui::screens::VehicleChoice> choices = screen->vehicleChoices();
    ASSERT_EQ(choices.size(), 3);
    EXPECT_EQ(choices[1].label, "Kia Rio");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(choices[i].selected, i == 1) << i;

    // The choice made here has to win over the current vehicle: 13 is sent, not 12.
    screen->selectVehicle(13);
    analyse(*screen, "Не заводится");
    EXPECT_EQ(model::decode<model::DraftCreate>(sent("POST", "/api/requests/draft").value(0).body).vehicleId, 13);
}

TEST_F(CreateScreenModelTest, DictationReplacesTheTextAndIsNeverMarkedAsVoice) {
    serve("POST", "/api/requests/draft", draft(5, kHere));
    auto screen = enterSettled();
    EXPECT_FALSE(screen->speechAvailable());
    // The platform's answer changes after the screen was entered, so the model must ask it again
    // instead of keeping the first answer.
    platform.speech = true;
    EXPECT_TRUE(screen->speechAvailable());

    // Each result pairs the text heard so far with whether it is final. A later result replaces
    // the earlier one and the typed text; appending would give "сел сел аккумулятор". The final
    // one ends the dictation.
    platform.speechResults = {{"сел", false}, {"сел аккумулятор", true}};
    screen->setText("набрано вручную");
    screen->toggleDictation();
    EXPECT_EQ(screen->text(), "сел аккумулятор");
    EXPECT_FALSE(screen->listening()) << "the device ended the dictation";

    analyse(*screen, screen->text());
    // Dictated text is sent like typed text, with voiceInput false.
    EXPECT_FALSE(model::decode<model::DraftCreate>(sent("POST", "/api/requests/draft").value(0).body).voiceInput);
}

TEST_F(CreateScreenModelTest, ASecondTapStopsTheDictation) {
    platform.speech = true;
    // Keeps the dictation open until the screen stops it, so the second tap has something to stop.
    platform.speechEnds = false;
    auto screen = enterSettled();
    screen->toggleDictation();
    EXPECT_TRUE(screen->listening());
    screen->toggleDictation();
    EXPECT_FALSE(screen->listening());
    EXPECT_EQ(platform.speechStops, 1);
}

TEST_F(CreateScreenModelTest, ARunningDictationStopsWhenTheScreenLeaves) {
    platform.speech = true;
    platform.speechEnds = false;
    auto screen = enterSettled();
    screen->toggleDictation();
    // The model's destruction has to stop the dictation, since nobody is left to tap the button
    // again.
    screen.reset();
    EXPECT_EQ(platform.speechStops, 1);
}

TEST_F(CreateScreenModelTest, CardTextsFollowTheDraft) {
    model::RequestDto d = draft(5, kHere);
    // Empties the card the fixture's draft comes with, so the title and the urgency show what they
    // fall back to: a general title and an empty string.
    d.aiCard = {};
    d.aiCard.aiLevel = 3;
    d.aiCard.moderation = model::Moderation::OFFTOPIC;
    d.aiCard.confidence = model::Confidence::LOW;
    d.aiCard.equipmentNeeded = {"cables", "jack"};
    d.aiCard.equipmentAlt = {"booster"};
    d.aiCard.questions = {"Фары горят?", "Есть провода?"};
    test::serviceSaysActive(repo, d);
    auto screen = enter();
    EXPECT_EQ(screen->card().title, "Новая заявка");
    EXPECT_EQ(screen->card().quotedDescription, "«Не заводится»");
    EXPECT_TRUE(screen->card().offtopic);
    EXPECT_TRUE(screen->card().aiUnavailable);
    EXPECT_TRUE(screen->card().lowConfidence);
    EXPECT_EQ(screen->card().urgency, "");
    // "cables" and "booster" are in the reference base and show their titles; "jack" is not and
    // shows its code. The first question also serves as the hint inside the answer field.
    EXPECT_EQ(screen->card().equipmentNeededLine, "Понадобится: Провода для прикуривания, jack");
    EXPECT_EQ(screen->card().equipmentAltLine, "Можно заменить: Бустер");
    EXPECT_EQ(screen->card().questionLines, QStringList({"• Фары горят?", "• Есть провода?"}));
    EXPECT_EQ(screen->card().answerPlaceholder, "Фары горят?");
}

TEST_F(CreateScreenModelTest, CardFlagsAtTheirEdges) {
    // Each flag depends on one field, so a row raises at most one of them. Level 2 is still
    // available and level 3 is not; SUSPICIOUS is not off topic; a medium or missing confidence is
    // not low.
    const struct {
        qint32 aiLevel;
        model::Moderation moderation;
        std::optional<model::Confidence> confidence;
        bool unavailable, offtopic, low;
    } cases[] = {
        {2, model::Moderation::SUSPICIOUS, model::Confidence::MEDIUM, false, false, false},
        {3, model::Moderation::OK, model::Confidence::HIGH, true, false, false},
        {1, model::Moderation::OFFTOPIC, std::nullopt, false, true, false},
        {0, model::Moderation::OK, model::Confidence::LOW, false, false, true},
    };
    for (const auto& c : cases) {
        model::RequestDto d = draft(5, kHere);
        d.aiCard.aiLevel = c.aiLevel;
        d.aiCard.moderation = c.moderation;
        d.aiCard.confidence = c.confidence;
        test::serviceSaysActive(repo, d);
        auto screen = enter();
        EXPECT_EQ(screen->card().aiUnavailable, c.unavailable) << c.aiLevel;
        EXPECT_EQ(screen->card().offtopic, c.offtopic) << c.aiLevel;
        EXPECT_EQ(screen->card().lowConfidence, c.low) << c.aiLevel;
    }
}

TEST_F(CreateScreenModelTest, AHandPickedFailureIsSentWithAnEmptyEquipmentList) {
    model::RequestDto corrected = draft(5, kHere);
    corrected.aiCard.failureCode = "other";
    serve("PUT", "/api/requests/5/manual", corrected);
    auto screen = enterWithDraft();
    screen->pickFailure("other");
    ASSERT_TRUE(settled(*screen));
    // The equipment list is sent empty and not left out. The screen then takes over the corrected
    // draft from the reply.
    EXPECT_EQ(sent("PUT", "/api/requests/5/manual").value(0).body, R"({"failureCode":"other","equipmentNeeded":[]})");
    EXPECT_EQ(screen->card().failureCode, "other");
    EXPECT_EQ(repo.active(), corrected);
}

// The field shows the type picked from the press on, while the service has it; once it answers,
// the draft's type: the one picked, or the one it kept when it refused the pick.
TEST_F(CreateScreenModelTest, APickedFailureShowsWhileItsCallWaitsAndTheDraftsTypeOnceAnswered) {
    const struct {
        const char* name;
        bool refused;
        const char* shownAfter;
    } cases[] = {{"taken", false, "other"}, {"refused", true, "battery"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model::RequestDto before = draft(5, kHere);
        before.aiCard.failureCode = "battery";
        model::RequestDto corrected = before;
        corrected.aiCard.failureCode = "other";
        if (c.refused)
            refuse("PUT", "/api/requests/5/manual", 409, "Черновик изменён");
        else
            serve("PUT", "/api/requests/5/manual", corrected);
        // The repository gets the original draft again for each case, because the first case
        // leaves the corrected one there.
        test::serviceSaysActive(repo, before);
        auto screen = enter();
        // Writes are held back only after entry. With the PUT stopped at the service, the card can
        // be read while the call is neither taken nor refused.
        service.holdWrites();
        screen->pickFailure("other");
        ASSERT_TRUE(test::runUntil([&] { return service.heldWrites() == 1; }));
        EXPECT_EQ(screen->card().failureCode, "other");
        service.releaseWrites();
        ASSERT_TRUE(settled(*screen));
        EXPECT_EQ(screen->card().failureCode, QString::fromLatin1(c.shownAfter));
    }
}

TEST_F(CreateScreenModelTest, AnAnswerIsTrimmedSentOnceAndEmptiesTheField) {
    model::AnswerResult result;
    result.request = draft(5, kHere);
    result.request.aiCard.questions = {"Есть провода?"};
    // The delay keeps the first answer on its way when the second tap comes, so the second is
    // dropped because the call is running and not because the field is already empty.
    service.route("POST", "/api/requests/5/answer", Answer::json(200, model::encode(result)).delayed(50));
    auto screen = enterWithDraft();
    screen->setAnswer("   ");
    EXPECT_FALSE(screen->canAnswer());
    screen->setAnswer("  фары тусклые ");
    EXPECT_TRUE(screen->canAnswer());
    screen->sendAnswer();
    screen->sendAnswer();  // a double tap
    ASSERT_TRUE(settled(*screen));

    const auto posts = sent("POST", "/api/requests/5/answer");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].body, R"({"text":"фары тусклые"})");
    EXPECT_EQ(screen->answer(), "");
    // The reply carries the draft with a new question, and the field's placeholder follows it.
    EXPECT_EQ(screen->card().answerPlaceholder, "Есть провода?");
    EXPECT_EQ(repo.active(), result.request);
}

// Unlike a chat line, an answer stays in its field until the service has accepted it, so a failure
// has nothing to put back.
TEST_F(CreateScreenModelTest, AFailedAnswerKeepsTheField) {
    refuse("POST", "/api/requests/5/answer", 500, "Ассистент занят");
    auto screen = enterWithDraft();
    screen->setAnswer("фары тусклые");
    screen->sendAnswer();
    ASSERT_TRUE(settled(*screen));
    EXPECT_EQ(screen->answer(), "фары тусклые");
    EXPECT_EQ(screen->error(), "Ассистент занят");
}

TEST_F(CreateScreenModelTest, RewardFieldKeepsDigitsAndAlwaysAnswersTheEdit) {
    auto screen = enterWithDraft();
    QSignalSpy heard(screen.get(), &CreateScreenModel::rewardChanged);
    screen->setReward("15x0");
    EXPECT_EQ(screen->reward(), "150");
    screen->setReward("150y");  // nothing kept changes, yet the field must hear "150" back
    EXPECT_EQ(screen->reward(), "150");
    // Two edits give two signals, although reward() is "150" after both.
    EXPECT_EQ(heard.count(), 2);
}

TEST_F(CreateScreenModelTest, PublishingSendsTheRewardAndLandsOnTheRequest) {
    // An empty field and a typed zero are different offers: the first leaves rewardRub out of the
    // body, the second sends it as 0.
    const struct {
        QString field;
        QByteArray body;
    } cases[] = {{"", "{}"}, {"0", R"({"rewardRub":0})"}, {"2500", R"({"rewardRub":2500})"}};
    for (const auto& c : cases) {
        model::RequestDto published = draft(9, kHere);
        published.state = model::RequestState::OPEN;
        serve("POST", "/api/requests/9/publish", published);
        // The recorded calls pile up over the cases, so each round counts from where the last one
        // ended. Exactly one more call is allowed despite the double tap.
        const qsizetype before = sent("POST", "/api/requests/9/publish").size();
        auto screen = enterWithDraft(9);
        test::RecordingNavigation nav;
        screen->setNav(&nav);
        screen->setReward(c.field);
        screen->publish();
        screen->publish();  // a double tap
        ASSERT_TRUE(settled(*screen));

        const auto posts = sent("POST", "/api/requests/9/publish");
        ASSERT_EQ(posts.size(), before + 1) << c.field.toStdString();
        EXPECT_EQ(posts.last().body, c.body);
        // A single navigation is expected, to the request by its id, and the repository then holds
        // the published request as the active one.
        EXPECT_EQ(nav.asked(), QStringList{"request 9 AboveMap"});
        EXPECT_EQ(repo.active(), published);
    }
}

TEST_F(CreateScreenModelTest, ARewardBeyondThirtyTwoBitsIsRefusedNotPublishedFree) {
    auto screen = enterWithDraft(9);
    test::RecordingNavigation nav;
    screen->setNav(&nav);
    // One more than the largest qint32. Such a sum has no value, just like an empty field, so
    // without a check of its own it would be published as a request with no reward.
    screen->setReward("2147483648");
    screen->publish();
    // Checked right after publish(): the refusal happens before any call starts.
    EXPECT_EQ(replies.started("/api/requests/9/publish"), 0);
    // The limit is grouped by no-break spaces, as the reward's sums are.
    EXPECT_EQ(
        screen->error(),
        QStringLiteral("Слишком большая сумма: не больше 2\u00A0147\u00A0483\u00A0647 ₽"));
    EXPECT_TRUE(nav.asked().isEmpty());
    EXPECT_TRUE(screen->hasDraft());
}

TEST_F(CreateScreenModelTest, AFailedPublicationStaysOnTheDraft) {
    refuse("POST", "/api/requests/9/publish", 409, "Заявка уже опубликована");
    auto screen = enterWithDraft(9);
    test::RecordingNavigation nav;
    screen->setNav(&nav);
    screen->setReward("300");
    screen->publish();
    ASSERT_TRUE(settled(*screen));
    // A refusal leaves everything in place for another try: the typed reward, the draft's state
    // and the screen itself.
    EXPECT_EQ(screen->error(), "Заявка уже опубликована");
    EXPECT_TRUE(nav.asked().isEmpty());
    EXPECT_EQ(screen->reward(), "300");
    EXPECT_EQ(repo.active()->state, model::RequestState::DRAFT);
}

TEST_F(CreateScreenModelTest, CancellingClearsTheActiveDraftAndGoesBack) {
    model::RequestDto cancelled = draft(5, kHere);
    cancelled.state = model::RequestState::CANCELLED;
    serve("POST", "/api/requests/5/cancel", cancelled);
    // Cancelling stays possible while an upload runs.
    platform.photos = {QByteArray("jpeg")};
    // The upload is left without an answer, so the model stays busy and cancelling has to go ahead
    // regardless. For the same reason the test waits for the navigation and not for busy to fall.
    service.route("POST", "/api/requests/5/photos", Answer::silence());
    auto screen = enterWithDraft();
    test::RecordingNavigation nav;
    screen->setNav(&nav);
    screen->addPhoto();
    ASSERT_TRUE(screen->busy());
    screen->cancelDraft();
    ASSERT_TRUE(test::runUntil([&] { return nav.asked() == QStringList{"back"}; }));
    EXPECT_EQ(sent("POST", "/api/requests/5/cancel").value(0).body, R"({"reason":"changed"})");
    // The cancelled request must not remain active, or the next entry would open it as a draft
    // again.
    EXPECT_FALSE(repo.active().has_value());
}

TEST_F(CreateScreenModelTest, APhotoFileThatCannotBeReadIsSaidOnTheErrorLineAndNothingUploads) {
    // The picker did return something here, unlike a pick that was called off, so the driver is
    // told. No upload starts, and the model does not stay busy.
    platform.photos = {platform::PickedPhoto::unreadableFile()};
    auto screen = enterWithDraft();
    screen->addPhoto();
    ASSERT_TRUE(test::runUntil([&] { return !screen->error().isEmpty(); }));
    EXPECT_EQ(screen->error(), Strings::get(QStringLiteral("common.photoUnreadable")));
    EXPECT_FALSE(screen->busy());
    EXPECT_TRUE(sent("POST", "/api/requests/5/photos").isEmpty());
}

// Tries the actions in pairs, the second while the first is still running, and expects none of the
// pairs to be reported as dropped.
TEST_F(CreateScreenModelTest, ThePhotoTheFailureTypeTheMoveAndCancelGoOutWhileAnotherTaskRuns) {
    using Action = test::ScreenAction<CreateScreenModel>;
    // A stock of photos, because each round that adds one takes another from the queue.
    platform.photos = QList<platform::PickedPhoto>(64, QByteArray("jpeg"));
    const QList<Action> actions = {
        {"failure type", "PUT", "/api/requests/5/manual", [](auto& s) { s.pickFailure("other"); }},
        {"answer", "POST", "/api/requests/5/answer",
         [](auto& s) {
             s.setAnswer("да");
             s.sendAnswer();
         },
         false, false},
        {"photo", "POST", "/api/requests/5/photos", [](auto& s) { s.addPhoto(); }},
        {"publish", "POST", "/api/requests/5/publish", [](auto& s) { s.publish(); }, true, false},
        {"move", "PUT", "/api/requests/5/point", [this](auto&) { repo.setPicked("request", kPicked); }},
        {"cancel", "POST", "/api/requests/5/cancel", [](auto& s) { s.cancelDraft(); }},
    };
    // No call gets an answer, so the task started first is still running when the second action is
    // tried.
    for (const Action& action : actions)
        service.route(action.method, action.path, Answer::silence());
    const std::function<std::unique_ptr<CreateScreenModel>()> enter = [this] { return enterWithDraft(); };
    EXPECT_EQ(test::pairsDropped(service, enter, actions), QStringList());
}

TEST_F(CreateScreenModelTest, AFailureStaysUntilTheNextTaskStarts) {
    refuse("PUT", "/api/requests/5/manual", 409, "Черновик изменён");
    // The upload stays silent, so the error can be cleared only by the start of the new task and
    // not by its success.
    service.route("POST", "/api/requests/5/photos", Answer::silence());
    platform.photos = {QByteArray("jpeg")};
    auto screen = enterWithDraft();
    screen->pickFailure("other");
    ASSERT_TRUE(test::runUntil([&] { return !screen->error().isEmpty(); }));
    screen->addPhoto();
    EXPECT_EQ(screen->error(), "");
}

TEST_F(CreateScreenModelTest, TheTypedDescriptionIsThereAgainAfterLeavingUntilItIsAnalysed) {
    auto screen = enterSettled();
    screen->setText("Не заводится, щёлкает стартер");
    // The text must be kept apart from the model, since the second screen shares nothing with the
    // first but the repository and its surroundings.
    screen.reset();
    screen = enterSettled();
    EXPECT_EQ(screen->text(), "Не заводится, щёлкает стартер");

    serve("POST", "/api/requests/draft", draft(5, kHere));
    analyse(*screen, screen->text());
    ASSERT_TRUE(screen->hasDraft());
    // Without this the next screen would open in the draft phase. With it, the empty description
    // shows that a successful analysis discards the kept text.
    test::serviceSaysActive(repo, std::nullopt);
    screen.reset();
    EXPECT_EQ(enterSettled()->text(), "");
}

// The chat's lines belong to the creation from the chat: a later plain creation never finds them,
// and the driver's edit of them is there again after the trip to the point picker.
TEST_F(CreateScreenModelTest, TheChatsLinesBelongToTheirCreationAloneAndItsEditsSurviveThePicker) {
    auto plain = enterSettled();
    // Leaves a plain description behind first, so that a mix-up between the two kinds of creation
    // would show in either direction.
    plain->setText("набрано раньше");
    plain.reset();
    serve("GET", "/api/chat", QList<model::ChatMessage>{line(1, "user", "Не заводится")});
    auto fromChat = enter(true);
    ASSERT_TRUE(test::runUntil([&] { return fromChat->text() == "Не заводится"; }));
    fromChat->setText("Не заводится, пахнет бензином");
    // Taken while the screen still exists. It carries the edited text over to the screen made
    // after the picker.
    const QVariantMap saved = fromChat->saveState();  // covered by the picker
    fromChat.reset();

    auto back = std::make_unique<CreateScreenModel>();
    back->setFromChat(true);
    // The saved state has to be in place before setRepo. Otherwise the new screen would load the
    // chat again, and its lines would replace the driver's edit.
    back->setProperty("savedState", saved);
    back->setRepo(&repo);
    EXPECT_EQ(back->text(), "Не заводится, пахнет бензином");
    // Waiting for the calls as well as for the point makes the next count reliable: a second chat
    // call, had one been started, would have shown up by now.
    ASSERT_TRUE(test::runUntil([&] { return back->hasPoint() && !back->busy() && replies.noneOnTheirWay(); }))
        << "every call of the restored screen's entry answered";
    // The one call counted here is the first screen's own load.
    EXPECT_EQ(replies.started("/api/chat"), 1) << "the chat is not asked again";
    EXPECT_EQ(back->text(), "Не заводится, пахнет бензином");
    back.reset();

    EXPECT_EQ(enterSettled()->text(), "набрано раньше") << "the plain creation finds only its own text";
}

// The chat's lines are the service's text: the field shows them whole unless no field could lay
// them out, and the analysis sends them as the service holds them unless the driver changed them.
TEST_F(CreateScreenModelTest, TheChatsLinesGoOutWholeUnlessTheDriverChangesThem) {
    serve("POST", "/api/requests/draft", draft(5, kHere));
    for (const test::StoredText& stored : test::storedTexts()) {
        for (const bool edited : {false, true}) {
            SCOPED_TRACE(std::string(stored.name) + (edited ? ", edited" : ", left alone"));
            test::serviceSaysActive(repo, std::nullopt);
            serve("GET", "/api/chat", QList<model::ChatMessage>{line(1, "user", stored.text)});
            auto screen = enterSettled(true);
            ASSERT_TRUE(test::runUntil([&] { return !screen->text().isEmpty(); }));
            // The shown text may differ from the stored one when that could not be laid out, so
            // the two are kept apart from here on.
            const QString shown = screen->text();
            EXPECT_TRUE(test::showsAsItShould(stored, shown));
            if (edited)
                screen->setText(shown + "!");
            // This sets the shown text once more, as a field may do by itself. Setting the same
            // text must not count as an edit, or a text shown in part would also be sent in part.
            analyse(*screen, screen->text());
            // The recorded calls pile up over the rounds, so the last one belongs to this round.
            // An edit is sent as shown plus "!", and without one the stored text goes out
            // unchanged.
            EXPECT_EQ(model::decode<model::DraftCreate>(sent("POST", "/api/requests/draft").back().body).description,
                      edited ? shown + "!" : stored.text);
        }
    }
}

// What was typed for the draft waits for it while the driver is elsewhere (the picker, the map).
TEST_F(CreateScreenModelTest, TheDraftsAnswerAndRewardAreThereAgainAfterLeaving) {
    // The kept answer and reward belong to the draft's id: they return for draft 5, while draft 6
    // starts with both fields empty.
    auto screen = enterWithDraft(5);
    screen->setAnswer("Да, щёлкает");
    screen->setReward("500");
    screen.reset();
    screen = enterWithDraft(5);
    EXPECT_EQ(screen->answer(), "Да, щёлкает");
    EXPECT_EQ(screen->reward(), "500");
    screen.reset();
    screen = enterWithDraft(6);
    EXPECT_EQ(screen->answer(), "") << "another draft's";
    EXPECT_EQ(screen->reward(), "");
}

TEST_F(CreateScreenModelTest, UploadsAreCountedAndANonPickSendsNothing) {
    model::PhotoDto photo;
    photo.id = 1;
    photo.url = "http://x/1.jpg";
    serve("POST", "/api/requests/5/photos", photo);
    auto screen = enterWithDraft();
    // The queue of photos is empty, which stands for a picker closed without a choice. It is
    // neither an error nor a task, and a count of zero shows as an empty string.
    screen->addPhoto();  // nothing picked
    EXPECT_FALSE(screen->busy());
    EXPECT_EQ(screen->photoCount(), "");

    platform.photos = {QByteArray("one"), QByteArray("two")};
    // Each call takes one photo from the queue. The first upload is waited for before the second
    // begins, and the count grows with each that succeeds.
    screen->addPhoto();
    ASSERT_TRUE(settled(*screen));
    screen->addPhoto();
    ASSERT_TRUE(settled(*screen));
    const auto posts = sent("POST", "/api/requests/5/photos");
    ASSERT_EQ(posts.size(), 2);
    // The upload says in its query what the photo is for, and its form part is named "photo.jpg".
    EXPECT_EQ(posts[0].query(), "kind=request");
    EXPECT_TRUE(posts[0].body.contains("filename=\"photo.jpg\""));
    EXPECT_EQ(screen->photoCount(), "2 фото");
}

TEST_F(CreateScreenModelTest, PointButtonOpensThePickerAtThePoint) {
    auto screen = enterSettled();
    test::RecordingNavigation nav;
    screen->setNav(&nav);
    // With a point known, the picker is opened at it; without one, the same request carries no
    // coordinates.
    screen->changePoint();
    screen->openVehicles();
    EXPECT_EQ(nav.asked(), (QStringList{"pick request 55.75 37.61", "open Vehicles"}));
}

}  // namespace
