// Run in the map library's worker when a screen gave the map back: what the screen's data built there
// is garbage, which an idle worker is seldom made to collect.
if (typeof self.gc === "function") self.gc();
