#pragma once

#include <gtest/gtest.h>

#include <string>

struct xcb_connection_t;

namespace velmora::test {

// The X display a test's clients run on, held open while they do. An X server resets once its last
// client has left and refuses whoever connects meanwhile, so a client started just after another
// left (or after the test's own look at the display) would find no display at all. While this holds
// a connection the server cannot reset; taking it waits out a reset already under way, under the
// tests' one limit.
class HeldDisplay {
public:
    // `name` as DISPLAY spells it; none: the test's own display.
    explicit HeldDisplay(const char* name = nullptr);
    ~HeldDisplay();
    HeldDisplay(const HeldDisplay&) = delete;
    HeldDisplay& operator=(const HeldDisplay&) = delete;

    ::testing::AssertionResult held() const;
    // Null unless held.
    xcb_connection_t* connection() const { return connection_; }

private:
    std::string name_;
    xcb_connection_t* connection_ = nullptr;
};

}  // namespace velmora::test
