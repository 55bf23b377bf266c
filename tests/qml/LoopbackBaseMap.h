#pragma once

#include <QColor>
#include <QProcess>
#include <QString>

namespace velmora::test {

// The map page's browser tests' base map on loopback (tests/map/browser/tileServer.mjs), served by
// node for as long as this lives: a style per scheme over tiles of one colour each, so a map's
// pixels tell its streets from the plain background it draws without them.
class LoopbackBaseMap {
public:
    LoopbackBaseMap();
    ~LoopbackBaseMap();

    // "http://127.0.0.1:<port>"; empty when the server did not start.
    QString origin() const { return origin_; }
    // The address of the style "light" or "dark"; "rejected" is one the map library refuses, and
    // any other name has no style.
    QString styleUrl(const char* name) const;
    // The colour of every tile of the scheme's style.
    static QColor tiles(bool dark);

private:
    QProcess node_;
    QString origin_;
};

}  // namespace velmora::test
