#pragma once

#include "standin/Store.h"

#include <QString>

namespace velmora::standin {

// Logins of the demo users; the test sign-in accepts them with the stand-in's secret.
inline constexpr const char* kDriverLogin = "driver";
inline constexpr const char* kHelperLogins[] = {"helper1", "helper2"};
// A first-time user: no consent and no vehicle yet, so the client starts them on onboarding.
inline constexpr const char* kNewcomerLogin = "newcomer";

// The point around which the demo lives: the default map centre of the client.
inline constexpr Point kDemoCentre{55.7522, 37.6156};
// A point the given degrees off the demo centre.
inline Point near(double dLat, double dLon) { return {kDemoCentre.lat + dLat, kDemoCentre.lon + dLon}; }

// One driver with a vehicle, two helpers available near the centre, professional helpers and places.
void seedDemo(Store& store);
// Neighbours of the demo: drivers waiting for help and another helper, for the home map.
void seedNeighbours(Store& store);

}  // namespace velmora::standin
