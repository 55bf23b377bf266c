/*
 * Exercises Lazy, which builds its value from the callable given to get() and returns that same
 * object on later reads. The tests cover reads after the build, several first reads at once, and a
 * build that throws.
 */
#include "di/Lazy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace velmora::di {
namespace {

// A mutex that counts how often it is taken.
struct CountingLock {
    // Static because the test cannot reach the lock that Lazy uses; the count spans all instances,
    // so it is compared with an earlier reading, not with zero.
    static inline std::atomic<int> taken = 0;
    void lock() {
        ++taken;
        mutex_.lock();
    }
    void unlock() { mutex_.unlock(); }

private:
    std::mutex mutex_;
};

TEST(Lazy, ReadsOfABuiltValueTakeNoLock) {
    Lazy<int, CountingLock> value;
    EXPECT_EQ(value.get([] { return std::make_unique<int>(7); }), 7);
    const int afterBuild = CountingLock::taken;
    int builds = 0;
    for (int i = 0; i < 1000; ++i) {
        value.get([&] {
            ++builds;
            return std::make_unique<int>(8);
        });
    }
    EXPECT_EQ(CountingLock::taken, afterBuild);
    EXPECT_EQ(builds, 0);
}

TEST(Lazy, FirstReadersAtOnceShareOneBuild) {
    constexpr int kReaders = 8;
    Lazy<int> value;
    std::atomic<int> builds = 0;
    // Holds each thread until all eight have arrived, so that their first reads overlap.
    std::latch start(kReaders);
    std::vector<int*> seen(kReaders);
    std::vector<std::thread> readers;
    for (int i = 0; i < kReaders; ++i) {
        readers.emplace_back([&, i] {
            start.arrive_and_wait();
            // Each thread writes only its own element, so the vector needs no lock.
            seen[i] = &value.get([&] {
                ++builds;
                return std::make_unique<int>(i);
            });
        });
    }
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(builds, 1);
    for (int* p : seen)
        EXPECT_EQ(p, seen.front());
}

TEST(Lazy, AFailedBuildPublishesNothingAndTheNextReadBuildsAgain) {
    Lazy<int> value;
    // The return type is spelled out because a body that only throws would deduce void.
    EXPECT_THROW(value.get([]() -> std::unique_ptr<int> { throw std::runtime_error("no"); }), std::runtime_error);
    EXPECT_FALSE(value.isBuilt());
    EXPECT_EQ(value.get([] { return std::make_unique<int>(3); }), 3);
    EXPECT_TRUE(value.isBuilt());
}

}  // namespace
}  // namespace velmora::di
