#include "geo/Knowledge.h"
#include "model/Codec.h"
#include "model/VehicleDto.h"
#include "qml/Harness.h"
#include "qml/PressSweep.h"
#include "qml/TextChecks.h"
#include "support/EventLoop.h"
#include "support/QtPrinters.h"
#include "support/QuickWindow.h"
#include "support/WheelTurn.h"
#include "ui/QmlSetup.h"
#include "ui/components/EquipmentGroup.h"
#include "ui/components/FailureOption.h"
#include "ui/components/StepsFold.h"
#include "ui/components/Tile.h"
#include "ui/components/TilePages.h"
#include "ui/components/VehicleValue.h"
#include "ui/icons/TablerIcons.h"
#include "ui/theme/ColorScheme.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <memory>

// The shared components, each fixture in its own file under fixtures/ (picked up by name), shown
// in both schemes; pressing/ holds the fixtures the Pressing tests drive, one per test name.

using namespace Qt::StringLiterals;
using velmora::test::qmlMessages;

namespace {

const QString kFixtureDir = velmora::test::fixtureDir() + QStringLiteral("/fixtures");
const QString kPressingDir = velmora::test::fixtureDir() + QStringLiteral("/pressing");

struct Shot {
    QString fixture;  // file name under the fixture folder, without ".qml"
    QString scheme;   // "light" or "dark"
};

std::vector<Shot> shots() {
    std::vector<Shot> all;
    const QStringList files = QDir(kFixtureDir).entryList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        for (const char* scheme : {"light", "dark"})
            all.push_back({file.chopped(4), QString::fromLatin1(scheme)});
    return all;
}

// The fixture inside the theme, in a window as wide as a phone, as tall as the fixture wants.
constexpr auto kWindow = R"(
import QtQuick
import Velmora

VelmoraWindow {
    width: 400
    height: Math.max(48, loader.height)
    visible: true
    VelmoraTheme {
        anchors.fill: parent
        Loader {
            id: loader
            objectName: "fixtureLoader"
            width: parent.width
            source: "%1"
        }
    }
}
)";

// As many equipment items (each in a group of its own) and tiles as a hostile reference base lists.
constexpr int kManyTiles = 2000;

