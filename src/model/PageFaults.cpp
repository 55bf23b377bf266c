#include "model/PageFaults.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace velmora::model::detail {

namespace {

// Below this a buffer is likely to sit in pages the heap holds already, and the call would cost
// more than the faults it saves.
constexpr std::size_t kFewestBytes = 256 * 1024;

}  // namespace

void faultInPages(void* begin, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (bytes < kFewestBytes)
        return;
    static const std::uintptr_t pageSize = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = std::uintptr_t(begin);
    const std::uintptr_t first = (start + pageSize - 1) & ~(pageSize - 1);
    const std::uintptr_t end = (start + bytes) & ~(pageSize - 1);
    // A refusal (a kernel before 5.14) leaves the pages to fault one by one, as without the call.
    if (first < end)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)begin;
    (void)bytes;
#endif
}

}  // namespace velmora::model::detail
