// The helper's screens over their models on the fake service, one picture per phase and scheme,
// with the presses that move a screen from one phase to the next.
#include <gtest/gtest.h>

#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include "support/EventLoop.h"
#include "support/RepoHarness.h"
#include "support/RunTask.h"
#include "ui/QmlSetup.h"
#include "ui/screens/helper/HelperRequestScreenModel.h"
#include "ui/screens/helper/InboxScreenModel.h"

// Photographs two helper screens by running each real model against canned HTTP answers and
// grabbing the window that shows it. A test routes JSON for the service, builds the model on the
// harness's repository, hands it to a small QML window, waits for the load, then saves a PNG named
// after phase and scheme. The fixture sets the scheme before any engine exists and fails the test
// on Qt messages gathered while it ran. Models live in the derived harnesses and QML objects in
// their base, so teardown order matters throughout.
Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace velmora::ui::screens {
namespace {

using model::RequestState;
using model::ResponseStatus;
using test::Answer;

// Shared between the message handler and the test fixture: filled while a test runs, emptied
// before the next one. Whatever was logged before the first SetUp is dropped there.
QStringList g_messages;

void recordMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // The web engine's module says this of its own value types when the map's view is first loaded.
    const bool webEngineNote = message.startsWith(u"QWebEngine") && message.contains(u"as a QML type");
    // Warnings and worse are kept, debug and info are not. The installed handler replaces Qt's own
    // and prints nothing, so a kept message is seen only in the failure text of TearDown.
    if (type != QtDebugMsg && type != QtInfoMsg && !webEngineNote)
        g_messages.append(message);
}

// %1 becomes the QML type name of the screen under test. The model arrives through the window's
// screenModel property, which lets one template serve every screen.
constexpr auto kWindow = R"(
import QtQuick
import QtQuick.Controls.Material
import Velmora

ApplicationWindow {
    id: window
    width: 412
    height: 915
    visible: true
    color: Theme.colors.background
    property QtObject screenModel
    VelmoraTheme {
        anchors.fill: parent
        %1 {
            anchors.fill: parent
            model: window.screenModel
        }
    }
}
)";

// A fully filled card, from which the cases below remove or change what they need. Its id 42 has
// to match the routes and the model id used in HelperScreen.
model::RequestDto request(RequestState state) {
    model::RequestDto r = test::RepoHarness::request(42, state);
    r.point = {55.7522, 37.6156};
    r.pointIsExact = true;
    r.description = QStringLiteral("Сел аккумулятор у ТЦ, машина не заводится, щёлкает стартер. Стою на парковке.");
    r.requesterName = QStringLiteral("Анна");
    r.vehicle = {.make = "Lada", .model = "Vesta", .color = "белый", .plate = "А123ВС77"};
    r.vehicle.octane = 95;
    r.rewardRub = 500;
    r.roadDistanceM = 3200;
    r.etaS = 480;
    r.unverified = state == RequestState::OPEN;
    r.aiCard.title = QStringLiteral("Сел аккумулятор");
    r.aiCard.urgency = model::Urgency::HIGH;
    r.aiCard.equipmentNeeded = {"cables", "booster", "tow_rope", "jack"};
    return r;
}

// The view of the helper who was picked: the flag, the CHOSEN response and the requester's contact
// go together.
model::RequestDto chosen(RequestState state) {
    model::RequestDto r = request(state);
    r.isChosenHelper = true;
    r.myResponse = model::ResponseDto{.status = ResponseStatus::CHOSEN};
    r.contact = model::ContactView{.phone = QStringLiteral("+79001234567"), .telegram = QStringLiteral("anna_driver")};
    return r;
}

struct Phase {
    const char* name;
    model::RequestDto request;
    // Typed into the model once the card has loaded; empty leaves the code alone.
    QString code;
};

