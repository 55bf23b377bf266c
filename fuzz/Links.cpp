// Feeds any text to the parser of links into the app (sign-in, request, share), as the system hands
// them over from a browser, a notification or another app. Whatever it accepts must hold up: a
// sign-in with a code, a share token that names one path segment's worth of text, and a shared
// request that reaches its screen with the token it came with.

#include "Expect.h"
#include "app/Routes.h"
#include "data/DeepLink.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace velmora;
using fuzz::expect;

void checkShare(const data::ShareLink& link) {
    expect(!link.token.isEmpty() && link.token != u"." && link.token != u"..",
           "a share token is never empty, \".\" or \"..\"");
    const auto match = app::matchRoute(app::helperRoute(1, link.token));
    expect(match.has_value() && match->pattern == app::route::HELPER, "a shared request's route matches");
    expect(app::shareArg(*match) == link.token, "a shared request's screen gets the token of its link");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const data::DeepLink link = data::parseDeepLink(fuzz::text(data, size));
    if (const auto* signIn = std::get_if<data::SignInLink>(&link))
        expect(!signIn->code.isEmpty(), "a sign-in link carries a code");
    if (const auto* share = std::get_if<data::ShareLink>(&link))
        checkShare(*share);
    return 0;
}
