/*
 * Feeds parseDeepLink a table of addresses and compares each result with the link expected of it.
 * Both sides go through describe, which turns a link into one line of text, so a mismatch prints
 * readable words beside the address that caused it. The table runs through sign-in, request and
 * share links in turn, mixing forms that are read with near misses that must give no link.
 */
#include "data/DeepLink.h"

#include <gtest/gtest.h>

namespace velmora::data {
namespace {

// Tries the link forms one after another; a link that holds none of them ends as "none", which is
// what the `{}` rows expect.
std::string describe(const DeepLink& link) {
    if (const auto* signIn = std::get_if<SignInLink>(&link)) {
        // A nonce that is present but empty still adds the word: code abc gives "sign-in abc"
        // without a nonce and "sign-in abc nonce " with an empty one, so the two cannot pass for
        // each other.
        return "sign-in " + signIn->code.toStdString() +
               (signIn->nonce ? " nonce " + signIn->nonce->toStdString() : "");
    }
    if (const auto* request = std::get_if<RequestLink>(&link)) {
        return "request " + std::to_string(request->id);
    }
    if (const auto* share = std::get_if<ShareLink>(&link)) {
        return "share " + share->token.toStdString();
    }
    return "none";
}

TEST(DeepLink, ReadsEachFormAndIgnoresWhatDoesNotHoldUp) {
    // Near misses sit beside the forms they resemble. Request 9223372036854775807 is the largest
    // signed 64-bit number and is read; one more gives no link. A share token may keep its outer
    // spaces, as " tok " does, but one of nothing except whitespace gives no link.
    const struct {
        const char* uri;
        DeepLink link;
    } cases[] = {
        {"velmora://auth?code=abc123", SignInLink{"abc123"}},
        {"velmora://auth?code=abc&state=x", SignInLink{"abc"}},
        {"velmora://auth/done?state=x&code=a%2Bb%20c", SignInLink{"a+b c"}},
        {"velmora://auth?code=abc&nonce=n1", SignInLink{"abc", "n1"}},
        {"velmora://auth?nonce=n%2B1&code=abc", SignInLink{"abc", "n+1"}},
        {"velmora://auth?code=abc&nonce=", SignInLink{"abc", ""}},
        {"velmora://auth?nonce=n1", {}},
        {"velmora://auth?code=", {}},
        {"velmora://auth", {}},
        {"velmora://auth?xcode=abc", {}},
        {"velmora://authority?code=abc", {}},
        {"velmora://auth@evil.example?code=abc", {}},
        {"VELMORA://auth?code=abc", {}},
        {"velmora://AUTH?code=abc", {}},

        {"velmora://request/42", RequestLink{42}},
        {"velmora://request/42?from=notification", RequestLink{42}},
        {"velmora://request/9223372036854775807", RequestLink{9223372036854775807}},
        {"velmora://request/9223372036854775808", {}},
        {"velmora://request/abc", {}},
        {"velmora://request/+42", {}},
        {"velmora://request/ 42", {}},
        {"velmora://request/42#top", {}},
        {"velmora://request/", {}},
        {"velmora://REQUEST/42", {}},

        {"https://velmora.example/r/tok123?utm=1#frag", ShareLink{"tok123"}},
        {"https://velmora.example/r/tok#frag?x", ShareLink{"tok"}},
        {"VELMORA://AUTH/r/tok", ShareLink{"tok"}},
        {"https://velmora.example/r/", {}},
        {"https://velmora.example/r/?x=1", {}},
        {"https://velmora.example/r/.", {}},
        {"https://velmora.example/r/..#x", {}},
        {"https://velmora.example/r/ \t?x=1", {}},
        {"/r/\x1c", {}},
        {"https://velmora.example/r/ tok ", ShareLink{" tok "}},

        {"https://velmora.example/privacy", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describe(parseDeepLink(QString::fromUtf8(c.uri))), describe(c.link)) << c.uri;
    }
}

}  // namespace
}  // namespace velmora::data
