#pragma once
// The content tools' one way of spreading work over threads: every index below a count is handed out once,
// in order, to whichever thread is free.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace kxtools {

/// Calls work(i) for every i below count on up to `most` threads (never more than the machine has). Each
/// thread first makes its own work with makeWork(), for state a library wants per thread.
template <class MakeWork>
void parallelFor(std::size_t count, unsigned most, MakeWork makeWork) {
    unsigned threads = std::max(1u, std::min(most, std::thread::hardware_concurrency()));
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            auto work = makeWork();
            for (std::size_t i; (i = next.fetch_add(1)) < count;) work(i);
        });
    }
    for (auto& thread : pool) thread.join();
}

}  // namespace kxtools
