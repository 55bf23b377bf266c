#include "ui/screens/account/AccountFixture.h"
#include "ui/screens/account/ChecklistsScreenModel.h"

using namespace velmora;
using ui::components::KeyedListModel;
using ui::screens::ChecklistsScreenModel;

namespace {

class ChecklistsTest : public test::AccountTest {
protected:
    std::unique_ptr<ChecklistsScreenModel> screen() {
        auto model = std::make_unique<ChecklistsScreenModel>();
        model->setRepo(&repo);
        return model;
    }

    static QVariant value(const KeyedListModel& cards, int row, const char* role) {
        return cards.rows().at(row).values.at(
            QList<QByteArray>{"code", "title", "open", "lines"}.indexOf(QByteArray(role)));
    }
};

TEST_F(ChecklistsTest, WithoutTheReferenceBaseOnlyTheHeadingShows) {
    signIn(user(1, true, true), nullptr);
    EXPECT_EQ(screen()->cards()->count(), 0);
}

TEST_F(ChecklistsTest, CardsFollowTheBaseAndUnfoldTheirNumberedStepsOnATap) {
    signIn(user(1, true, true));
    auto model = screen();
    const KeyedListModel& cards = *model->cards();
    ASSERT_EQ(cards.count(), 2);
    EXPECT_EQ(value(cards, 0, "title").toString(), u"Как прикурить");
    EXPECT_EQ(value(cards, 1, "title").toString(), u"Пустая памятка");
    EXPECT_FALSE(value(cards, 0, "open").toBool());
    EXPECT_TRUE(value(cards, 0, "lines").toStringList().isEmpty());

    model->toggle(QStringLiteral("jump"));
    model->toggle(QStringLiteral("empty"));
    EXPECT_EQ(value(cards, 0, "lines").toStringList(),
              (QStringList{QStringLiteral("1. Заглушите мотор"), QStringLiteral("2. Подключите плюс")}));
    EXPECT_TRUE(value(cards, 1, "open").toBool());
    EXPECT_TRUE(value(cards, 1, "lines").toStringList().isEmpty()) << "a list without steps opens to its title";

    model->toggle(QStringLiteral("jump"));
    EXPECT_FALSE(value(cards, 0, "open").toBool());
    EXPECT_TRUE(value(cards, 0, "lines").toStringList().isEmpty());
}

TEST_F(ChecklistsTest, ACardKeepsItsKeyAndFlagWhileItStaysAndFoldsWhenItComesBack) {
    signIn(user(1, true, true));
    auto model = screen();
    const qint64 emptyKey = model->cards()->rows().at(1).key;
    model->toggle(QStringLiteral("jump"));
    model->toggle(QStringLiteral("empty"));

    // The service drops one list and puts the other first.
    service.route(
        "GET", "/api/knowledge",
        test::Answer::json(
            200,
            QByteArray(kKnowledge)
                .replace(R"({"code":"jump","title":"Как прикурить","steps":["Заглушите мотор","Подключите плюс"]},)",
                         "")));
    test::runTask(repo.afterLogin());
    ASSERT_EQ(model->cards()->count(), 1);
    EXPECT_EQ(model->cards()->rows().at(0).key, emptyKey);
    EXPECT_TRUE(model->isOpen(QStringLiteral("empty")));
    EXPECT_FALSE(model->isOpen(QStringLiteral("jump")));

    service.route("GET", "/api/knowledge", test::Answer::json(200, kKnowledge));
    test::runTask(repo.afterLogin());
    ASSERT_EQ(model->cards()->count(), 2);
    EXPECT_FALSE(value(*model->cards(), 0, "open").toBool());
}

}  // namespace
