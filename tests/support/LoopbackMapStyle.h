#pragma once

namespace velmora::test {

// Points the base map's styles, light and dark, at an address on loopback where nothing listens, so a
// client that a test starts, in its own process or one it launches, draws the plain background instead
// of asking the resolver for the public style's host. Every test executable does this before main();
// a test that serves a style of its own names it over this, and puts this back when it is done.
void useLoopbackMapStyle();

}  // namespace velmora::test
