#pragma once
// The fixed particles of one emitter and the stack of those that are free.
#include <vector>

#include "org/brenlo/tavix/particles/Particle.h"

namespace tavix {

class ParticlePool {
public:
    /// Every particle becomes free again, in array order, so the last one is handed out first.
    void reset();

    std::vector<Particle> particles;
    std::vector<Particle*> available;
};

}  // namespace tavix
