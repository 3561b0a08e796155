#include "kx/utils/Random.h"

#include <chrono>

namespace kx {

namespace {

class Generator : public Random {
public:
    explicit Generator(std::uint64_t seed) : engine(seed) {}
    int nextInt(int bound) override { return std::uniform_int_distribution<int>(0, bound - 1)(engine); }

private:
    std::mt19937_64 engine;
};

}  // namespace

std::shared_ptr<Random> Random::fromClock() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return seeded(std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

std::shared_ptr<Random> Random::seeded(std::uint64_t seed) { return std::make_shared<Generator>(seed); }

}  // namespace kx