// Records for fixtures of components that take them from screen models: the stand-in's reference
// base, its equipment's groups, a few tiles, the failure picker's extra choices, and a filled-in vehicle.
void exposeSamples(QQmlContext& context) {
    QFile file(QStringLiteral(VELMORA_KNOWLEDGE_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const auto knowledge = velmora::model::decode<velmora::geo::Knowledge>(file.readAll());
    context.setContextProperty(QStringLiteral("sampleKnowledge"), QVariant::fromValue(knowledge));
    context.setContextProperty(QStringLiteral("sampleEquipmentGroups"),
                               QVariant::fromValue(velmora::ui::components::equipmentGroups(knowledge.equipment)));
    const QList<velmora::ui::components::Tile> tiles{
        {QStringLiteral("tow"), QStringLiteral("Буксировка"), QStringLiteral("jump-rope")},
        {QStringLiteral("fuel"), QStringLiteral("Подвезти топливо"), QStringLiteral("gas-station")},
        {QStringLiteral("start"), QStringLiteral("Прикурить аккумулятор от своей машины"),
         QStringLiteral("plug-connected")},
        {QStringLiteral("none"), QStringLiteral("Без значка"), {}}};
    context.setContextProperty(QStringLiteral("sampleTiles"), QVariant::fromValue(tiles));
    QList<velmora::geo::EquipmentItem> many;
    QList<velmora::ui::components::Tile> manyTiles;
    for (int i = 0; i < kManyTiles; ++i) {
        const QString n = QString::number(i);
        many.append({.code = u"item_"_s + n, .title = u"Предмет "_s + n, .group = u"group_"_s + n});
        manyTiles.append({u"tile_"_s + n, u"Плитка "_s + n, {}});
    }
    context.setContextProperty(QStringLiteral("sampleManyGroups"),
                               QVariant::fromValue(velmora::ui::components::equipmentGroups(many)));
    context.setContextProperty(QStringLiteral("sampleManyTiles"), QVariant::fromValue(manyTiles));
    context.setContextProperty(
        QStringLiteral("sampleExtras"),
        QVariant::fromValue(QList<velmora::ui::components::FailureOption>{
            {QString(), QStringLiteral("Не знаю")}, {QStringLiteral("other"), QStringLiteral("Другое")}}));
    velmora::model::VehicleDto vehicle{.make = QStringLiteral("Lada"),
                                       .model = QStringLiteral("Vesta"),
                                       .color = QStringLiteral("мокрый асфальт"),
                                       .plate = QStringLiteral("А123ВС777")};
    vehicle.fuel = velmora::model::Fuel::PETROL;
    vehicle.octane = 95;
    vehicle.gearbox = velmora::model::Gearbox::AUTO;
    context.setContextProperty(QStringLiteral("sampleVehicle"),
                               QVariant::fromValue(velmora::ui::components::VehicleValue(vehicle)));
}

void PrintTo(const Shot& shot, std::ostream* out) { *out << (shot.fixture + u' ' + shot.scheme).toStdString(); }

// One QML file shown in the themed window of the current scheme.
class ShownFixture {
public:
    explicit ShownFixture(const QString& file) {
        velmora::ui::prepareEngine(engine_);
        engine_.rootContext()->setContextProperty(QStringLiteral("iconNames"), velmora::ui::TablerIcons::names());
        exposeSamples(*engine_.rootContext());
        QQmlComponent component(&engine_);
        component.setData(QString::fromLatin1(kWindow).arg(QUrl::fromLocalFile(file).toString()).toUtf8(),
                          QUrl::fromLocalFile(velmora::test::fixtureDir() + QStringLiteral("/Window.qml")));
        root_.reset(component.create());
        error_ = component.errorString();
    }

    QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(root_.get()); }
    QString error() const { return error_; }

    bool show() const { return velmora::test::showWindow(window()); }

    template <typename T = QObject>
    T* find(const char* objectName) const {
        return objectName ? root_->findChild<T*>(QString::fromLatin1(objectName)) : root_->findChild<T*>();
    }

    // A fixture that shows a component in use lists the objectNames to press before the picture.
    void pressListed() const {
        auto* loader = find<QQuickItem>("fixtureLoader");
        const QObject* fixture = loader ? loader->property("item").value<QObject*>() : nullptr;
        if (!fixture)
            return;
        for (const QString& name : fixture->property("presses").toStringList()) {
            click(name.toLatin1().constData());
            QTest::qWait(50);
        }
    }

    // Clicks the middle of a visible item, which may have been made by a repeater or a popup.
    void click(const char* objectName) const {
        auto* item = velmora::test::findItem(window(), QString::fromLatin1(objectName));
        ASSERT_TRUE(item) << objectName;
        velmora::test::click(window(), item);
    }

private:
    QQmlEngine engine_;
    std::unique_ptr<QObject> root_;
    QString error_;
};

class ComponentShot : public ::testing::TestWithParam<Shot> {};

TEST_P(ComponentShot, RendersWithoutWarnings) {
    const Shot& shot = GetParam();
    qputenv("VELMORA_COLOR_SCHEME", shot.scheme.toUtf8());
    qmlMessages().clear();
    {
        ShownFixture shown(kFixtureDir + u'/' + shot.fixture + QStringLiteral(".qml"));
        ASSERT_TRUE(shown.window()) << shown.error().toStdString();
        ASSERT_TRUE(shown.show());
        shown.pressListed();
        QTest::qWait(400);  // lets popups finish fading in before the picture is taken
        EXPECT_TRUE(velmora::test::saveScreenshot(shown.window(), velmora::test::screenshotDir(),
                                                  shot.fixture + u'-' + shot.scheme));
        EXPECT_EQ(velmora::test::unreadableTexts(shown.window()).join(u'\n').toStdString(), "");
        EXPECT_EQ(velmora::test::halfStyledTexts(shown.window()).join(u'\n').toStdString(), "");
    }
    EXPECT_TRUE(qmlMessages().isEmpty()) << qmlMessages().join(u'\n').toStdString();
}

// Components pressed as a user would, each recording what it reported in `log`.
class Pressing : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("VELMORA_COLOR_SCHEME", "light");
        qmlMessages().clear();
        shown = std::make_unique<ShownFixture>(
            kPressingDir + u'/' + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            QStringLiteral(".qml"));
        ASSERT_TRUE(shown->window()) << shown->error().toStdString();
        ASSERT_TRUE(shown->show());
    }
    void TearDown() override { EXPECT_TRUE(qmlMessages().isEmpty()) << qmlMessages().join(u'\n').toStdString(); }

    QStringList log() const { return shown->find("probe")->property("log").toStringList(); }

    std::unique_ptr<ShownFixture> shown;
};

