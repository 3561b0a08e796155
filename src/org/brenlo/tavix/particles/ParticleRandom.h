#pragma once
// The one random generator of the particle emitters: seeded once from the clock on first use,
// reseeded or replaced by tests.
#include <cstdint>
#include <functional>

namespace tavix {

class ParticleRandom {
public:
    /// A uniform number in [0, 1).
    static float next();
    /// Restarts the generator from a fixed seed and drops any replacement source.
    static void seed(std::uint64_t value);
    /// Replaces the generator by a source of numbers in [0, 1); an empty source restores the generator.
    static void setSource(std::function<float()> source);
    /// The replacement source installed, or an empty one.
    static std::function<float()> getSource();

    /// While one lives, next() answers 0 and draws nothing: work done ahead of time leaves the sequence as
    /// it was.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };
};

}  // namespace tavix
