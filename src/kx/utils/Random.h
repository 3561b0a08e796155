#pragma once
// The random numbers of one owner (a block pool, the spider): one generator per owner, seeded once,
// never a freshly seeded generator per draw (draws within one millisecond would all be equal). Tests
// hand an owner a scripted source instead.
#include <cstdint>
#include <memory>
#include <random>

namespace kx {

class Random {
public:
    virtual ~Random() = default;
    /// A uniform whole number in [0, bound); bound must be positive.
    virtual int nextInt(int bound) = 0;
    /// A uniform number in [0, 1), from 24 random bits.
    virtual float nextFloat() { return float(nextInt(1 << 24)) / float(1 << 24); }
    virtual bool nextBoolean() { return nextInt(2) == 1; }

    /// A generator seeded once from the clock, or from the installed seed source.
    static std::shared_ptr<Random> fromClock();
    /// While set, every new fromClock generator takes its seed from this source instead of the clock, so a
    /// test that plays the whole game gets the same numbers on every run; null goes back to the clock.
    static void setSeedSource(std::shared_ptr<Random> source);
    /// A generator with a fixed seed.
    static std::shared_ptr<Random> seeded(std::uint64_t seed);
};

}  // namespace kx