std::vector<Phase> phases() {
    model::RequestDto pending = request(RequestState::OPEN);
    pending.myResponse = model::ResponseDto{.status = ResponseStatus::PENDING};
    // Built from request() and not chosen(): the request is CHOSEN but this helper's response is
    // REJECTED, so no contact is added.
    model::RequestDto rejected = request(RequestState::CHOSEN);
    rejected.myResponse = model::ResponseDto{.status = ResponseStatus::REJECTED};
    model::RequestDto talking = chosen(RequestState::CHOSEN);
    talking.chatAvailable = true;
    model::RequestDto waiting = chosen(RequestState::CONFIRMED);
    waiting.completedByMe = true;
    model::RequestDto cancelled = request(RequestState::CANCELLED);
    cancelled.outcome = model::Outcome::CANCELLED;
    cancelled.cancelReason = QStringLiteral("changed");
    return {
        {"helper-respond", request(RequestState::OPEN), {}},
        {"helper-pending", pending, {}},
        {"helper-not-chosen", rejected, {}},
        {"helper-chosen", talking, QStringLiteral("12")},
        {"helper-confirmed", chosen(RequestState::CONFIRMED), {}},
        {"helper-waiting", waiting, {}},
        {"helper-review", chosen(RequestState::DONE), {}},
        {"helper-cancelled", cancelled, {}},
    };
}

struct Shown : test::RepoHarness {
    QQuickWindow* show(const char* screen, QObject* model) {
        prepareEngine(engine_);
        QQmlComponent component(&engine_);
        component.setData(QString::fromLatin1(kWindow).arg(QString::fromLatin1(screen)).toUtf8(), QUrl());
        // The model is given as an initial property so that it is already set when the screen's
        // bindings are first evaluated; set afterwards, they would first run against a null model.
        root_.reset(
            component.createWithInitialProperties({{QStringLiteral("screenModel"), QVariant::fromValue(model)}}));
        EXPECT_TRUE(root_) << component.errorString().toStdString();
        auto* window = qobject_cast<QQuickWindow*>(root_.get());
        if (window) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        // Null when the QML failed to compile or its root is not a window, so callers assert on it
        // before going on.
        return window;
    }

    void save(QQuickWindow* window, const QString& name, const char* scheme) {
        // The spy is made before the update is requested, so the swap that follows cannot be
        // missed.
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        window->contentItem()->update();
        swapped.wait(1000);
        QTest::qWait(300);
        QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOT_DIR));
        EXPECT_TRUE(window->grabWindow().save(QStringLiteral(VELMORA_SCREENSHOT_DIR "/%1-%2.png").arg(name, scheme)));
    }

    QQuickItem* find(const QString& name) const { return root_->findChild<QQuickItem*>(name); }

    // Declared before root_, since members are destroyed in reverse order and the QML objects must
    // go before their engine.
    QQmlEngine engine_;
    std::unique_ptr<QObject> root_;
};

class HelperScreenShot : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        qputenv("VELMORA_COLOR_SCHEME", GetParam());
        g_messages.clear();
    }
    // Runs after the test body's locals are gone, so messages from tearing a screen down count as
    // well.
    void TearDown() override { EXPECT_TRUE(g_messages.isEmpty()) << g_messages.join(u'\n').toStdString(); }
};

struct HelperScreen : Shown {
    std::unique_ptr<HelperRequestScreenModel> model;

    // A derived class's members are destroyed before its base's, so without this reset the model
    // would be deleted while root_ still showed it.
    ~HelperScreen() { root_.reset(); }  // the screen goes before its model, as in the host

    // The routes are set before the model is made, so that its first request already finds its
    // answer.
    QQuickWindow* open(const model::RequestDto& r) {
        service.route("GET", "/api/requests/42/card", Answer::json(200, model::encode(r)));
        service.route(
            "GET", "/api/requests/42/messages",
            Answer::json(200,
                         R"([{"id":1,"mine":false,"kind":"text","text":"Я у белой Весты","at":"2026-12-15T08:00:00Z"},
                                           {"id":2,"mine":true,"kind":"quick","text":"Буду через 10 минут","at":"2026-12-15T08:01:00Z"}])"));
        model = std::make_unique<HelperRequestScreenModel>(repo, 42);
        QQuickWindow* window = show("HelperRequestScreen", model.get());
        // The web view's first start can hold the event loop past the fake service's short time
        // limit; the screen's own retry then loads the card, as a user would.
        for (int attempt = 0; attempt < 3 && !model->loaded(); ++attempt) {
            // Ends on either outcome, so that a failed load is retried at once and not waited out.
            test::runUntil([&] { return model->loaded() || model->loadFailed(); }, 20000);
            if (model->loadFailed())
                model->retry();
        }
        EXPECT_TRUE(model->loaded());
        return window;
    }
};

