#include "support/QtPrinters.h"
#include "support/ScreenHarness.h"
#include "ui/components/Presentation.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using velmora::ui::components::Presentation;

namespace {

// Plain-http avatars load only from the service this client talks to: the installed session's,
// which in a test is not the compiled-in address.
TEST(AvatarAddress, PlainHttpOnlyFromTheSessionsService) {
    const Presentation presentation;
    const QString compiledIn = u"http://127.0.0.1:8080/media/a.jpg"_s;
    {
        velmora::test::ScreenHarness harness;
        const QString own = harness.service.baseUrl() + u"/media/a.jpg"_s;
        EXPECT_EQ(presentation.avatarSource(own), QUrl(own));
        EXPECT_EQ(presentation.avatarSource(u"https://cdn.example.org/a.jpg"_s),
                  QUrl(u"https://cdn.example.org/a.jpg"_s));
        if (!own.startsWith(u"http://127.0.0.1:8080/")) {
            EXPECT_TRUE(presentation.avatarSource(compiledIn).isEmpty());
        }
    }
    // Without a session no plain-http origin is trusted.
    EXPECT_TRUE(presentation.avatarSource(compiledIn).isEmpty());
    EXPECT_EQ(presentation.avatarSource(u"https://cdn.example.org/a.jpg"_s), QUrl(u"https://cdn.example.org/a.jpg"_s));
}

}  // namespace
