#pragma once

#include <unistd.h>

#include <cstdint>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's runtime (GCC installs no header of it).
extern "C" void __sanitizer_purge_allocator();
#endif

namespace velmora::test {

// The memory this process holds right now (its resident set), for checks that a hostile input
// leaves nothing large behind. Peaks pass unseen; what is still held afterwards is the fault.
inline std::int64_t residentBytes() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps freed memory in quarantine; hand it back first, so only what is still in
    // use counts.
    __sanitizer_purge_allocator();
#endif
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0;
    std::int64_t resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

inline constexpr std::int64_t kMiB = 1024 * 1024;

}  // namespace velmora::test
