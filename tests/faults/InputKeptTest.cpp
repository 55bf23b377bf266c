// What the user typed survives every fault of the call that sends it: the text stays in its field,
// the failure's text is shown, and the next try goes out.
#include "faults/ServiceFaults.h"

#include "support/QtPrinters.h"
#include "ui/screens/requester/ChatScreenModel.h"
#include "ui/screens/requester/CreateScreenModel.h"
#include "ui/screens/requester/RequesterFixture.h"

namespace velmora::test {
namespace {

using ui::screens::ChatScreenModel;
using ui::screens::CreateScreenModel;

const QString kTyped = QStringLiteral("Не заводится, стартер щёлкает");

class InputKept : public RequesterTest, public testing::WithParamInterface<Fault> {
protected:
    void SetUp() override {
        signInDriver({vehicle(11, "Lada", "Vesta", "белый")});
        platform.positions = {model::LatLon{55.75, 37.61}};
    }

    template <class Screen>
    bool settled(Screen& screen) {
        return runUntil([&] { return !screen.busy(); });
    }
};

TEST_P(InputKept, TheDescriptionOfANewRequest) {
    CreateScreenModel screen;
    screen.setRepo(&repo);
    ASSERT_TRUE(runUntil([&] { return screen.hasPoint() && !screen.busy(); }));
    service.route("POST", "/api/requests/draft", *GetParam().answer);
    screen.setText(kTyped);
    screen.analyze();
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(screen.text(), kTyped);
    EXPECT_EQ(screen.error(), GetParam().message);
    EXPECT_FALSE(screen.hasDraft());
    EXPECT_EQ(repo.active(), std::nullopt);

    serve("POST", "/api/requests/draft", draft(5, {55.75, 37.61}));
    screen.analyze();
    ASSERT_TRUE(settled(screen));
    EXPECT_TRUE(screen.hasDraft());
    EXPECT_TRUE(screen.error().isEmpty());
}

TEST_P(InputKept, ALineToTheAssistant) {
    const QList<model::ChatMessage> conversation{line(1, "assistant", "Что случилось?")};
    serve("GET", "/api/chat", conversation);
    ChatScreenModel screen;
    screen.setRepo(&repo);
    ASSERT_TRUE(settled(screen));
    service.route("POST", "/api/chat", *GetParam().answer);
    screen.setText(kTyped);
    screen.send();
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(screen.text(), kTyped);
    EXPECT_EQ(screen.error(), GetParam().message);
    EXPECT_EQ(screen.messages(), conversation);

    const QList<model::ChatMessage> answered = conversation + QList{line(2, "user", kTyped)};
    serve("POST", "/api/chat", answered);
    screen.send();
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(screen.messages(), answered);
    EXPECT_TRUE(screen.text().isEmpty());
}

// These writes carry no token, so a status Qt lost has no session to be asked again about, and stays
// lost (the helper's view shows it asked again).
QList<Fault> keptFaults() {
    QList<Fault> faults = answeredFaults();
    faults.removeIf([](const Fault& f) { return f.withheld; });
    return faults;
}

INSTANTIATE_TEST_SUITE_P(Matrix, InputKept, testing::ValuesIn(keptFaults()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
