/*
 * Checks that a keyed list model turns each new list into the smallest row changes instead of a
 * reset. Each test hands over whole lists through setRows, then reads the rows back by role and
 * counts the model's signals with spies. Since the first list is itself reported as insertions,
 * tests that count insertions clear that spy before the list under test.
 */
#include "ui/components/KeyedListModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace velmora::ui::components {
namespace {

struct Titled {
    qint64 key = 0;
    QString title;
    // Compares the title as well as the key, so two rows with one key can still differ.
    bool operator==(const Titled&) const = default;
};
using Rows = KeyedRows<Titled, &Titled::key>;

Titled row(qint64 key, const QString& title) { return {key, title}; }

// What a delegate reads as its row.
QString titleAt(const KeyedListModel& model, int row) {
    return model.data(model.index(row), Qt::UserRole + 1).value<Titled>().title;
}

// The key role holds text, which is turned back into numbers here for comparison.
QList<qint64> keys(const KeyedListModel& model) {
    QList<qint64> list;
    for (int i = 0; i < model.rowCount(); ++i)
        list << model.data(model.index(i), Qt::UserRole).toLongLong();
    return list;
}

// The model is declared first because the tester and the spies watch it: they are built after it
// and destroyed before it. The tester aborts the run as soon as the model's signals and contents
// disagree, so every test also checks that.
class KeyedListModelTest : public ::testing::Test {
protected:
    Rows model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QSignalSpy resets{&model, &QAbstractItemModel::modelReset};
    QSignalSpy moves{&model, &QAbstractItemModel::rowsMoved};
    QSignalSpy inserts{&model, &QAbstractItemModel::rowsInserted};
    QSignalSpy removes{&model, &QAbstractItemModel::rowsRemoved};
    QSignalSpy changes{&model, &QAbstractItemModel::dataChanged};
};

TEST_F(KeyedListModelTest, ReorderedListMovesRowsInsteadOfResetting) {
    model.setRows({row(1, "a"), row(2, "b"), row(3, "c")});
    inserts.clear();
    // Taking the last row to the front is a single move; shifting the other two down would take
    // two.
    model.setRows({row(3, "c"), row(1, "a"), row(2, "b")});
    EXPECT_EQ(keys(model), (QList<qint64>{3, 1, 2}));
    EXPECT_EQ(moves.size(), 1);
    // Sizes are never negative, so a sum of zero means that none of the four signals came.
    EXPECT_EQ(inserts.size() + removes.size() + changes.size() + resets.size(), 0);
}

TEST_F(KeyedListModelTest, KeysReachQmlAsExactDecimalText) {
    // 2^53 + 1: a JavaScript number would read 2^53, and a tap would open the neighbouring id.
    model.setRows({row(9007199254740993, "far"), row(-4, "negative")});
    // The variant must hold text: one holding the same number would not compare equal.
    EXPECT_EQ(model.data(model.index(0), Qt::UserRole), QVariant(QStringLiteral("9007199254740993")));
    EXPECT_EQ(model.data(model.index(1), Qt::UserRole), QVariant(QStringLiteral("-4")));
}

TEST_F(KeyedListModelTest, ChangedRowIsUpdatedInPlace) {
    model.setRows({row(1, "a"), row(2, "b")});
    model.setRows({row(1, "a"), row(2, "b, откликнулись")});
    // One change for two rows: the row that stayed equal is not reported. It also guards the
    // indexing below.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].value<QModelIndex>().row(), 1);
    EXPECT_EQ(titleAt(model, 1), "b, откликнулись");
    EXPECT_EQ(model.roleNames().value(Qt::UserRole + 1), "row");
    EXPECT_EQ(resets.size(), 0);
}

TEST_F(KeyedListModelTest, NewAndVanishedRowsAreInsertedAndRemovedAroundTheKeptOnes) {
    QSignalSpy counts(&model, &KeyedListModel::countChanged);
    model.setRows({row(1, "a"), row(2, "b"), row(3, "c")});
    removes.clear();
    inserts.clear();
    // Key 2 goes, key 4 comes, and the kept 3 and 1 swap places, all in one call.
    model.setRows({row(4, "d"), row(3, "c"), row(1, "a")});
    EXPECT_EQ(keys(model), (QList<qint64>{4, 3, 1}));
    EXPECT_EQ(removes.size(), 1);
    EXPECT_EQ(inserts.size(), 1);
    EXPECT_EQ(counts.size(), 1) << "three rows before and after: the count changed once, on the first list";
    // An empty list also removes the rows one way or another without a reset, as the last check
    // shows.
    model.setRows({});
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(resets.size(), 0);
}

TEST_F(KeyedListModelTest, LaterDuplicateOfAKeyIsDropped) {
    model.setRows({row(7, "first"), row(8, "other"), row(7, "second")});
    EXPECT_EQ(keys(model), (QList<qint64>{7, 8}));
    EXPECT_EQ(titleAt(model, 0), "first");
    // Key 8 is kept from the list before, and its repeat "again" neither adds a row nor overwrites
    // the title.
    model.setRows({row(8, "other"), row(8, "again")});
    EXPECT_EQ(keys(model), (QList<qint64>{8}));
    EXPECT_EQ(titleAt(model, 0), "other");
}

}  // namespace
}  // namespace velmora::ui::components
