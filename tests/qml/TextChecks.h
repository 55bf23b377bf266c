#pragma once

#include <QQuickWindow>
#include <QStringList>

namespace velmora::test {

// What a user sees of every text and icon shown in a window, as a reader with low vision would
// meet it.

// Each text and icon in view whose colour, as drawn, falls short of the contrast it needs against
// what is drawn under it (4.5 : 1, large text and icons, symbols drawn as text among them, 3 : 1),
// described; empty when all read.
// Texts of disabled items are left out: they are not meant to be acted on.
QStringList unreadableTexts(QQuickWindow* window);

// Each text in view set in a font that is not one style of the type scale whole (its size,
// spacing and family, in the style's weight or the emphasised one), described: a single font
// property set on a styled text drops the rest of its style. Symbols drawn as text are icons, sized
// as such.
QStringList halfStyledTexts(QQuickWindow* window);

}  // namespace velmora::test
