/*
 * Checks how a simulated user finds, presses and types into items by name. Every test gets its own
 * engine and window, built from the QML text below, whose button handlers append the button's text
 * to `log`. Pressing and typing return an empty string when done and otherwise the reason for
 * refusing, so the tests compare that answer with `log` or with the field's text, which tell what
 * really reached the window.
 */
#include "support/WindowUser.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

#include "qml/Harness.h"
#include "support/QtPrinters.h"
#include "support/QuickWindow.h"

// The user the window tests and the road's clients press and type as, at a window of plain items
// that records every press in `log`.

namespace {

// The names are chosen for the searches: "title" occurs twice, so only the path tells the two
// apart, and the hidden "row-1" stands before the rows a user sees. The repeater's index runs from
// 0 to 29, which makes "row2" to "row31", far more than the 200 pixels of the list can show.
constexpr auto kRecordingWindow = R"(
import QtQuick
import QtQuick.Controls

Window {
    width: 320
    height: 480
    visible: true
    property var log: []
    function note(what) { log = log.concat([what]) }

    Column {
        width: parent.width
        // Hidden until a test shows it: the column then lays it out above "early" on the next frame.
        Button { objectName: "late"; text: "late"; visible: false; onClicked: note(text) }
        Button { objectName: "early"; text: "early"; onClicked: note(text) }
        Button { objectName: "off"; text: "off"; enabled: false; onClicked: note(text) }
        Item {
            objectName: "card"
            width: 100; height: 20
            Text { objectName: "title"; text: "in the card" }
        }
        Item {
            objectName: "footer"
            width: 100; height: 20
            Text { objectName: "title"; text: "in the footer" }
        }
        Item {
            objectName: "folded"
            visible: false
            width: 100; height: 20
            Button { objectName: "inside"; text: "inside"; onClicked: note(text) }
        }
    }
    Flickable {
        objectName: "list"
        y: 280
        width: parent.width
        height: 200
        clip: true
        contentHeight: rows.height
        Column {
            id: rows
            width: parent.width
            Button { objectName: "row-1"; text: "first row"; visible: false }
            Repeater {
                model: 30
                Button { objectName: "row" + (index + 2); text: "row " + (index + 2); onClicked: note(text) }
            }
            TextField { objectName: "field"; width: 200 }
        }
    }
}
)";

class WindowUserTest : public ::testing::Test {
protected:
    void SetUp() override {
        QQmlComponent component(&engine);
        component.setData(kRecordingWindow,
                          QUrl::fromLocalFile(velmora::test::fixtureDir() + QStringLiteral("/WindowUser.qml")));
        root.reset(qobject_cast<QQuickWindow*>(component.create()));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use `root`
        // without checking it.
        ASSERT_TRUE(root) << component.errorString().toStdString();
        ASSERT_TRUE(velmora::test::showWindow(root.get()));
    }

    QStringList log() const { return root->property("log").toStringList(); }
    // The "-" keeps an item that was not found apart from one whose text is empty.
    QString textOf(QQuickItem* item) const { return item ? item->property("text").toString() : QStringLiteral("-"); }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> root;
};

TEST_F(WindowUserTest, FindsAnItemInsideAnotherAndTheFirstShownOfARow) {
    const velmora::test::WindowUser user(root.get());
    const struct {
        const char* name;
        const char* text;  // "-" when no item answers to the name
    } cases[] = {
        {"card/title", "in the card"},
        {"footer/title", "in the footer"},
        {"row*", "row 2"},  // "row-1" is hidden
        {"list/row1*", "row 10"},
        {"card/row*", "-"},
        {"nowhere/title", "-"},
    };
    // As the rows start at "row2", the first name to fit "row1*" is "row10"; "row-1" does not
    // begin with "row1". "card/row*" finds nothing because the rows are in the list, not in the
    // card.
    for (const auto& c : cases)
        EXPECT_EQ(textOf(user.find(QString::fromLatin1(c.name))), QString::fromLatin1(c.text)) << c.name;
}

TEST_F(WindowUserTest, PressesNothingAUserCouldNotPress) {
    bool forward = true;
    const velmora::test::WindowUser user(root.get(), [&] { return forward; });
    const struct {
        const char* name;
        bool forward;
        const char* why;
    } cases[] = {
        {"nowhere", true, "\"nowhere\" is missing"},
        {"late", true, "\"late\" is hidden"},
        {"folded/inside", true, "\"folded/inside\" is hidden"},
        {"off", true, "\"off\" is disabled"},
        {"early", false, "the window did not come forward"},
    };
    for (const auto& c : cases) {
        forward = c.forward;
        const QString name = QString::fromLatin1(c.name);
        // `obstacle` looks at the item alone: for "early" it reports nothing even though the
        // window stays back, while `press` and `type` both refuse.
        EXPECT_EQ(user.obstacle(name), c.forward ? QString::fromLatin1(c.why) : QString()) << c.name;
        EXPECT_EQ(user.press(name), QString::fromLatin1(c.why)) << c.name;
        EXPECT_EQ(user.type(name, QStringLiteral("x")), QString::fromLatin1(c.why)) << c.name;
    }
    // "early" is the telling case, being shown and enabled: a press sent despite the refusal would
    // leave its text here.
    EXPECT_EQ(log(), QStringList{});
}

TEST_F(WindowUserTest, PressesAnItemWhereItIsDrawnOnceItHasJustAppeared) {
    const velmora::test::WindowUser user(root.get());
    // No frame has passed yet, so "late" still lies at the top of the column, under its later
    // sibling "early". A press aimed before the next layout would reach "early", and the log would
    // show it.
    user.find(QStringLiteral("late"))->setVisible(true);
    EXPECT_EQ(user.press(QStringLiteral("late")), QString());
    EXPECT_EQ(log(), QStringList{QStringLiteral("late")});
}

TEST_F(WindowUserTest, ScrollsToAnItemBelowTheFoldBeforePressingAndTyping) {
    const velmora::test::WindowUser user(root.get());
    EXPECT_EQ(user.press(QStringLiteral("row25")), QString());
    EXPECT_EQ(log(), QStringList{QStringLiteral("row 25")});
    // Proves that the list was scrolled, not merely that the handler ran. The field comes after
    // the last row, so typing into it has to scroll further still.
    EXPECT_GT(user.find(QStringLiteral("list"))->property("contentY").toReal(), 0);

    EXPECT_EQ(user.type(QStringLiteral("field"), QStringLiteral("Лада 7")), QString());
    EXPECT_EQ(textOf(user.find(QStringLiteral("field"))), QStringLiteral("Лада 7"));
}

// The window keeps changing while the press waits for its frame.
TEST_F(WindowUserTest, AnItemGoneBeforeThePressIsNotPressed) {
    QQuickItem* early = velmora::test::findItem(root.get(), QStringLiteral("early"));
    const velmora::test::WindowUser user(root.get(), [&] {
        // Runs inside `press`, after the button has been found: the expected answer is "went
        // away", not "is missing". Deleting the button also takes it out of its parent, so the
        // window does not delete it a second time.
        delete early;
        return true;
    });
    EXPECT_EQ(user.press(QStringLiteral("early")), QStringLiteral("\"early\" went away before the press"));
    EXPECT_EQ(log(), QStringList{});
}

}  // namespace
