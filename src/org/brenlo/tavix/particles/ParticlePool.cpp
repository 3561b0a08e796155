#include "org/brenlo/tavix/particles/ParticlePool.h"

namespace tavix {

void ParticlePool::reset() {
    available.clear();
    available.reserve(particles.size());
    for (Particle& p : particles) available.push_back(&p);
}

}  // namespace tavix
