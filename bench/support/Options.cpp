/*
 * Reads numeric options and waits without blocking the event loop.
 */
#include "support/Options.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace velmora::bench {

// The first match wins and is raised to at least 1, so "0" gives 1; the fallback is returned
// unclamped, and a name without a value after it yields that.
int optionOr(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    return fallback;
}

void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace velmora::bench
