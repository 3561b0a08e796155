/*
 * One process-wide state, built on the first call, serves every emitter. next() answers 0 while
 * any Hold lives, otherwise asks the replacement source if one is set, and otherwise draws from
 * the engine.
 */
#include "org/brenlo/tavix/particles/ParticleRandom.h"

#include <chrono>
#include <random>

namespace tavix {

namespace {

struct State {
    // Seeded from the steady clock's tick count, so runs differ unless seed() is called.
    std::mt19937_64 engine{static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    std::function<float()> source;
    // Counts the Holds alive, so nested Holds keep next() at 0 until the outermost one goes.
    int held = 0;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

float ParticleRandom::next() {
    State& s = state();
    if (s.held > 0) return 0.0f;
    if (s.source) return s.source();
    // 24 random bits make every float of [0, 1) in steps of 2^-24, never 1 itself.
    return static_cast<float>(s.engine() >> 40) * (1.0f / 16777216.0f);
}

// Clearing the source makes next() draw from the reseeded engine again.
void ParticleRandom::seed(std::uint64_t value) {
    state().engine.seed(value);
    state().source = nullptr;
}

void ParticleRandom::setSource(std::function<float()> source) { state().source = std::move(source); }

std::function<float()> ParticleRandom::getSource() { return state().source; }

ParticleRandom::Hold::Hold() { ++state().held; }

ParticleRandom::Hold::~Hold() { --state().held; }

}  // namespace tavix
