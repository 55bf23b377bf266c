#pragma once

class QQmlEngine;

namespace velmora::ui {

// Before the application object: the maps' web engine is loaded only with the first map, and its views
// draw into the windows' OpenGL context, which Qt makes for every window to share when asked this
// early. For programs whose windows may draw at once; the client makes the context itself
// (app/SharedGlContext.h), so that its first QML need not wait for it.
void prepareGraphicsForMaps();

// After the application object, before the first QML engine: Qt's Material style for the stock controls and fonts that
// cover Cyrillic and colour emoji.
void applyStyle();

// Lets the engine find the Velmora module built into the executable, has it load pictures under the
// service calls' time limits and answer cap, and has a screen reader hear its masked fields by name.
void prepareEngine(QQmlEngine& engine);

}  // namespace velmora::ui
