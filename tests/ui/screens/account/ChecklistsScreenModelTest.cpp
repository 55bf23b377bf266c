/*
 * Checks that checklist cards mirror the reference base, unfold into numbered steps, and keep
 * their identity when the base is loaded again. Each test signs in first, then builds a model over
 * the fixture's repo; a reload is a new route followed by another afterLogin, after which the same
 * model must show the new cards.
 */
#include "ui/screens/account/AccountFixture.h"
#include "ui/screens/account/ChecklistsScreenModel.h"

using namespace velmora;
using ui::screens::ChecklistCards;
using ui::screens::ChecklistsScreenModel;

namespace {

class ChecklistsTest : public test::AccountTest {
protected:
    std::unique_ptr<ChecklistsScreenModel> screen() {
        auto model = std::make_unique<ChecklistsScreenModel>();
        model->setRepo(&repo);
        return model;
    }
};

TEST_F(ChecklistsTest, WithoutTheReferenceBaseOnlyTheHeadingShows) {
    signIn(user(1, true, true), nullptr);
    EXPECT_EQ(screen()->cards()->count(), 0);
}

TEST_F(ChecklistsTest, CardsFollowTheBaseAndUnfoldTheirNumberedStepsOnATap) {
    signIn(user(1, true, true));
    auto model = screen();
    const ChecklistCards& cards = *model->cards();
    // Stops the test on a wrong count, since at() below needs both rows to exist.
    ASSERT_EQ(cards.count(), 2);
    EXPECT_EQ(cards.rows().at(0).title, u"Как прикурить");
    EXPECT_EQ(cards.rows().at(1).title, u"Пустая памятка");
    EXPECT_FALSE(cards.rows().at(0).open);
    EXPECT_TRUE(cards.rows().at(0).lines.isEmpty());

    model->toggle(QStringLiteral("jump"));
    model->toggle(QStringLiteral("empty"));
    EXPECT_EQ(cards.rows().at(0).lines,
              (QStringList{QStringLiteral("1. Заглушите мотор"), QStringLiteral("2. Подключите плюс")}));
    // The flag is checked apart from the lines, which are empty for this card both folded and
    // open.
    EXPECT_TRUE(cards.rows().at(1).open);
    EXPECT_TRUE(cards.rows().at(1).lines.isEmpty()) << "a list without steps opens to its title";

    model->toggle(QStringLiteral("jump"));
    EXPECT_FALSE(cards.rows().at(0).open);
    EXPECT_TRUE(cards.rows().at(0).lines.isEmpty());
}

TEST_F(ChecklistsTest, ACardKeepsItsKeyAndFlagWhileItStaysAndFoldsWhenItComesBack) {
    signIn(user(1, true, true));
    auto model = screen();
    // Taken at row 1; after the reload the same card stands at row 0, so an equal key shows that
    // it follows the card and not the position.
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
    // A count of 2 here can mean that the text cut out above no longer matches kKnowledge byte for
    // byte, as replace then changes nothing.
    ASSERT_EQ(model->cards()->count(), 1);
    EXPECT_EQ(model->cards()->rows().at(0).key, emptyKey);
    EXPECT_TRUE(model->isOpen(QStringLiteral("empty")));
    EXPECT_FALSE(model->isOpen(QStringLiteral("jump")));

    service.route("GET", "/api/knowledge", test::Answer::json(200, kKnowledge));
    test::runTask(repo.afterLogin());
    ASSERT_EQ(model->cards()->count(), 2);
    // Row 0 is "jump" again, which was open when it was dropped: its flag must not survive the
    // absence.
    EXPECT_FALSE(model->cards()->rows().at(0).open);
}

}  // namespace
