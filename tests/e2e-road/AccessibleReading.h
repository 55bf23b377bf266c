#pragma once

#include <QDBusConnection>
#include <QStringList>

namespace velmora::test {

// What a screen reader meets in an application over the accessibility bus, read as one would read
// it: every item from the application's root down. The faults are the items a user of a screen
// reader would trip on: one that takes the focus but has no name to be heard by, and one the reader
// offers although the window does not show it (hidden, wholly transparent, or on a page that is not
// open). An item that is only out of view, below the fold of a scrolled list or beside the page of
// a swiped row, is shown: a screen reader reaches it and scrolls it into view, as a user would.
// Each fault says where it is, for the failure message.
// Empty, with `reached` false, when no application answers on the bus.
struct AccessibleReading {
    bool reached = false;
    qsizetype items = 0;
    QStringList faults;
};

AccessibleReading readAccessible(const QDBusConnection& accessibilityBus);

}  // namespace velmora::test
