#pragma once

#include <QString>

#include <optional>

namespace velmora::ui::components {

// What the map page draws under the markers: a MapLibre style per colour scheme, which the page
// fetches itself. Without a style, or while it cannot be fetched, the page draws a plain background.
struct BaseMap {
    QString lightStyle;
    QString darkStyle;
    bool dark = false;
    // Room at the bottom that the screen covers with its own controls; the attribution and the
    // offline notice sit above it.
    int bottomInset = 0;

    // The compiled-in styles, each replaced by the environment's VELMORA_MAP_STYLE or
    // VELMORA_MAP_STYLE_DARK when that is set and not blank.
    static BaseMap configured(bool dark, int bottomInset);
};

// "scheme://host[:port]" of an http or https URL; none for anything else, which the page then
// does not fetch.
std::optional<QString> webOrigin(const QString& url);

// The page's content policy: its own inline code, the map library from the page's own address and the
// library's worker, and network access only
// to the origins of the styles.
QString contentPolicy(const BaseMap& base);

// {"light":..,"dark":..,"scheme":..,"inset":..,"offline":..}: the base map as the page reads it; a
// style that is not a web URL is written as null.
QString baseMapOptions(const BaseMap& base);

}  // namespace velmora::ui::components
