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

class HostileAnswers : public testing::Test, protected test::ScreenHarness {
protected:
    // Signs `me` in, opens every screen in turn and reads all its model hands to QML: `faults` says
    // what of it a screen could not lay out in time.
    void expectEveryScreenDrawable(const model::Me& me, QStringList (*faults)(const QVariant&)) {
        repo.setMe(me);
        test::runTask(repo.afterLogin());
        ASSERT_TRUE(repo.knowledge());
        for (const Screen& s : screens()) {
            SCOPED_TRACE(s.name);
            std::unique_ptr<ScreenModel> screen = s.make();
            screen->setRepo(&repo);
            s.act(*screen);
            test::runUntil([&] { return screen->running() == 0 && !screen->loading(); });
            EXPECT_EQ(faults(QVariant::fromValue<QObject*>(screen.get())), QStringList());
        }
        repo.setMe(std::nullopt);
    }
};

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
            expectEveryScreenDrawable(me, test::unboundedTexts);
        }
    }
}

// Lists of 30 entries, each of whose texts is `text`: a reference base's lists, a request's
// responses, pros and suggested actions, its conversation and the assistant's dialogue about it, the
// inbox, the history, the assistant chat, the pros nearby and the user's vehicles.
constexpr int kRows = 30;

geo::Knowledge listsOfKnowledgeSaying(const QString& text) {
    geo::Knowledge base = knowledgeSaying(text);
    const geo::FailureType failure = base.failures.first();
    base.failures.clear();
    base.equipment.clear();
    base.readiness.clear();
    base.checklists.clear();
    for (int i = 0; i < kRows; ++i) {
        const QString n = QString::number(i);
        geo::FailureType f = failure;
        f.code += n;
        f.signs = f.selfHelp = QStringList(kRows, text);
        base.failures << f;
        base.equipment << geo::EquipmentItem{QStringLiteral("item") + n, text, QStringLiteral("group") + n,
                                             std::nullopt};
        base.readiness << geo::ReadinessItem{QStringLiteral("ready") + n, text, std::nullopt};
        // The failures' checklist is the first.
        const QString checklist = *failure.checklist + (i == 0 ? QString() : n);
        base.checklists << geo::Checklist{checklist, text, QStringList(kRows, text), {}};
    }
    return base;
}

model::RequestDto requestListing(const QString& text, qint64 id, model::RequestState state) {
    model::RequestDto request = test::requestSaying(text, id, state);
    const model::ResponseDto response = request.responses.first();
    const model::ProDto pro = request.pros.first();
    request.responses.clear();
    request.pros.clear();
    for (int i = 1; i <= kRows; ++i) {
        model::ResponseDto r = response;
        r.id = i;
        request.responses << r;
        model::ProDto p = pro;
        p.id = i;
        p.services = QStringList(kRows, text);
        request.pros << p;
    }
    request.aiCard.actionsNow = request.aiCard.questions = QStringList(kRows, text);
    return request;
}

QList<model::ChatMessage> chatSaying(const QString& text) {
    QList<model::ChatMessage> messages;
    for (int i = 1; i <= kRows; ++i)
        messages << model::ChatMessage{i, i % 2 ? QStringLiteral("assistant") : QStringLiteral("user"), text,
                                       QStringLiteral("2026-12-15T09:00:00Z"),
                                       QList<model::ChatAction>(kRows, {QStringLiteral("create"), text, {}})};
    return messages;
}

// The colour emoji in every row of every list: a list draws no more of them, all its rows
// together, than a screen's worth, however many rows it has.
TEST_F(HostileAnswers, EveryListOfAScreenSharesAScreensWorthOfColourEmoji) {
    const QString text = test::serviceEmoji(200);
    for (const model::RequestState state : {model::RequestState::OPEN, model::RequestState::CHOSEN}) {
        SCOPED_TRACE(model::db(state).toStdString());
        const model::RequestDto request = requestListing(text, 7, state);
        QList<model::InboxItem> inbox;
        QList<model::HistoryItem> history;
        QList<model::AiMessage> dialog;
        for (int i = 1; i <= kRows; ++i) {
            inbox << model::InboxItem{test::requestSaying(text, i, state), 1};
            history << model::HistoryItem{test::requestSaying(text, i, state), QStringLiteral("requester")};
            dialog << model::AiMessage{QStringLiteral("assistant"), text, QStringLiteral("2026-12-15T09:00:00Z")};
        }
        service.route("GET", "/api/knowledge", Answer::json(200, model::encode(listsOfKnowledgeSaying(text))));
        service.route("GET", "/api/requests/7", Answer::json(200, model::encode(request)));
        service.route("GET", "/api/requests/active",
                      Answer::json(200, model::encode(requestListing(text, 8, model::RequestState::DRAFT))));
        service.route("GET", "/api/requests/7/messages", Answer::json(200, model::encode(conversationSaying(text))));
        service.route("GET", "/api/requests/7/ai", Answer::json(200, model::encode(dialog)));
        service.route("GET", "/api/inbox", Answer::json(200, model::encode(inbox)));
        service.route("GET", "/api/me/history", Answer::json(200, model::encode(history)));
        service.route("GET", "/api/chat", Answer::json(200, model::encode(chatSaying(text))));
        // A pro's card keeps the number it dials whole, and draws it only bounded, on its call button.
        QList<model::ProDto> nearby = request.pros;
        for (model::ProDto& pro : nearby)
            pro.phone = QStringLiteral("+74950000101");
        service.route("GET", "/api/pros", Answer::json(200, model::encode(nearby)));
        model::Me me = user(1, true, true);
        me.vehicles = QList<model::VehicleDto>(kRows, request.vehicle);
        for (int i = 0; i < kRows; ++i)
            me.vehicles[i].id = i + 1;
        expectEveryScreenDrawable(me, test::overfullLists);
    }
}

}  // namespace
}  // namespace velmora::ui::screens