TEST_F(Pressing, Buttons) {
    shown->click("disabled");
    shown->click("enabled");
    EXPECT_EQ(log(), QStringList{QStringLiteral("enabled")});
}

TEST_F(Pressing, ConfirmDialog) {
    shown->click("confirmOk");
    EXPECT_EQ(log(), (QStringList{QStringLiteral("dismissed"), QStringLiteral("confirmed")}));
}

TEST_F(Pressing, ConfirmDialogTornDown) {
    shown->click("confirmOk");
    EXPECT_FALSE(shown->find("probe")->property("asking").toBool());
    EXPECT_EQ(log(), QStringList{QStringLiteral("confirmed")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(velmora::test::findItem(shown->window(), QStringLiteral("confirmOk")), nullptr);
}

TEST_F(Pressing, ConfirmDialogOutside) {
    QTest::mouseClick(shown->window(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(velmora::test::runUntil([&] { return !log().isEmpty(); }));  // the dialog reports once it has faded out
    EXPECT_EQ(log(), QStringList{QStringLiteral("dismissed")});
}

TEST_F(Pressing, Fields) {
    QQuickWindow* window = shown->window();
    // A screen reader says a field's label, drawn apart from its input, rather than "edit text".
    const std::pair<const char*, const char*> labels[] = {
        {"nameInput", "Логин"}, {"secretInput", "Пароль"}, {"noteInput", "Комментарий"}};
    for (const auto& [input, label] : labels) {
        QAccessibleInterface* read =
            QAccessible::queryAccessibleInterface(velmora::test::findItem(window, QString::fromLatin1(input)));
        ASSERT_NE(read, nullptr) << input;
        EXPECT_EQ(read->text(QAccessible::Name), QString::fromUtf8(label)) << input;
    }
    const auto focused = [&](const char* name) {
        return velmora::test::findItem(window, QString::fromLatin1(name))->hasActiveFocus();
    };
    const auto text = [&](const char* name) { return shown->find(name)->property("text").toString(); };
    const auto type = [&](const char* keys) {
        for (const char* key = keys; *key; ++key)
            QTest::keyClick(static_cast<QWindow*>(window), *key);
    };

    // One line: Tab and Enter move on to the next field.
    shown->click("nameInput");
    ASSERT_TRUE(focused("nameInput"));
    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_TRUE(focused("secretInput"));
    shown->click("nameInput");
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(focused("secretInput"));

    // The secret: masked on screen, given to the caller as typed; Enter submits and stays.
    type("abc");
    EXPECT_EQ(text("secret"), u"abc");
    EXPECT_EQ(velmora::test::findItem(window, QStringLiteral("secretInput"))->property("displayText").toString(),
              u"•••");
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(focused("secretInput"));

    // Several lines: Enter breaks the line, Tab moves on.
    QTest::keyClick(window, Qt::Key_Tab);
    ASSERT_TRUE(focused("noteInput"));
    type("a");
    QTest::keyClick(window, Qt::Key_Return);
    type("b");
    EXPECT_EQ(text("note"), u"a\nb");
    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_FALSE(focused("noteInput"));
    EXPECT_EQ(text("note"), u"a\nb");

    EXPECT_EQ(log(), (QStringList{QStringLiteral("name submitted"), QStringLiteral("secret submitted")}));
}

TEST_F(Pressing, ReviewSection) {
    shown->click("reviewSend");
    shown->click("star2");
    shown->click("reviewSend");
    shown->find("reviewCommentInput")->setProperty("text", QStringLiteral("  \n Спасибо \t"));
    shown->click("reviewSend");
    shown->find("reviewCommentInput")->setProperty("text", QStringLiteral("   "));
    shown->click("reviewSend");
    EXPECT_EQ(log(), (QStringList{QStringLiteral("5 null"), QStringLiteral("2 null"), QStringLiteral("2 Спасибо"),
                                  QStringLiteral("2 null")}));
}

TEST_F(Pressing, StepsSection) {
    auto* fold = shown->find<velmora::ui::components::StepsFold>(nullptr);
    ASSERT_TRUE(fold);
    EXPECT_EQ(fold->shown().size(), 3);
    shown->click("stepsMore");
    EXPECT_EQ(fold->shown().size(), 5);
    EXPECT_FALSE(shown->find<QQuickItem>("stepsMore")->isVisible());
}

TEST_F(Pressing, FailurePicker) {
    auto* input = shown->find<QQuickItem>("pickerFieldInput");
    shown->click("pickerField");
    EXPECT_TRUE(input->hasActiveFocus());
    EXPECT_EQ(input->property("text").toString(), QString());
    shown->click("pickerItem0");
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("Не знаю"));
    shown->click("pickerField");
    shown->click("pickerItem2");
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("Сел аккумулятор"));
    EXPECT_EQ(log(), (QStringList{QString(), QStringLiteral("dead_battery")}));
}

// One notch of the mouse wheel moves a wheel one value, so every hour can be reached by the wheel.
TEST_F(Pressing, DurationWheels) {
    const struct {
        const char* wheel;
        int angleDelta;
        const char* picked;
    } turns[] = {{"hoursWheel", -120, "3:7"},
                 {"hoursWheel", -120, "4:7"},
                 {"hoursWheel", 120, "3:7"},
                 {"minutesWheel", -120, "3:10"}};
    QStringList picked;
    for (const auto& turn : turns) {
        velmora::test::turnWheel(shown->window(), velmora::test::middleOf(shown->find<QQuickItem>(turn.wheel)),
                                 turn.angleDelta);
        picked << QString::fromLatin1(turn.picked);
        ASSERT_TRUE(velmora::test::runUntil([&] { return log().size() >= picked.size(); })) << turn.picked;
        // The wheel comes to rest before it says where.
        velmora::test::nextFrame(shown->window());
        EXPECT_EQ(log(), picked);
    }
}

// The vehicle form's rows stand 4 apart, tighter than a section's 8, so the whole form fits a phone's
// screen with little scrolling.
TEST(VehicleFormLayout, RowsStandFourApart) {
    qputenv("VELMORA_COLOR_SCHEME", "light");
    ShownFixture shown(kFixtureDir + QStringLiteral("/VehicleForm.qml"));
    ASSERT_TRUE(shown.show()) << shown.error().toStdString();
    const QQuickItem* type = velmora::test::findItem(shown.window(), QStringLiteral("vehicleType"));
    const QQuickItem* make = velmora::test::findItem(shown.window(), QStringLiteral("vehicleMake"));
    ASSERT_TRUE(type && make);
    EXPECT_EQ(make->mapToScene(QPointF(0, 0)).y() - type->mapToScene(QPointF(0, type->height())).y(), 4.0);
}

// Thousands of tiles or groups draw a page of them; the button under them draws the next page.
TEST(TilesLayout, DrawAPageOfTilesAtATime) {
    qputenv("VELMORA_COLOR_SCHEME", "light");
    ShownFixture shown(kFixtureDir + QStringLiteral("/ManyTiles.qml"));
    ASSERT_TRUE(shown.show()) << shown.error().toStdString();
    const std::function<qsizetype(const QQuickItem*, const QString&)> count = [&](const QQuickItem* item,
                                                                                  const QString& prefix) {
        qsizetype n = item->objectName().startsWith(prefix) ? 1 : 0;
        for (const QQuickItem* child : item->childItems())
            n += count(child, prefix);
        return n;
    };
    const auto drawn = [&](const char* grid, const QString& prefix) {
        return count(velmora::test::findItem(shown.window(), QString::fromLatin1(grid)), prefix);
    };
    const qsizetype groupsAPage = 8;
    EXPECT_EQ(drawn("manyGroups", u"tile_item_"_s), groupsAPage);
    EXPECT_EQ(drawn("manyTiles", u"tile_tile_"_s), velmora::ui::components::TilePages::kTilesAPage);
    shown.click("groupsMore");
    // The grid scrolls within itself: its button comes after its last tile.
    QQuickItem* grid = velmora::test::findItem(shown.window(), u"manyTiles"_s);
    grid->setProperty("contentY", grid->property("contentHeight").toReal() - grid->height());
    QQuickItem* more = velmora::test::findItem(grid, u"tilesMore"_s);
    ASSERT_TRUE(more && more->isVisible());
    velmora::test::click(shown.window(), more);
    EXPECT_EQ(drawn("manyGroups", u"tile_item_"_s), 2 * groupsAPage);
    EXPECT_EQ(drawn("manyTiles", u"tile_tile_"_s), 2 * velmora::ui::components::TilePages::kTilesAPage);
}

// Group headings from the reference base may be one long word; none lies over a tile.
TEST(TilesLayout, HeadingsLieOverNoTile) {
    qputenv("VELMORA_COLOR_SCHEME", "light");
    ShownFixture shown(kFixtureDir + QStringLiteral("/ManyTiles.qml"));
    ASSERT_TRUE(shown.show()) << shown.error().toStdString();
    QList<QRectF> headings;
    QList<QRectF> tiles;
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (item->objectName() == u"groupHeading"_s)
            headings.append(rect);
        else if (item->objectName().startsWith(u"tile_item_"_s))
            tiles.append(rect);
        for (QQuickItem* child : item->childItems())
            collect(child);
    };
    collect(velmora::test::findItem(shown.window(), u"manyGroups"_s));
    ASSERT_FALSE(headings.isEmpty());
    for (const QRectF& heading : headings) {
        for (const QRectF& tile : tiles)
            EXPECT_FALSE(heading.intersects(tile))
                << "heading at y " << heading.y() << ", " << heading.height() << " tall, over a tile at y " << tile.y();
    }
}

// Dialogs sit in the window's overlay, outside the themed items: their surface follows the scheme
// only when the window carries it.
TEST(DialogSurface, FollowsTheColourScheme) {
    for (const char* scheme : {"light", "dark"}) {
        SCOPED_TRACE(scheme);
        qputenv("VELMORA_COLOR_SCHEME", scheme);
        ShownFixture shown(kFixtureDir + QStringLiteral("/ConfirmDialog.qml"));
        ASSERT_TRUE(shown.show()) << shown.error().toStdString();
        QObject* dialog = shown.find("confirmDialog");
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(velmora::test::runUntil([&] { return dialog->property("opened").toBool(); }));
        // Left of the question and left of the buttons, also where the software renderer of a
        // display-less run leaves out shadows; a busy machine may show the dialog's first frames
        // late, so the picture is taken again until it shows the surface.
        auto* question = dialog->property("contentItem").value<QQuickItem*>();
        auto* row = dialog->property("footer").value<QQuickItem*>();
        ASSERT_TRUE(question && row);
        const bool dark = QByteArrayView(scheme) == "dark";
        for (const QPointF inside : {question->mapToScene(QPointF(-8, question->height() / 2)),
                                     row->mapToScene(QPointF(8, row->height() / 2))}) {
            QColor colour;
            EXPECT_TRUE(velmora::test::runUntil([&] {
                colour = shown.window()->grabWindow().pixelColor(inside.toPoint());
                return dark ? colour.lightnessF() < 0.35 : colour.lightnessF() > 0.8;
            })) << colour.name().toStdString();
        }
        // Around the dialog its overlay dims the screen, in the dark too.
        const QColor background =
            (dark ? velmora::ui::theme::darkScheme() : velmora::ui::theme::lightScheme()).background;
        const QColor around = shown.window()->grabWindow().pixelColor(2, 2);
        EXPECT_LT(around.lightnessF(), background.lightnessF())
            << around.name().toStdString() << " over " << background.name().toStdString();
    }
}

// Every item a user could press on each component fixture, pressed once without a QML warning or
// script error.
class ComponentPresses : public ::testing::TestWithParam<QString> {};

QStringList componentFixtureFiles() {
    QStringList files;
    for (const QString& dir : {kFixtureDir, kPressingDir}) {
        for (const QString& file : QDir(dir).entryList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name))
            files << dir + u'/' + file;
    }
    return files;
}

TEST_P(ComponentPresses, EveryItemPressesCleanly) {
    qputenv("VELMORA_COLOR_SCHEME", "light");
    qmlMessages().clear();
    std::unique_ptr<ShownFixture> shown;
    velmora::test::PressSweep sweep([&]() -> QQuickWindow* {
        shown.reset();
        shown = std::make_unique<ShownFixture>(GetParam());
        return shown->show() ? shown->window() : nullptr;
    });
    QStringList reported = sweep.run();
    shown.reset();
    reported << qmlMessages();
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ComponentPresses, ::testing::ValuesIn(componentFixtureFiles()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             const QFileInfo file(info.param);
                             return (file.dir().dirName() + u'_' + file.completeBaseName()).toStdString();
                         });

INSTANTIATE_TEST_SUITE_P(Fixtures, ComponentShot, ::testing::ValuesIn(shots()),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             return (info.param.fixture + u'_' + info.param.scheme).toStdString();
                         });

}  // namespace
