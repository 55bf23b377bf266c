#pragma once

#include <QStringList>

namespace velmora::test {

// The warnings and errors Qt reports once `recordWindowWarnings()` has installed its handler; a
// window test fails on any. The web engine module's notes on its own value types are left out:
// it prints them whenever a map's view is first loaded, whatever our QML does.
void recordWindowWarnings();
QStringList& windowWarnings();

}  // namespace velmora::test
