#pragma once

class QQmlEngine;

namespace velmora::ui {

// Before the application object: the maps' web engine is loaded only with the first map, and its views
// draw into the windows' OpenGL context, which can only be shared when asked for this early.
void prepareGraphicsForMaps();

// After the application object, before the first QML engine: Qt's Material style for the stock controls and fonts that
// cover Cyrillic and colour emoji.
void applyStyle();

// Lets the engine find the Velmora module built into the executable, has it load pictures under the
// service calls' time limits and answer cap, and has a screen reader hear its masked fields by name.
void prepareEngine(QQmlEngine& engine);

}  // namespace velmora::ui
