/*
 * Builds the point picker's route as text. The purpose stays one segment because a slash in it
 * becomes `%2F`: "a/b" gives "pick/a%2Fb", and a start adds the `lat` and `lon` query.
 */
#include "ui/screens/PickRoute.h"

#include "model/NumberFormat.h"

#include <QUrl>

namespace velmora::ui::screens {

QString pickRoute(const QString& purpose, const std::optional<model::LatLon>& start) {
    QString route = QStringLiteral("pick/") + QString::fromLatin1(QUrl::toPercentEncoding(purpose));
    if (start) {
        route += QStringLiteral("?lat=") + model::formatDouble(start->lat) + QStringLiteral("&lon=") +
                 model::formatDouble(start->lon);
    }
    return route;
}

}  // namespace velmora::ui::screens
