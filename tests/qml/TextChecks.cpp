/*
 * Judges the texts and icons a window shows, for contrast and for font style. Both checks start
 * from the same walk of the item tree, which begins at the popup overlay while a popup shows and
 * at the window's content otherwise, and both pass over what is clipped or scrolled out of view.
 * The contrast check makes the collected items transparent for one picture, restores them, and
 * compares each colour with the ground found there. The style check compares fonts with the type
 * scale. Each fault comes back as one line of text.
 */
#include "qml/TextChecks.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QQuickItem>

#include <algorithm>
#include <cstring>

#include "support/DrawnText.h"
#include "ui/theme/Contrast.h"
#include "ui/theme/TypeScale.h"

namespace velmora::test {

namespace {

namespace theme = velmora::ui::theme;

// Goes up the class chain comparing only the start of each name, because a type defined in a QML
// file gets a generated suffix, as in "VText_QMLTYPE_12", which an exact comparison would miss.
bool isA(const QObject* object, const char* className) {
    for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass()) {
        if (std::strncmp(meta->className(), className, std::strlen(className)) == 0)
            return true;
    }
    return false;
}

bool isText(const QQuickItem* item) {
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

bool isIcon(const QQuickItem* item) { return item->inherits("velmora::ui::TablerIcon"); }

bool hasText(const QQuickItem* item) { return !item->property("text").toString().trimmed().isEmpty(); }

// A symbol drawn as text (a star, a pin): an icon, sized as one.
bool isGlyph(const QQuickItem* item) {
    // "★" has no letter or digit and is a symbol; "5 ★" has a digit and is text.
    const QString text = item->property("text").toString();
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

void collectTexts(QQuickItem* item, QList<QQuickItem*>& into) {
    // Stops the whole branch: children of a hidden or fully transparent item are not drawn either.
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    if ((isText(item) && hasText(item)) || isIcon(item))
        into << item;
    for (QQuickItem* child : item->childItems())
        collectTexts(child, into);
}

// The overlay's items while a popup shows: a modal one dims the screen below, whose texts are then
// not there to be read.
QQuickItem* shownOverlay(QQuickWindow* window) {
    const QList<QQuickItem*> top = window->contentItem()->childItems();
    const auto found =
        std::find_if(top.begin(), top.end(), [](const QQuickItem* item) { return item->inherits("QQuickOverlay"); });
    if (found == top.end())
        return nullptr;
    QQuickItem* overlay = *found;
    const QList<QQuickItem*> children = overlay->childItems();
    // The overlay item may exist with no popup open, so a visible child decides.
    return std::any_of(children.begin(), children.end(), [](const QQuickItem* child) { return child->isVisible(); })
               ? overlay
               : nullptr;
}

QList<QQuickItem*> shownTexts(QQuickWindow* window) {
    QList<QQuickItem*> all;
    QQuickItem* overlay = shownOverlay(window);
    collectTexts(overlay ? overlay : window->contentItem(), all);
    return all;
}

// The part of the item the window shows: inside every clipping item above it.
QRectF shownRect(const QQuickItem* item, const QQuickWindow* window) {
    QRectF rect = item->mapRectToScene(item->boundingRect());
    for (const QQuickItem* above = item->parentItem(); above; above = above->parentItem()) {
        // Each clipping ancestor cuts the rectangle further: an item from y 180 to 220 in a list
        // clipped at 200 keeps 20 of its 40 pixels, and one wholly outside ends up empty.
        if (above->clip())
            rect &= above->mapRectToScene(above->boundingRect());
    }
    return rect & QRectF(QPointF(0, 0), window->size());
}

qreal effectiveOpacity(const QQuickItem* item) {
    qreal opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

double neededContrast(const QQuickItem* item) {
    if (isIcon(item) || isGlyph(item))
        return theme::kLargeContrast;
    const QFont font = item->property("font").value<QFont>();
    // A font set in points has no pixel size, so it is converted at 96 pixels to 72 points: 18 pt
    // gives 24 and is large, 14 pt gives 18.67, rounded to 19, and is large only when bold.
    const int size = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 4 / 3);
    const bool large = size >= 24 || (size >= 19 && font.weight() >= QFont::Bold);
    return large ? theme::kLargeContrast : theme::kTextContrast;
}

QString describe(const QQuickItem* item) {
    const QString name =
        item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className()) : item->objectName();
    const QString text = isIcon(item) ? item->property("name").toString() : item->property("text").toString();
    return QStringLiteral("%1 \"%2\"").arg(name, text.left(40));
}

bool matchesStyle(const QFont& font, const QFont& style) {
    // The 1 is added because qFuzzyCompare does not work against zero, and a spacing of 0 is
    // ordinary.
    return font.pixelSize() == style.pixelSize() &&
           qFuzzyCompare(1 + font.letterSpacing(), 1 + style.letterSpacing()) && font.family() == style.family() &&
           (font.weight() == style.weight() || font.weight() == theme::emphasised(style).weight() ||
            font.weight() == theme::bold(style).weight());
}

bool isScaleStyle(const QFont& font) {
    const theme::TypeScale& scale = theme::typeScale();
    const QMetaObject& meta = theme::TypeScale::staticMetaObject;
    // The styles are read through the meta-object, so one added to the scale as a property is
    // accepted without a change here.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        if (matchesStyle(font, meta.property(i).readOnGadget(&scale).value<QFont>()))
            return true;
    }
    return false;
}

}  // namespace

QStringList unreadableTexts(QQuickWindow* window) {
    const QList<QQuickItem*> texts = shownTexts(window);
    // The ground is read from a picture without the texts, so that their letters count for nothing.
    QList<qreal> opacities;
    for (QQuickItem* item : texts) {
        opacities << item->opacity();
        item->setOpacity(0);
    }
    const QImage ground = window->grabWindow();
    // Restored before the loop below, which reads the opacity of each item's ancestors: a
    // collected item may itself be the parent of another.
    for (qsizetype i = 0; i < texts.size(); ++i)
        texts[i]->setOpacity(opacities[i]);

    QStringList unreadable;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QQuickItem* item = texts[i];
        const QRectF rect = shownRect(item, window);
        if (!item->isEnabled() || rect.isEmpty())
            continue;
        const QColor under = groundIn(ground, rect);
        // The colour is judged as blended with its ground, by the item's own opacity times that of
        // all its ancestors. Black at half opacity on white becomes a mid grey of about 4 : 1,
        // short of the 4.5 that plain text needs, though solid black would pass.
        const QColor drawn = theme::composite(item->property("color").value<QColor>(), under,
                                              effectiveOpacity(item->parentItem()) * opacities[i]);
        const double ratio = theme::contrastRatio(drawn, under);
        const double needed = neededContrast(item);
        if (ratio < needed)
            unreadable << QStringLiteral("%1: %2 on %3 is %4 : 1, needs %5")
                              .arg(describe(item), drawn.name(), under.name())
                              .arg(ratio, 0, 'f', 2)
                              .arg(needed);
    }
    return unreadable;
}

QStringList halfStyledTexts(QQuickWindow* window) {
    QStringList half;
    for (const QQuickItem* item : shownTexts(window)) {
        if (!isA(item, "VText") || isIcon(item) || isGlyph(item) || shownRect(item, window).isEmpty())
            continue;
        const QFont font = item->property("font").value<QFont>();
        if (!isScaleStyle(font))
            half << QStringLiteral("%1: %2 px, spacing %3, weight %4")
                        .arg(describe(item))
                        .arg(font.pixelSize())
                        .arg(font.letterSpacing())
                        .arg(font.weight());
    }
    return half;
}

}  // namespace velmora::test
