// Writes the map page as the client assembles it, for the browser tests and the benchmark:
//   velmora-map-page OUTPUT LAT LON ZOOM [--light STYLE] [--dark STYLE] [--scheme dark] [--inset PX]
// Without styles the page has no base map and asks for nothing over the network.
#include "ui/components/MapPage.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool readOptions(int argc, char** argv, velmora::ui::components::BaseMap& base) {
    for (int i = 5; i + 1 < argc; i += 2) {
        const char* name = argv[i];
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (std::strcmp(name, "--light") == 0)
            base.lightStyle = value;
        else if (std::strcmp(name, "--dark") == 0)
            base.darkStyle = value;
        else if (std::strcmp(name, "--scheme") == 0)
            base.dark = value == u"dark";
        else if (std::strcmp(name, "--inset") == 0)
            base.bottomInset = value.toInt();
        else
            return false;
    }
    return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
    velmora::ui::components::BaseMap base;
    if (argc < 5 || !readOptions(argc, argv, base)) {
        std::fprintf(stderr,
                     "usage: %s OUTPUT LAT LON ZOOM [--light STYLE] [--dark STYLE] [--scheme dark] [--inset PX]\n",
                     argv[0]);
        return 2;
    }
    using namespace velmora::ui::components;
    const auto page =
        assembleMapPage(readMapResource, std::atof(argv[2]), std::atof(argv[3]), std::atof(argv[4]), base);
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!page || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    return out.write(page->toUtf8()) >= 0 ? 0 : 1;
}
