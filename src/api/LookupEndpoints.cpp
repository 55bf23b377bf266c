// Lookups around a point: places, nearby helpers and requests, pros, rewards.
#include "api/VelmoraApi.h"

namespace velmora::api {

using namespace velmora::model;

QCoro::Task<QList<MapPoi>> VelmoraApi::mapPois(double lat, double lon, qint32 radiusM, QStringList kinds) {
    // The kinds travel as one comma-joined value: {"a", "b"} becomes "a,b", and an empty list
    // gives an empty string. A kind that itself held a comma would read as two.
    const QList<QueryItem> query{queryItem("lat", lat), queryItem("lon", lon), queryItem("radiusM", radiusM),
                                 queryItem("kinds", kinds.join(','))};
    co_return co_await fetch<QList<MapPoi>>(outgoing("GET", "api/map/pois").withQuery(query));
}

QCoro::Task<MapNearby> VelmoraApi::mapNearby(double lat, double lon, qint32 radiusM) {
    const QList<QueryItem> query{queryItem("lat", lat), queryItem("lon", lon), queryItem("radiusM", radiusM)};
    co_return co_await fetch<MapNearby>(outgoing("GET", "api/map/nearby").withQuery(query));
}

QCoro::Task<QList<ProDto>> VelmoraApi::pros(double lat, double lon, std::optional<QString> failureCode) {
    // An absent failureCode is still passed to queryItem, so that overload decides how it appears
    // in the query; no branch is needed here.
    const QList<QueryItem> query{queryItem("lat", lat), queryItem("lon", lon),
                                 queryItem("failureCode", std::move(failureCode))};
    co_return co_await fetch<QList<ProDto>>(outgoing("GET", "api/pros").withQuery(query));
}

QCoro::Task<RewardSuggestion> VelmoraApi::rewardSuggestion(std::optional<QString> failureCode, double lat, double lon) {
    // The optional is moved from its parameter, which must not be read afterwards. Unlike pros,
    // the answer is decoded as a single record, so a JSON list would not fit.
    const QList<QueryItem> query{queryItem("failureCode", std::move(failureCode)), queryItem("lat", lat),
                                 queryItem("lon", lon)};
    co_return co_await fetch<RewardSuggestion>(outgoing("GET", "api/rewards/suggest").withQuery(query));
}

}  // namespace velmora::api
