#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace velmora::di {

// A value built on its first read and kept from then on. Once built, a read is one atomic load and
// takes no lock; the first readers wait on the lock while one of them builds, then all get the same
// value. A build that throws publishes nothing, so the next read builds again.
template <class T, class Lock = std::mutex>
class Lazy {
public:
    // `build` returns std::unique_ptr<T>; it runs under the lock, at most once per published value.
    template <class Build>
    T& get(Build&& build) {
        if (T* const built = value_.load(std::memory_order_acquire))
            return *built;
        const std::lock_guard guard(lock_);
        if (T* const built = value_.load(std::memory_order_relaxed))
            return *built;
        owned_ = build();
        value_.store(owned_.get(), std::memory_order_release);
        return *owned_;
    }

    bool isBuilt() const { return value_.load(std::memory_order_acquire) != nullptr; }

private:
    Lock lock_;
    std::unique_ptr<T> owned_;
    std::atomic<T*> value_{nullptr};
};

}  // namespace velmora::di
