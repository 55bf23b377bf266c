#pragma once

#include "ui/components/BaseMap.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <utility>

namespace velmora::ui::components {

using Placeholder = std::pair<QString, QString>;  // placeholder text, its replacement

// Replaces every placeholder of `page` in one pass from the start. Where several could start at one
// place the first of the list wins; replacement text is never scanned again.
QString fillPlaceholders(QStringView page, const QList<Placeholder>& placeholders);

// Reads one of the map page's resource files by its name ("files/map.html"), none when it cannot.
using ResourceReader = std::function<std::optional<QByteArray>(const QString& name)>;

// The map page's files, shipped in the application's resources.
std::optional<QByteArray> readMapResource(const QString& name);

// {"lat":..,"lon":..,"zoom":..}: where the page opens the map.
QString initialView(double lat, double lon, double zoom);

// {"pro":"#6A1B9A",...}: the place colours, in the table's order.
QString poiColorTable();

// The page text with the initial view, the base map and the content policy that allows it filled in;
// none when the page's file is missing. The page loads the map library by its address beside it.
std::optional<QString> assembleMapPage(const ResourceReader& read, double lat, double lon, double zoom,
                                       const BaseMap& base = {});

}  // namespace velmora::ui::components
