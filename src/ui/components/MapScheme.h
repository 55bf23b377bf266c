#pragma once

#include "ui/components/MapFile.h"

class QObject;

namespace velmora::ui::components {

// The map page and the map library reach the web engine by address, from a scheme of the client's
// own: the library is read by the engine straight from the resources, and no assembled copy of the
// page stays with the client once the engine read it.
namespace map_scheme {

inline constexpr char kName[] = "velmora-map";

// The page that opens at this view, in the dark or light scheme, with room at the bottom that the
// screen covers with its own controls.
QUrl pageUrl(double lat, double lon, double zoom, bool dark, int bottomInset);

// The page assembled for the view its address names, or one of the map library's files.
std::optional<MapFile> file(const QUrl& url);

// Before the process's first web view: the web engine learns the scheme, and the flag that lets the
// page collect its garbage, only before it starts. The engine's side lives in a module of its own,
// loaded here, so the engine's library still loads only with the first map.
bool prepare();

// The web view's profile answers the scheme's addresses.
void serve(QObject* webView);

}  // namespace map_scheme

}  // namespace velmora::ui::components
