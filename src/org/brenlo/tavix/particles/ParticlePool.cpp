#include "org/brenlo/tavix/particles/ParticlePool.h"

#include <mutex>

namespace tavix {

namespace {

struct Kept {
    std::mutex lock;
    std::vector<ParticlePool> pools;
};

Kept& kept() {
    // Never destroyed: pools of static systems may go after it would.
    static Kept* k = new Kept;
    return *k;
}

}  // namespace

ParticlePool ParticlePool::reused() {
    Kept& k = kept();
    std::lock_guard<std::mutex> hold(k.lock);
    if (k.pools.empty()) return {};
    ParticlePool pool = std::move(k.pools.back());
    k.pools.pop_back();
    return pool;
}

ParticlePool::~ParticlePool() {
    // A moved-from pool has no storage.
    if (particles.capacity() == 0) return;
    particles.clear();
    available.clear();
    lowest = SIZE_MAX;
    Kept& k = kept();
    std::lock_guard<std::mutex> hold(k.lock);
    if (k.pools.size() < KEPT_STORAGE) {
        if (k.pools.capacity() < KEPT_STORAGE) k.pools.reserve(KEPT_STORAGE);
        k.pools.push_back(std::move(*this));
    }
}

Particle* ParticlePool::take() {
    Particle* p = available.back();
    available.pop_back();
    lowest = std::min(lowest, std::size_t(p - particles.data()));
    return p;
}

void ParticlePool::reset() {
    available.clear();
    available.reserve(particles.size());
    for (Particle& p : particles) available.push_back(&p);
}

}  // namespace tavix
