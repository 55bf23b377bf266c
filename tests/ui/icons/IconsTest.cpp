/*
 * Checks the icon set from its table of path data to the pixels drawn. The table must match the
 * expected names, order and path counts, and names written in the QML sources must exist in it.
 * The path parser is then tested on its own, command by command, by comparing element positions
 * and bounds. Finally TablerIcon is painted straight into an image, without a window, and single
 * pixels are probed to tell filled shapes from stroked ones and to check the colour.
 */
#include "ui/icons/SvgPath.h"
#include "ui/icons/TablerIcon.h"
#include "ui/icons/TablerIcons.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using velmora::ui::parseSvgPath;
using velmora::ui::TablerIcon;
using velmora::ui::TablerIcons;

namespace {

// The count of paths reveals an icon that has lost a part, which a check of names alone would
// miss.
struct IconCount {
    QString name;
    int paths;
};

// The set in table order, with the number of paths each icon is drawn from.
const IconCount kIcons[] = {
    {u"map-2"_s, 5},
    {u"inbox"_s, 2},
    {u"car"_s, 3},
    {u"user"_s, 2},
    {u"alert-triangle"_s, 3},
    {u"message-chatbot"_s, 4},
    {u"help"_s, 3},
    {u"plus"_s, 2},
    {u"minus"_s, 1},
    {u"current-location"_s, 6},
    {u"map-pin"_s, 2},
    {u"info-circle"_s, 3},
    {u"chevron-right"_s, 1},
    {u"chevron-down"_s, 1},
    {u"arrow-left"_s, 3},
    {u"star-filled"_s, 1},
    {u"list-check"_s, 6},
    {u"heart-handshake"_s, 4},
    {u"logout"_s, 3},
    {u"microphone"_s, 4},
    {u"camera"_s, 2},
    {u"send"_s, 2},
    {u"device-floppy"_s, 3},
    {u"lifebuoy"_s, 6},
    {u"phone"_s, 1},
    {u"pencil"_s, 2},
    {u"trash"_s, 5},
    {u"home"_s, 3},
    {u"share"_s, 5},
    {u"jump-rope"_s, 3},
    {u"arrow-bar-both"_s, 5},
    {u"anchor"_s, 2},
    {u"spiral"_s, 1},
    {u"plug-connected"_s, 6},
    {u"battery-automotive"_s, 6},
    {u"wind"_s, 3},
    {u"car-lifter"_s, 4},
    {u"tool"_s, 1},
    {u"bandage"_s, 5},
    {u"wheel"_s, 8},
    {u"gas-station"_s, 5},
    {u"filter"_s, 1},
    {u"triangle"_s, 1},
    {u"first-aid-kit"_s, 4},
    {u"fire-extinguisher"_s, 5},
    {u"tools"_s, 6},
    {u"shovel"_s, 3},
    {u"shirt"_s, 1},
    {u"bulb"_s, 3},
    {u"hand-stop"_s, 4},
    {u"hammer"_s, 2},
    {u"mug"_s, 2},
    {u"circle-dot"_s, 2},
    {u"spray"_s, 9},
    {u"device-desktop-analytics"_s, 8},
    {u"temperature-snow"_s, 9},
    {u"engine"_s, 5},
    {u"flask"_s, 3},
    {u"wiper-wash"_s, 9},
    {u"droplet"_s, 1},
    {u"snowflake"_s, 12},
    {u"grid-dots"_s, 9},
    {u"link"_s, 3},
    {u"device-mobile-charging"_s, 3},
    {u"charging-pile"_s, 6},
    {u"battery-charging"_s, 3},
    {u"car-crane"_s, 7},
    {u"users"_s, 4},
    {u"car-garage"_s, 4},
    {u"file-text"_s, 5},
    {u"bolt"_s, 1},
};

TEST(TablerIcons, HoldsTheSetInOrderWithItsPathCounts) {
    QStringList names;
    for (const auto& icon : kIcons) {
        names.append(icon.name);
        EXPECT_EQ(TablerIcons::paths(icon.name).size(), icon.paths) << icon.name.toStdString();
    }
    // Comparing the whole lists also catches an extra icon or a changed order.
    EXPECT_EQ(TablerIcons::names(), names);
}

// Icon names the QML writes out: every `iconName`, and the `name` of an icon item (a TablerIcon,
// or a component whose root is one). With the file and line of each.
QList<std::pair<QString, QString>> iconNamesInQml() {
    static const QRegularExpression opening(uR"(([A-Z]\w*)\s*\{)"_s);
    // Matches names written as a literal right after the colon. A name that is computed or bound
    // to another property is not collected.
    static const QRegularExpression named(uR"re(\b(iconName|name):\s*"([^"]*)")re"_s);
    QStringList iconTypes{u"TablerIcon"_s};
    QList<std::pair<QString, QString>> found;
    QDirIterator files(QStringLiteral(VELMORA_QML_DIR), {u"*.qml"_s}, QDir::Files, QDirIterator::Subdirectories);
    QList<std::pair<QString, QStringList>> sources;
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            sources.append({file.fileName(), QString::fromUtf8(file.readAll()).split(u'\n')});
    }
    // The first pass learns which components are icons themselves. It has to finish before names
    // are collected, because a file may use a component whose own file is read later.
    for (const auto& [path, lines] : sources) {
        for (const QString& line : lines) {
            // The first type followed by a brace is the root object of the file, so the search
            // stops there whatever its type. QML names a component after its file, hence the base
            // name.
            const QRegularExpressionMatch root = opening.match(line);
            if (root.hasMatch()) {
                if (root.captured(1) == u"TablerIcon")
                    iconTypes << QFileInfo(path).baseName();
                break;
            }
        }
    }
    // Each brace opens the object whose type stands before it, or a block that is no object ("").
    static const QRegularExpression brace(uR"(([A-Z]\w*)?\s*\{|\})"_s);
    for (const auto& [path, lines] : sources) {
        // The types of the objects open at this point, innermost last. After a line "TablerIcon
        // {", a "name:" on the next line finds TablerIcon on top. A block such as "onClicked: {"
        // pushes an empty string, so that its closing brace does not remove the object around it.
        QStringList objects;
        for (qsizetype at = 0; at < lines.size(); ++at) {
            const QString& line = lines[at];
            const QRegularExpressionMatch name = named.match(line);
            for (auto it = brace.globalMatch(line); it.hasNext();) {
                const QRegularExpressionMatch one = it.next();
                if (one.captured(0) == u"}") {
                    // A stray closing brace must not reach removeLast(), which needs a list that
                    // is not empty.
                    if (!objects.isEmpty())
                        objects.removeLast();
                } else {
                    objects << one.captured(1);
                }
            }
            // "iconName" counts in any object, but "name" is too common a property and counts only
            // when the innermost object is an icon.
            if (name.hasMatch() &&
                (name.captured(1) == u"iconName" || (!objects.isEmpty() && iconTypes.contains(objects.last()))))
                found.append({name.captured(2), u"%1:%2"_s.arg(path).arg(at + 1)});
        }
    }
    return found;
}

// An icon the set lacks draws nothing and takes no room: a dropdown's arrow went missing so.
TEST(TablerIcons, EveryIconTheQmlNamesIsInTheSet) {
    const auto names = iconNamesInQml();
    // Without this a wrong directory or a pattern that matches nothing would leave the loop below
    // empty and the test green.
    EXPECT_GE(names.size(), 5);
    for (const auto& [name, where] : names)
        EXPECT_FALSE(TablerIcons::paths(name).isEmpty()) << name.toStdString() << " at " << where.toStdString();
}

TEST(TablerIcons, UnknownNamesHaveNoPaths) {
    // Lookup is exact. "car" is in the set, yet neither "Car" nor "car " with a space finds it,
    // and "star" does not stand for "star-filled".
    for (const QString& name : {u""_s, u"star"_s, u"Car"_s, u"car "_s, u"brand-github"_s})
        EXPECT_TRUE(TablerIcons::paths(name).isEmpty()) << name.toStdString();
}

TEST(TablerIcons, EveryPathParsesInsideTheBox) {
    for (const QString& name : TablerIcons::names()) {
        for (const QString& data : TablerIcons::paths(name)) {
            // Icons are drawn in a 24 by 24 box, and the small margin allows for rounding in
            // curves. The bounds are those of the bare path, without the width of the stroke.
            const QRectF bounds = parseSvgPath(data).boundingRect();
            SCOPED_TRACE((name + u": "_s + data).toStdString());
            // A path whose parsing stopped right after the first move would have one element, and
            // its bounds would still pass.
            EXPECT_GT(parseSvgPath(data).elementCount(), 1);
            EXPECT_GE(bounds.left(), -0.01);
            EXPECT_GE(bounds.top(), -0.01);
            EXPECT_LE(bounds.right(), 24.01);
            EXPECT_LE(bounds.bottom(), 24.01);
        }
    }
}

// A cubic adds three elements, its two control points and its end, so control points appear in the
// expected list too.
struct PathCase {
    const char* name;
    QString data;
    QList<QPointF> points;  // the element positions of the parsed path
};

// Keeps the positions and drops the element types, so a move and a line to the same point look
// alike here.
QList<QPointF> positions(const QPainterPath& path) {
    QList<QPointF> out;
    for (int i = 0; i < path.elementCount(); ++i)
        out.append(QPointF(path.elementAt(i)));
    return out;
}

TEST(SvgPath, ReadsEachCommandAbsoluteAndRelative) {
    // The smooth cubic mirrors the last control point (2, 1) about the current point (3, 0),
    // giving (4, -1). After a line there is nothing to mirror, so the current point (1, 0) is
    // repeated. Closing adds a line back to the start and a new move there, hence the repeated (1,
    // 1). Malformed data keeps what was read before it: "L3" lacks its second number and is
    // dropped whole.
    const PathCase cases[] = {
        {"move and lines", u"M1 2L3 4l1 1"_s, {{1, 2}, {3, 4}, {4, 5}}},
        {"leading relative move", u"m1 2l1 0"_s, {{1, 2}, {2, 2}}},
        {"pairs after a move are lines", u"m1 1 2 0 0 2"_s, {{1, 1}, {3, 1}, {3, 3}}},
        {"horizontal and vertical", u"M1 1H5V4h-2v-1"_s, {{1, 1}, {5, 1}, {5, 4}, {3, 4}, {3, 3}}},
        {"compact numbers", u"M.5-.5l.25.25"_s, {{0.5, -0.5}, {0.75, -0.25}}},
        {"exponent", u"M1e1 2E-1"_s, {{10, 0.2}}},
        {"cubic", u"M0 0C1 1 2 1 3 0"_s, {{0, 0}, {1, 1}, {2, 1}, {3, 0}}},
        {"relative cubic", u"M1 1c1 1 2 1 3 0"_s, {{1, 1}, {2, 2}, {3, 2}, {4, 1}}},
        {"smooth cubic reflects",
         u"M0 0C1 1 2 1 3 0S5 -1 6 0"_s,
         {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, -1}, {5, -1}, {6, 0}}},
        {"smooth cubic after a line", u"M0 0L1 0S2 1 3 0"_s, {{0, 0}, {1, 0}, {1, 0}, {2, 1}, {3, 0}}},
        {"closing returns to the start", u"M1 1h2v2zl1 0"_s, {{1, 1}, {3, 1}, {3, 3}, {1, 1}, {1, 1}, {2, 1}}},
        {"stops at malformed data", u"M1 1L2 2L3"_s, {{1, 1}, {2, 2}}},
        {"numbers without a command", u"1 2 3"_s, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(positions(parseSvgPath(c.data)), c.points) << c.name;
}

TEST(SvgPath, QuadraticsBecomeCubicsThroughTheSameEnds) {
    const QPainterPath path = parseSvgPath(u"M0 0Q3 3 6 0T12 0"_s);
    // One move and two cubics of three elements each. T mirrors the control point (3, 3) about (6,
    // 0) to (9, -3), so the second half has negative y.
    ASSERT_EQ(path.elementCount(), 7);
    EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(6, 0));
    EXPECT_EQ(QPointF(path.elementAt(6)), QPointF(12, 0));
    EXPECT_LT(path.pointAtPercent(0.75).y(), 0);  // the smooth half bows the other way
}

TEST(SvgPath, ArcsFollowTheirCircles) {
    // With ends 4 apart, a radius of 1 is too small and grows to 2, so the arc rises to y -2. In
    // "014 0" the two flags are single digits without separators, read as 0, 1 and then 4 0. The
    // ellipse turned by 90 degrees has its long axis upright, so its half is 2 wide and 8 high.
    const struct {
        const char* name;
        QString data;
        QRectF bounds;
    } cases[] = {
        {"two halves of a circle", u"M3 12a9 9 0 1 0 18 0a9 9 0 1 0 -18 0"_s, {3, 3, 18, 18}},
        {"half below, sweeping clockwise", u"M3 12A9 9 0 0 0 21 12"_s, {3, 12, 18, 9}},
        {"half above", u"M3 12a9 9 0 0 1 18 0"_s, {3, 3, 18, 9}},
        {"radius too small grows to fit", u"M0 0a1 1 0 0 1 4 0"_s, {0, -2, 4, 2}},
        {"flags touching numbers", u"M0 0a2 2 0 014 0"_s, {0, -2, 4, 2}},
        {"rotated ellipse", u"M0 0a4 2 90 0 1 0 8"_s, {0, 0, 2, 8}},
    };
    for (const auto& c : cases) {
        const QRectF bounds = parseSvgPath(c.data).boundingRect();
        SCOPED_TRACE(c.name);
        // The tolerance is needed because QPainterPath stores curves as cubics, which only
        // approximate an arc.
        EXPECT_NEAR(bounds.left(), c.bounds.left(), 0.05);
        EXPECT_NEAR(bounds.top(), c.bounds.top(), 0.05);
        EXPECT_NEAR(bounds.right(), c.bounds.right(), 0.05);
        EXPECT_NEAR(bounds.bottom(), c.bounds.bottom(), 0.05);
    }
    EXPECT_EQ(positions(parseSvgPath(u"M1 1a0 4 0 0 0 3 3"_s)), (QList<QPointF>{{1, 1}, {4, 4}}));  // no radius: a line
}

// Paints one icon onto a transparent square of the given side.
QImage render(const QString& name, QColor color, int side = 48) {
    // The default side of 48 gives two pixels to a unit of the 24-unit box, and the pixel
    // positions in the tests below rely on that.
    TablerIcon icon;
    icon.setName(name);
    icon.setColor(color);
    icon.setSize(QSizeF(side, side));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so without this the checks for transparent ones would
    // mean nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter);
    return image;
}

TEST(TablerIcon, UnknownNameDrawsNothingAndTakesNoSpace) {
    TablerIcon icon;
    // Starting from a known name proves that the size and visibility are taken back when the name
    // changes, not merely never set.
    icon.setName(u"car"_s);
    EXPECT_EQ(QSizeF(icon.implicitWidth(), icon.implicitHeight()), QSizeF(24, 24));
    EXPECT_TRUE(icon.isVisible());
    for (const QString& name : {u"no-such-icon"_s, u""_s}) {
        icon.setName(name);
        EXPECT_EQ(QSizeF(icon.implicitWidth(), icon.implicitHeight()), QSizeF(0, 0));
        EXPECT_FALSE(icon.isVisible());
    }
    const QImage image = render(u"no-such-icon"_s, Qt::red);
    // The blank is a copy of the result, so size and format agree and only a painted pixel can
    // make the two differ.
    EXPECT_EQ(image, [&] {
        QImage blank(image);
        blank.fill(Qt::transparent);
        return blank;
    }());
}

TEST(TablerIcon, FilledIconsAreFilledAndTheOthersStroked) {
    // Both triangles-ish shapes enclose the middle of the box; only the filled one covers it.
    const QImage star = render(u"star-filled"_s, Qt::red);
    // This is (12, 13) in box units, inside the star and away from its outline.
    EXPECT_EQ(star.pixelColor(24, 26), QColor(Qt::red));
    const QImage triangle = render(u"triangle"_s, Qt::red);
    EXPECT_EQ(triangle.pixelColor(24, 28).alpha(), 0);
    // A stroke 2 units wide: "minus" runs across the middle from x 5 to 19 of 24.
    const QImage minus = render(u"minus"_s, Qt::blue);
    EXPECT_EQ(minus.pixelColor(24, 24), QColor(Qt::blue));
    // The stroke covers y 22 to 26 around the middle line at 24, so 20 is clear of it.
    EXPECT_EQ(minus.pixelColor(24, 20).alpha(), 0);
    // The line starts at x 10 and its cap adds a radius of 2 px, which covers 9 but leaves 4
    // empty.
    EXPECT_EQ(minus.pixelColor(9, 24), QColor(Qt::blue));  // the round cap reaches past the end at 10 px
    EXPECT_EQ(minus.pixelColor(4, 24).alpha(), 0);
}

TEST(TablerIcon, ColourChangesRecolourTheSameDrawing) {
    const QImage red = render(u"snowflake"_s, Qt::red);
    const QImage green = render(u"snowflake"_s, Qt::green);
    int opaque = 0;
    for (int y = 0; y < red.height(); ++y) {
        for (int x = 0; x < red.width(); ++x) {
            // Equal alpha at each pixel means the same shape was drawn, edges included.
            ASSERT_EQ(red.pixelColor(x, y).alpha(), green.pixelColor(x, y).alpha());
            // Only opaque pixels are compared for colour, since smoothed edges lose precision in
            // the premultiplied format.
            if (green.pixelColor(x, y).alpha() == 255) {
                EXPECT_EQ(green.pixelColor(x, y), QColor(Qt::green));
                ++opaque;
            }
        }
    }
    // Makes sure the colour check above ran on a real drawing: two empty images would agree
    // everywhere.
    EXPECT_GT(opaque, 100);
}

}  // namespace
