#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "model/Model.h"
#include "ui/Navigation.h"

namespace velmora::app {

// The patterns of the route table. Every route text the client navigates to must match one of
// them; the query part is optional when navigating.
namespace route {
inline const QString LOGIN = QStringLiteral("login");
inline const QString ONBOARDING = QStringLiteral("onboarding");
inline const QString MAP = QStringLiteral("map");
inline const QString CREATE = QStringLiteral("create?fromChat={fromChat}");
inline const QString CHAT = QStringLiteral("chat");
inline const QString VEHICLES = QStringLiteral("vehicles");
inline const QString REQUEST = QStringLiteral("request/{id}");
inline const QString HELPER = QStringLiteral("helper/{id}?share={share}");
inline const QString INBOX = QStringLiteral("inbox");
inline const QString PROFILE = QStringLiteral("profile");
inline const QString CHECKLISTS = QStringLiteral("checklists");
inline const QString PROS = QStringLiteral("pros");
inline const QString PICK = QStringLiteral("pick/{purpose}?lat={lat}&lon={lon}");
}  // namespace route

// A route text matched against the table: its pattern and the arguments it carries, as text.
// Arguments the route leaves out are absent from `args`.
struct RouteMatch {
    QString pattern;
    QHash<QString, QString> args;
};

// A bottom-bar tab: its place in the bar, its label's key in the strings table, its icon.
struct Tab {
    int position = 0;
    QString labelKey;
    QString icon;
};

// The screen properties of a route that carries no arguments.
QVariantMap noArguments(const RouteMatch&);

// One destination of the shell. `screen` is the screen's QML file in the Velmora module; the host
// creates it with `arguments` of the matched route as its required properties (besides `nav` and
// `savedState`, which every screen takes).
struct RouteRow {
    QString pattern;
    QString screen;
    std::optional<Tab> tab{};
    bool bottomBar = false;
    bool hazard = false;
    // The route's arguments as the screen's properties; a route without any gives none.
    QVariantMap (*arguments)(const RouteMatch&) = noArguments;
    // The screen draws its own back arrow; otherwise the shell draws one over every screen that
    // is not a tab's, since a desktop window has no system back button.
    bool ownBackArrow = false;
};

// The one list of screens, in registration order. Adding a screen is one row here plus its files.
const QList<RouteRow>& routeTable();
const RouteRow* routeRow(const QString& pattern);
const QStringList& routePatterns();
// The rows with a tab, in bar order.
QList<const RouteRow*> tabRows();

// Matches a route text; none when it fits no pattern, or when an {id} is not the decimal text of a
// signed 64-bit integer (such a route comes from outside and is refused rather than followed).
std::optional<RouteMatch> matchRoute(const QString& route);

// The screen's properties for a matched route: ids as decimal text (a JavaScript number rounds
// past 2^53), absent optional values as null.
QVariantMap screenArguments(const RouteMatch& match);

// Argument conversions the shell applies before a screen sees its arguments.
bool fromChatArg(const RouteMatch& match);
qint64 idArg(const RouteMatch& match);
std::optional<QString> shareArg(const RouteMatch& match);
QString purposeArg(const RouteMatch& match);
std::optional<model::LatLon> initialPointArg(const RouteMatch& match);

// The route texts of the navigation's intents: the one place that writes them.
QString screenRoute(ui::Navigation::Screen screen);
QString requestRoute(qint64 id);
QString helperRoute(qint64 id, const std::optional<QString>& share = std::nullopt);
QString createRoute(bool fromChat);
// `purpose` is a path segment, percent-encoded; the coordinates are written so that they read back
// as the same numbers.
QString pickRoute(const QString& purpose, const std::optional<model::LatLon>& point = std::nullopt);

}  // namespace velmora::app
