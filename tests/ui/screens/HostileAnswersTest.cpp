// Every screen under a service whose every text is hostile: its reference base, and the message of
// every failure. Whatever a screen's model hands to QML (its texts, its values, its sections, every
// role of every list) is a text a screen can lay out within a frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "geo/Knowledge.h"
#include "model/Model.h"
#include "support/EventLoop.h"
#include "support/RunTask.h"
#include "support/ScreenHarness.h"
#include "ui/HostileTexts.h"
#include "ui/screens/account/ChecklistsScreenModel.h"
#include "ui/screens/account/LoginScreenModel.h"
#include "ui/screens/account/OnboardingScreenModel.h"
#include "ui/screens/account/ProfileScreenModel.h"
#include "ui/screens/account/ProsScreenModel.h"
#include "ui/screens/helper/HelperRequestScreenModel.h"
#include "ui/screens/helper/InboxScreenModel.h"
#include "ui/screens/map/MapPickerScreenModel.h"
#include "ui/screens/map/MapScreenModel.h"
#include "ui/screens/requester/ChatScreenModel.h"
#include "ui/screens/requester/CreateScreenModel.h"
#include "ui/screens/requester/MyRequestScreenModel.h"
#include "ui/screens/vehicles/VehiclesScreenModel.h"

namespace velmora::ui::screens {
namespace {

using test::Answer;

// A reference base whose every text is `text`, codes apart; its equipment's group too, which the
// strings table has no heading for.
geo::Knowledge knowledgeSaying(const QString& text) {
    geo::Knowledge base;
    base.hash = QStringLiteral("k");
    geo::FailureType failure;
    failure.code = QStringLiteral("dead_battery");
    failure.title = text;
    failure.signs = failure.phrases = failure.selfHelp = {text};
    failure.danger = text;
    failure.checklist = QStringLiteral("jump");
    base.failures = {failure};
    base.equipment = {{QStringLiteral("cables"), text, text, std::nullopt}};
    base.readiness = {{QStringLiteral("tow"), text, std::nullopt}};
    base.checklists = {{QStringLiteral("jump"), text, {text, text, text, text}, {}}};
    base.rewards = {{QStringLiteral("dead_battery"), model::Terrain::CITY, 500, text}};
    return base;
}

// A request whose every text a screen may show is `text`, cancelled for `text` as its reason, that
// names thousands of equipment codes the base does not know, one of them `text`.
model::RequestDto requestSaying(const QString& text, qint64 id, model::RequestState state) {
    model::RequestDto request = test::requestSaying(text, id, state);
    request.outcome = model::Outcome::CANCELLED;
    request.cancelReason = text;
    request.chatAvailable = true;
    QStringList codes{text};
    for (int i = 0; i < 20000; ++i)
        codes << QStringLiteral("code") + QString::number(i);
    request.aiCard.equipmentNeeded = request.aiCard.equipmentAlt = codes;
    return request;
}

QList<model::RequestMessageDto> conversationSaying(const QString& text) {
    QList<model::RequestMessageDto> messages;
    for (int i = 1; i <= 30; ++i)
        messages << model::RequestMessageDto{i, false, QStringLiteral("text"), text,
                                             QStringLiteral("2026-12-15T09:00:00Z")};
    return messages;
}

struct Screen {
    const char* name;
    std::function<std::unique_ptr<ScreenModel>()> make;
    // What the user does on the screen before it is read; most screens fail on entry by themselves.
    std::function<void(ScreenModel&)> act = [](ScreenModel&) {};
};

template <class Model>
std::function<std::unique_ptr<ScreenModel>()> made(std::function<void(Model&)> set = [](Model&) {}) {
    return [set] {
        auto screen = std::make_unique<Model>();
        set(*screen);
        return std::unique_ptr<ScreenModel>(std::move(screen));
    };
}

const QList<Screen>& screens() {
    static const QList<Screen> all = {
        {"login", made<LoginScreenModel>(), [](ScreenModel& s) { static_cast<LoginScreenModel&>(s).submitTest(); }},
        {"onboarding", made<OnboardingScreenModel>()},
        {"checklists", made<ChecklistsScreenModel>()},
        {"profile", made<ProfileScreenModel>()},
        {"pros", made<ProsScreenModel>()},
        {"inbox", made<InboxScreenModel>()},
        {"helper's view", made<HelperRequestScreenModel>([](auto& s) { s.setRequestId(7); })},
        {"map", made<MapScreenModel>()},
        {"map picker", made<MapPickerScreenModel>([](auto& s) { s.setPurpose(QStringLiteral("create")); })},
        {"assistant chat", made<ChatScreenModel>()},
        {"creation", made<CreateScreenModel>()},
        {"requester's view", made<MyRequestScreenModel>([](auto& s) { s.setRequestId(7); })},
        {"vehicles", made<VehiclesScreenModel>()},
    };
    return all;
}

class HostileAnswers : public testing::Test, protected test::ScreenHarness {};

// The screens' requests are under way and closed in turn: each state shows texts of its own.
TEST_F(HostileAnswers, EveryScreenShowsEveryServiceTextBounded) {
    for (const auto& hostile : test::hostileTexts()) {
        for (const model::RequestState state : {model::RequestState::CHOSEN, model::RequestState::CANCELLED}) {
            SCOPED_TRACE(hostile.name);
            SCOPED_TRACE(model::db(state).toStdString());
            const model::RequestDto request = requestSaying(hostile.text, 7, state);
            service.route("GET", "/api/knowledge", Answer::json(200, model::encode(knowledgeSaying(hostile.text))));
            service.route("GET", "/api/requests/7", Answer::json(200, model::encode(request)));
            service.route("GET", "/api/requests/active",
                          Answer::json(200, model::encode(requestSaying(hostile.text, 8, model::RequestState::DRAFT))));
            service.route("GET", "/api/requests/7/messages",
                          Answer::json(200, model::encode(conversationSaying(hostile.text))));
            service.route("GET", "/api/inbox", Answer::json(200, model::encode(QList{model::InboxItem{request, 1}})));
            service.route(
                "GET", "/api/me/history",
                Answer::json(200, model::encode(QList{model::HistoryItem{request, QStringLiteral("requester")}})));
            // Every other call fails with the hostile text for its message.
            model::ErrorPayload refusal{.error = QStringLiteral("refused"), .message = hostile.text};
            service.setFallback(Answer::json(500, model::encode(refusal)));
            model::Me me = user(1, true, true);
            me.displayName = hostile.text;
            me.proName = hostile.text;
            repo.setMe(me);
            test::runTask(repo.afterLogin());
            ASSERT_TRUE(repo.knowledge());

            for (const Screen& s : screens()) {
                SCOPED_TRACE(s.name);
                std::unique_ptr<ScreenModel> screen = s.make();
                screen->setRepo(&repo);
                s.act(*screen);
                test::runUntil([&] { return screen->running() == 0 && !screen->loading(); });
                EXPECT_EQ(test::unboundedTexts(QVariant::fromValue<QObject*>(screen.get())), QStringList());
            }
            repo.setMe(std::nullopt);
        }
    }
}

}  // namespace
}  // namespace velmora::ui::screens
