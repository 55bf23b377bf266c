#pragma once

#include <QString>

namespace velmora::model {

// The shortest text that reads back as the same double, in the form the service and the map page
// expect: at least one fractional digit, plain notation from 1.0E-3 up to below 1.0E7 and
// scientific notation outside it ("14.0", "55.7522", "5.0E-4", "1.0E7", "-0.0").
// NaN and infinities read "NaN", "Infinity" and "-Infinity".
QString formatDouble(double value);

// The same shortest digits always in plain notation ("5.0E-4" reads "0.0005", "1.0E7" reads
// "10000000.0"), for links to outside services that do not read scientific notation. NaN and
// infinities as above.
QString formatPlainDouble(double value);

}  // namespace velmora::model
