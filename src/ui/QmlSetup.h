#pragma once

class QQmlEngine;

namespace velmora::ui {

// After the application object, before the first QML engine: Qt's Material style for the stock controls and fonts that
// cover Cyrillic and colour emoji.
void applyStyle();

// Lets the engine find the Velmora module built into the executable.
void prepareEngine(QQmlEngine& engine);

}  // namespace velmora::ui
