#include "app/LargeBuffers.h"

#include <cstdlib>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velmora::app {

void returnLargeBuffersWhenFreed() {
#if defined(__GLIBC__)
    constexpr int kLargeBuffer = 1 << 20;
    // A threshold set here stays: the allocator no longer moves it, nor the trim threshold with it.
    mallopt(M_MMAP_THRESHOLD, kLargeBuffer);
    // The web engine's processes inherit the same rule, unless the user set tunables of their own.
    const std::string tunable = "glibc.malloc.mmap_threshold=" + std::to_string(kLargeBuffer);
    setenv("GLIBC_TUNABLES", tunable.c_str(), 0);
#endif
}

}  // namespace velmora::app
