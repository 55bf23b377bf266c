// Feeds any text to the route matcher, as a route arrives from a saved back stack or a link, and
// every route the client builds from outside text back through it: what the builders write must
// match its own pattern and give back the ids, tokens and points it was built from.

#include "app/Routes.h"
#include "Expect.h"

#include <QHashFunctions>

#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

using namespace velmora;
using fuzz::expect;

constexpr qint64 kIds[] = {0, 1, -1, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()};

void checkBuilt(const QString& text, qint64 id) {
    const auto request = app::matchRoute(app::requestRoute(id));
    expect(request && request->pattern == app::route::REQUEST && app::idArg(*request) == id,
           "a request route gives back its id");

    const auto helper = app::matchRoute(app::helperRoute(id, text));
    expect(helper && helper->pattern == app::route::HELPER && app::idArg(*helper) == id,
           "a helper route gives back its id");

    const auto pick = app::matchRoute(app::pickRoute(text));
    expect(pick && pick->pattern == app::route::PICK && app::purposeArg(*pick) == text,
           "a pick route gives back its purpose");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzz::text(data, size);
    if (const auto match = app::matchRoute(text))
        app::screenArguments(*match);
    if (!text.isEmpty()) {
        for (const qint64 id : kIds)
            checkBuilt(text, id);
        checkBuilt(text, qint64(qHash(text)));
    }
    return 0;
}
