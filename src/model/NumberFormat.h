#pragma once

#include <QString>

namespace velmora::model {

// The shortest text that reads back as the same double, in the form the service and the map page
// expect: at least one fractional digit, plain notation from 1.0E-3 up to below 1.0E7 and
// scientific notation outside it ("14.0", "55.7522", "5.0E-4", "1.0E7", "-0.0").
// NaN and infinities read "NaN", "Infinity" and "-Infinity".
QString formatDouble(double value);

}  // namespace velmora::model
