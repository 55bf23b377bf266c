/*
 * Checks that toggled() removes a code already in the list and appends one that is not.
 */
#include <gtest/gtest.h>

#include "ui/components/ToggleList.h"

using velmora::ui::components::toggled;

TEST(ToggleList, PresentCodeLeavesAtItsFirstPlaceAndAnyOtherJoinsAtTheEnd) {
    struct Case {
        QStringList codes;
        QString code;
        QStringList result;
    };
    // Only the first of two equal codes goes, so "rope", "jack", "rope" becomes "jack", "rope".
    // Comparison is case-sensitive: "Rope" joins beside "rope".
    const Case cases[] = {
        {{}, "rope", {"rope"}},
        {{"rope", "jack"}, "cables", {"rope", "jack", "cables"}},
        {{"rope", "jack", "cables"}, "jack", {"rope", "cables"}},
        {{"rope", "jack", "rope"}, "rope", {"jack", "rope"}},
        {{"rope"}, "Rope", {"rope", "Rope"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toggled(c.codes, c.code), c.result)
            << c.codes.join(u',').toStdString() << " " << c.code.toStdString();
}