TEST_P(HelperScreenShot, EveryPhase) {
    for (const Phase& phase : phases()) {
        HelperScreen screen;
        QQuickWindow* window = screen.open(phase.request);
        ASSERT_TRUE(window) << phase.name;
        if (!phase.code.isEmpty())
            screen.model->editCode(phase.code);
        test::runFor(200);
        screen.save(window, QString::fromLatin1(phase.name), GetParam());
    }
}

// The model is built here without open(), which would retry the load and expect it to succeed.
TEST_P(HelperScreenShot, FailedFirstLoadOffersARetry) {
    HelperScreen screen;
    screen.service.route("GET", "/api/requests/42/card",
                         Answer::json(404, R"({"error":"not_found","message":"Заявка не найдена"})"));
    screen.model = std::make_unique<HelperRequestScreenModel>(screen.repo, 42);
    QQuickWindow* window = screen.show("HelperRequestScreen", screen.model.get());
    ASSERT_TRUE(window);
    ASSERT_TRUE(test::runUntil([&] { return screen.model->loadFailed(); }));
    screen.save(window, QStringLiteral("helper-load-failed"), GetParam());
}

struct InboxShown : Shown {
    std::unique_ptr<InboxScreenModel> model;

    // Needed for the same reason as in HelperScreen: the model here is also destroyed before the
    // base's root_.
    ~InboxShown() { root_.reset(); }

    QQuickWindow* open(const QList<model::InboxItem>& items) {
        QByteArray body = "[";
        // The body starts as "[", of size 1, so the first item gets no comma and each later one
        // does: two items give "[a,b]", none gives "[]".
        for (const auto& each : items)
            body += (body.size() > 1 ? "," : "") + model::encode(each);
        service.route("GET", "/api/inbox", Answer::json(200, body + "]"));
        model = std::make_unique<InboxScreenModel>(repo);
        QQuickWindow* window = show("InboxScreen", model.get());
        EXPECT_TRUE(test::runUntil([&] { return model->items()->count() == items.size(); }));
        return window;
    }
};

// The three rows differ in what is absent: the second has no reward and a pending response, the
// third no title, equipment or distance. Ids 43 and 44 keep them distinct from the first, which
// stays 42.
TEST_P(HelperScreenShot, Inbox) {
    model::InboxItem first{request(RequestState::OPEN), 1};
    model::InboxItem second{request(RequestState::OPEN), 1};
    second.request.id = 43;
    second.request.aiCard.title = QStringLiteral("Пробито колесо, нет запаски");
    second.request.aiCard.urgency = model::Urgency::MEDIUM;
    second.request.aiCard.equipmentNeeded = {"jack"};
    second.request.rewardRub.reset();
    second.request.myResponse = model::ResponseDto{.status = ResponseStatus::PENDING};
    model::InboxItem third{request(RequestState::CHOSEN), 2};
    third.request.id = 44;
    third.request.aiCard.title.reset();
    third.request.aiCard.equipmentNeeded = {};
    third.request.roadDistanceM.reset();
    {
        // The inner scope destroys the full inbox, window and engine included, before the empty
        // one is built.
        InboxShown inbox;
        QQuickWindow* window = inbox.open({first, second, third});
        ASSERT_TRUE(window);
        inbox.save(window, QStringLiteral("inbox"), GetParam());
    }
    InboxShown empty;
    QQuickWindow* window = empty.open({});
    ASSERT_TRUE(window);
    empty.save(window, QStringLiteral("inbox-empty"), GetParam());
}

// The parameter doubles as the test name's suffix, as in Schemes/HelperScreenShot.Inbox/dark, so
// it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Schemes, HelperScreenShot, ::testing::Values("light", "dark"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace velmora::ui::screens

int main(int argc, char** argv) {
    // Lives until main returns, so the directory outlasts the application that may use it.
    QTemporaryDir runtime;
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    // The platform is read when the application is constructed, so it is chosen before that; a
    // display takes precedence over a QT_QPA_PLATFORM already set.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Qt requires this call before the application object is created.
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    velmora::ui::applyStyle();
    qInstallMessageHandler(velmora::ui::screens::recordMessage);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
