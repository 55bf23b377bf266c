// Writes the map page as the client assembles it, for the browser tests and the benchmark:
//   velmora-map-page OUTPUT LAT LON ZOOM
#include "ui/components/MapPage.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s OUTPUT LAT LON ZOOM\n", argv[0]);
        return 2;
    }
    using namespace velmora::ui::components;
    const auto page = assembleMapPage(readMapResource, std::atof(argv[2]), std::atof(argv[3]), std::atof(argv[4]));
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!page || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    return out.write(page->toUtf8()) >= 0 ? 0 : 1;
}
