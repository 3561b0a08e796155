// Heap allocations per frame of the match-three play state's update, without a display, counted by a
// replaced global operator new: the board waiting for the player (the hint and tile-wave timers running, the
// cells pulsing), and a level played by the test bot from its first move to its end, where moves, cascades,
// refills and their effects run. The counters give the allocations of the median, the 95th percentile and the
// busiest frame, and the share of frames without any.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "kx/games/match3/PlayFixture.h"
#include "support/Bot.h"

namespace {
std::atomic<long> allocations{0};
}

// GCC cannot see that these deletes pair with the news below (both malloc/free) once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

std::vector<std::string> fullBoard() {
    std::vector<std::string> rows(13, std::string(20, '?'));
    rows[0] = rows[12] = std::string(20, '#');
    for (auto& r : rows) r.front() = r.back() = '#';
    return rows;
}

void report(benchmark::State& state, std::vector<long> perFrame) {
    std::sort(perFrame.begin(), perFrame.end());
    const auto none = std::count(perFrame.begin(), perFrame.end(), 0L);
    state.counters["median"] = double(perFrame[perFrame.size() / 2]);
    state.counters["p95"] = double(perFrame[perFrame.size() * 95 / 100]);
    state.counters["most"] = double(perFrame.back());
    state.counters["frames"] = double(perFrame.size());
    state.counters["frames_without"] = double(none) / double(perFrame.size());
}

void idleBoard(benchmark::State& state) {
    std::vector<long> perFrame;
    for (auto _ : state) {
        kxtest::PlayFixture f(fullBoard(), {kx::D::BOM, kx::D::TORL});
        f.play();
        // Past the first hint and tile wave, so their timers have run once.
        f.frames(2000);
        for (int i = 0; i < 3600; ++i) {
            const long before = allocations.load();
            f.frames();
            perFrame.push_back(allocations.load() - before);
        }
    }
    report(state, perFrame);
}

void playedLevel(benchmark::State& state) {
    std::vector<long> perFrame;
    kxtest::Bot::Outcome out;
    for (auto _ : state) {
        kxtest::PlayFixture f(fullBoard(), {kx::D::BOM, kx::D::TORL});
        f.play();
        kxtest::Match3Level level(*f.match3);
        auto frame = [&] {
            const long before = allocations.load();
            f.frames();
            perFrame.push_back(allocations.load() - before);
        };
        kxtest::Bot::Hands hands{frame, [&](int x, int y) {
                                     f.match3->mousePressed(0, x, y);
                                     frame();
                                 }};
        out = kxtest::Bot::play(level, hands, 60 * 60 * 10);
        if (!out.ended) state.SkipWithError("the bot did not clear the level");
    }
    report(state, perFrame);
    state.counters["moves"] = out.moves;
}

}  // namespace

BENCHMARK(idleBoard)->Name("Allocations/boardWaiting")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(playedLevel)->Name("Allocations/levelPlayedByTheBot")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
