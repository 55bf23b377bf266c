#pragma once

namespace velmora::app {

// Makes every buffer of a mebibyte or more its own mapping, given back to the system when freed, in
// this process and in the web engine's processes it starts. The map page reaches the web engine as
// one text of over a megabyte, which both sides convert in several buffers of many megabytes; by the
// allocator's own rule the first of them raises its threshold, so the rest come from the heap and
// their pages stay with the process after they are freed. Call it first, before any thread starts.
void returnLargeBuffersWhenFreed();

}  // namespace velmora::app
