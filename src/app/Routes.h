#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

#include "model/Model.h"

namespace velmora::app {

// The thirteen destinations of the shell, in registration order. Every route text the client
// navigates to must match one of these patterns; the query part is optional when navigating.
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

const QStringList& routePatterns();

// A route text matched against the table: its pattern and the arguments it carries, as text.
// Arguments the route leaves out are absent from `args`.
struct RouteMatch {
    QString pattern;
    QHash<QString, QString> args;
};

// Matches a route text; none when it fits no pattern, or when an {id} is not the decimal text of a
// signed 64-bit integer (such a route comes from outside and is refused rather than followed).
std::optional<RouteMatch> matchRoute(const QString& route);

// Argument conversions the shell applies before a screen sees its arguments.
bool fromChatArg(const RouteMatch& match);
qint64 idArg(const RouteMatch& match);
std::optional<QString> shareArg(const RouteMatch& match);
QString purposeArg(const RouteMatch& match);
std::optional<model::LatLon> initialPointArg(const RouteMatch& match);

// Route texts the screens navigate to.
QString requestRoute(qint64 id);
QString helperRoute(qint64 id, const std::optional<QString>& share = std::nullopt);
QString pickRoute(const QString& purpose, const std::optional<model::LatLon>& initial = std::nullopt);

}  // namespace velmora::app
