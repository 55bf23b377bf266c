#include "support/LoopbackMapStyle.h"

#include <QByteArray>
#include <QtGlobal>

namespace velmora::test {

void useLoopbackMapStyle() {
    // Port 9 (discard) is one no test serves: the style's fetch is refused at once.
    qputenv("VELMORA_MAP_STYLE", QByteArrayLiteral("http://127.0.0.1:9/style.json"));
    qputenv("VELMORA_MAP_STYLE_DARK", QByteArrayLiteral("http://127.0.0.1:9/style-dark.json"));
}

namespace {

// Before main(), so that no test executable needs to remember it, and before any client process a
// test launches copies the environment.
const bool loopbackMapStyle = [] {
    useLoopbackMapStyle();
    return true;
}();

}  // namespace

}  // namespace velmora::test
