/*
 * Makes the random generators and a process-wide seed source. With a source set, fromClock takes
 * each new seed from it, so seeding the source fixes every generator made after that; with none,
 * the steady clock seeds. setSeedSource installs or, given null, clears the source.
 */
#include "kx/utils/Random.h"

#include <chrono>
#include <cstdint>

#include "org/brenlo/tavix/util/ProcessDefaults.h"

namespace kx {

namespace {

class Generator : public Random {
public:
    explicit Generator(std::uint64_t seed) : engine(seed) {}
    // bound must be at least 1; results run from 0 to bound - 1.
    int nextInt(int bound) override { return std::uniform_int_distribution<int>(0, bound - 1)(engine); }

private:
    std::mt19937_64 engine;
};

std::shared_ptr<Random>& seedSource() {
    static std::shared_ptr<Random> source;
    return source;
}

// A process default: a test that seeds the game's generators gives the clock back.
const bool defaultsListed =
    (tavix::ProcessDefaults::add(tavix::ProcessDefaults::held("Random seed source", seedSource())), true);

}  // namespace

void Random::setSeedSource(std::shared_ptr<Random> source) { seedSource() = std::move(source); }

std::shared_ptr<Random> Random::fromClock() {
    // Seeds come from 0 to INT32_MAX - 1.
    if (auto& source = seedSource()) return seeded(std::uint64_t(source->nextInt(INT32_MAX)));
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Nanoseconds on the steady clock, so two generators made in quick succession still get
    // different seeds.
    return seeded(std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

std::shared_ptr<Random> Random::seeded(std::uint64_t seed) { return std::make_shared<Generator>(seed); }

}  // namespace kx
