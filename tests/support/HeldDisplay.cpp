/*
 * Opens an xcb connection, trying again until the deadline, and keeps it until destruction; held()
 * turns the outcome into a test result that tells a missing display name from a refused
 * connection.
 */
#include "support/HeldDisplay.h"

#include <QDeadlineTimer>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>

#include "support/EventLoop.h"

namespace velmora::test {

HeldDisplay::HeldDisplay(const char* name) {
    if (name == nullptr)
        name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        return;
    name_ = name;
    const QDeadlineTimer deadline(kPatienceMs);
    for (;;) {
        // xcb_connect does not return null on failure: the error has to be asked for, and even a
        // failed connection must be disconnected to free it.
        xcb_connection_t* connection = xcb_connect(name, nullptr);
        if (!xcb_connection_has_error(connection)) {
            connection_ = connection;
            return;
        }
        xcb_disconnect(connection);
        if (deadline.hasExpired())
            return;
        QThread::msleep(20);
    }
}

HeldDisplay::~HeldDisplay() {
    if (connection_ != nullptr)
        xcb_disconnect(connection_);
}

::testing::AssertionResult HeldDisplay::held() const {
    if (name_.empty())
        return ::testing::AssertionFailure() << "no display: run under xvfb-run";
    if (connection_ == nullptr)
        return ::testing::AssertionFailure() << "the display " << name_ << " took no connection";
    return ::testing::AssertionSuccess();
}

}  // namespace velmora::test
