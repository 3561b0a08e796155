#pragma once
// The fixed particles of one emitter and the stack of those that are free.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "org/brenlo/tavix/particles/Particle.h"

namespace tavix {

class ParticlePool {
public:
    /// How many pools' storage is kept for reuse at most.
    static constexpr std::size_t KEPT_STORAGE = 128;

    /// An empty pool, on the storage of a pool that went earlier when one was kept: a chain reaction starts
    /// a hundred emitters in one frame, and fresh pools of thousands of particles cost it page faults.
    static ParticlePool reused();

    ParticlePool() = default;
    ParticlePool(ParticlePool&&) = default;
    ParticlePool& operator=(ParticlePool&&) = default;
    /// Keeps the storage for a later pool while fewer than KEPT_STORAGE are kept.
    ~ParticlePool();

    /// Every particle becomes free again, in array order, so the last one is handed out first.
    void reset();
    /// Takes the free particle handed out next.
    Particle* take();
    /// The particles that have ever been handed out, and the free ones among them: those before have never
    /// lived, since the pool hands out from its end, so walking the pool can start here.
    std::size_t firstTaken() const { return std::min(lowest, particles.size()); }

    std::vector<Particle> particles;
    std::vector<Particle*> available;

private:
    // The lowest index handed out since the particles were made.
    std::size_t lowest = SIZE_MAX;
};

}  // namespace tavix
