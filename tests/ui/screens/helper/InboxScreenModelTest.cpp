/*
 * Runs the inbox screen model against a repository whose service is a fake with scripted answers.
 * Handing the repository to the screen shows what is already held and starts one refresh; the
 * answer arrives only once the event loop runs. Later repository changes are merged by request id
 * into the same row list, which the tests follow through its model signals. Tests therefore script
 * the answer first, then trigger the refresh, then look at the rows.
 */
#include "ui/screens/helper/InboxScreenModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "qml/RecordingNavigation.h"
#include "support/EventLoop.h"
#include "support/QtPrinters.h"
#include "support/RunTask.h"
#include "support/ScreenHarness.h"

namespace velmora::ui::screens {
namespace {

using test::Answer;

model::InboxItem item(qint64 id, const QString& title) {
    model::InboxItem item;
    item.request = test::RepoHarness::request(id, model::RequestState::OPEN);
    item.request.aiCard.title = title;
    item.wave = 1;
    return item;
}

class InboxScreenModelTest : public ::testing::Test, protected test::ScreenHarness {
protected:
    // The body is longer than 1 once an item follows the bracket, so commas stand only between
    // items and an empty list gives [].
    void serveInbox(const QList<model::InboxItem>& items) {
        QByteArray body = "[";
        for (const auto& each : items)
            body += (body.size() > 1 ? "," : "") + model::encode(each);
        service.route("GET", "/api/inbox", Answer::json(200, body + "]"));
    }

    // The answer must be in place before the repository asks for it.
    void refresh(const QList<model::InboxItem>& items) {
        serveInbox(items);
        test::runTask(repo.refreshInbox());
    }

    static QStringList titles(const ui::screens::InboxRows& list) {
        QStringList out;
        for (const ui::screens::InboxRow& row : list.rows())
            out << row.title;
        return out;
    }
};

TEST_F(InboxScreenModelTest, ShowsTheRepositoryInboxAndRefreshesItOncePerEntry) {
    refresh({item(1, "Старое")});
    // This only changes the next answer. The repository goes on holding the single old item until
    // the screen starts its own refresh.
    serveInbox({item(2, "Новое"), item(1, "Старое")});
    InboxScreenModel screen;
    screen.setRepo(&repo);
    EXPECT_EQ(titles(*screen.items()), QStringList{"Старое"}) << "what the repository held, before the refresh";
    // The new list has two rows against one before, so the count tells when the refresh has
    // landed.
    ASSERT_TRUE(test::runUntil([&] { return screen.items()->count() == 2; }));
    EXPECT_EQ(titles(*screen.items()), (QStringList{"Новое", "Старое"}));
    EXPECT_EQ(replies.started("/api/inbox"), 2) << "one by the test, one by the entry";
    test::RecordingNavigation nav;
    screen.setNav(&nav);
    screen.open(2);
    EXPECT_EQ(nav.asked(), QStringList{"helper 2"});
}

TEST_F(InboxScreenModelTest, RefreshedListMovesAndChangesCardsInsteadOfRebuildingThem) {
    refresh({item(1, "a"), item(2, "b"), item(3, "c")});
    InboxScreenModel screen;
    screen.setRepo(&repo);
    InboxRows& list = *screen.items();
    // The spies are attached after setRepo has filled the list, so the first fill is not counted.
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    QSignalSpy moves(&list, &QAbstractItemModel::rowsMoved);
    QSignalSpy inserts(&list, &QAbstractItemModel::rowsInserted);
    QSignalSpy changes(&list, &QAbstractItemModel::dataChanged);
    model::InboxItem respondedTo = item(1, "a");
    respondedTo.request.myResponse = model::ResponseDto{.status = model::ResponseStatus::PENDING};
    // The order goes from 1, 2, 3 to 3, 1, 2, which a single move of the last row to the front can
    // do. More moves are accepted, but no reset or insert. Only item 1 differs in content, hence
    // exactly one dataChanged.
    refresh({item(3, "c"), respondedTo, item(2, "b")});
    EXPECT_EQ(titles(list), (QStringList{"c", "a", "b"}));
    EXPECT_EQ(resets.size() + inserts.size(), 0);
    EXPECT_GE(moves.size(), 1);
    ASSERT_EQ(changes.size(), 1);
    // Qt::UserRole gives the id as a string and the role after it the whole row. Item 1 sits at
    // index 1 after the move.
    EXPECT_EQ(list.data(list.index(1), Qt::UserRole).toString(), "1");
    EXPECT_TRUE(list.data(list.index(1), Qt::UserRole + 1).value<InboxRow>().responded) << "what the card reads";
}

TEST_F(InboxScreenModelTest, DuplicateIdsKeepTheFirstCardAndTheEmptyInboxSaysSo) {
    InboxScreenModel screen;
    screen.setRepo(&repo);
    QSignalSpy emptied(&screen, &InboxScreenModel::emptyChanged);
    EXPECT_TRUE(screen.empty());
    // Id 5 comes twice with different titles; the later one is dropped and does not overwrite the
    // first.
    refresh({item(5, "первая"), item(6, "другая"), item(5, "повтор")});
    EXPECT_EQ(titles(*screen.items()), (QStringList{"первая", "другая"}));
    EXPECT_FALSE(screen.empty());
    test::runTask(repo.logout());
    EXPECT_TRUE(screen.empty());
    // One signal when the list filled and one when logout cleared it.
    EXPECT_EQ(emptied.size(), 2);
}

}  // namespace
}  // namespace velmora::ui::screens
