#include "ui/SecretFieldAccessible.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What a screen reader hears of the client's text field inside a pane.
class SecretFieldReading : public ::testing::Test {
protected:
    static void SetUpTestSuite() { velmora::ui::SecretFieldAccessible::install(); }

    // The field of a pane that lays it out in a plain item, as the client's fields are, first read
    // by a screen reader before `later` applies: as the client's are read while they are being made.
    QAccessibleInterface* reading(const QString& properties, const QVariantMap& later = {}) {
        QQmlComponent component(&engine_);
        component.setData(
            uR"(import QtQuick
import QtQuick.Controls
Pane {
    Accessible.name: "Вход"
    Item {
        TextField {
            objectName: "field"
            text: "s3cret"
            passwordCharacter: "\u2022"
            readonly property string spokenName: "Пароль"
            Accessible.name: spokenName
            %1
        }
    }
})"_s.arg(properties)
                .toUtf8(),
            QUrl());
        pane_.reset(component.create());
        EXPECT_TRUE(pane_) << component.errorString().toStdString();
        auto* field = pane_ ? pane_->findChild<QQuickItem*>(u"field"_s) : nullptr;
        if (!field)
            return nullptr;
        QAccessibleInterface* first = QAccessible::queryAccessibleInterface(field);
        for (auto [name, value] : later.asKeyValueRange())
            QQmlProperty::write(field, name, value);
        return first;
    }

    QQmlEngine engine_;
    std::unique_ptr<QObject> pane_;
};

// Qt Quick marks a masked field a password edit once a screen reader is on, which the offscreen
// platform of the tests never turns on: a masked field is marked as it would be.
const QString kMarked = u"Accessible.passwordEdit: true"_s;

TEST_F(SecretFieldReading, AMaskedFieldIsHeardByItsNameAndReadAsItShows) {
    struct Case {
        const char* what;
        QString properties;
        QVariantMap later;
    };
    const Case cases[] = {
        {"masked", u"echoMode: TextInput.Password; "_s + kMarked, {}},
        {"masked on edit", u"echoMode: TextInput.PasswordEchoOnEdit; "_s + kMarked, {}},
        {"masked once read", kMarked, {{u"echoMode"_s, 2 /* TextInput.Password */}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QAccessibleInterface* masked = reading(c.properties, c.later);
        ASSERT_TRUE(masked);
        EXPECT_EQ(masked->text(QAccessible::Name), u"Пароль"_s);
        EXPECT_EQ(masked->role(), QAccessible::EditableText);
        EXPECT_TRUE(masked->state().passwordEdit);
        EXPECT_TRUE(masked->state().focusable);
        // The secret never reaches the screen reader, only the mask the window shows.
        EXPECT_EQ(masked->text(QAccessible::Value), u"••••••"_s);
        ASSERT_TRUE(masked->textInterface());
        EXPECT_EQ(masked->textInterface()->text(0, masked->textInterface()->characterCount()), u"••••••"_s);
        // Above it the pane, not the item that only lays it out.
        ASSERT_TRUE(masked->parent());
        EXPECT_EQ(masked->parent()->text(QAccessible::Name), u"Вход"_s);
    }
}

TEST_F(SecretFieldReading, AnOpenFieldIsReadAsTyped) {
    QAccessibleInterface* open = reading({});
    ASSERT_TRUE(open);
    EXPECT_EQ(open->text(QAccessible::Name), u"Пароль"_s);
    EXPECT_FALSE(open->state().passwordEdit);
    EXPECT_EQ(open->text(QAccessible::Value), u"s3cret"_s);
}

}  // namespace
