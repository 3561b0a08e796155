#pragma once
// The fixed particles of one emitter and the stack of those that are free.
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

    std::vector<Particle> particles;
    std::vector<Particle*> available;
};

}  // namespace tavix
