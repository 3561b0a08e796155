/*
 * Keeps the storage of destroyed pools in one process-wide list, guarded by a mutex, for later
 * pools to reuse. A dying pool that owns storage empties itself and moves into the list while
 * fewer than KEPT_STORAGE are kept. reused() takes the most recently kept one.
 */
#include "org/brenlo/tavix/particles/ParticlePool.h"

#include <mutex>

namespace tavix {

namespace {

struct Kept {
    std::mutex lock;
    std::vector<ParticlePool> pools;
};

// Built on first use.
Kept& kept() {
    // Never destroyed: pools of static systems may go after it would.
    static Kept* k = new Kept;
    return *k;
}

}  // namespace

ParticlePool ParticlePool::reused() {
    Kept& k = kept();
    std::lock_guard<std::mutex> hold(k.lock);
    // With nothing kept, the caller gets a default pool with no storage; open() then allocates.
    if (k.pools.empty()) return {};
    ParticlePool pool = std::move(k.pools.back());
    k.pools.pop_back();
    return pool;
}

ParticlePool::~ParticlePool() {
    // A moved-from pool has no storage.
    if (made.capacity() == 0) return;
    made.clear();
    available.clear();
    count = fresh = 0;
    Kept& k = kept();
    std::lock_guard<std::mutex> hold(k.lock);
    // When the list is full, this pool's storage is freed along with it.
    if (k.pools.size() < KEPT_STORAGE) {
        if (k.pools.capacity() < KEPT_STORAGE) k.pools.reserve(KEPT_STORAGE);
        k.pools.push_back(std::move(*this));
    }
}

// Clearing before reserving keeps any reused capacity, so a kept pool of 2000 slots reopens
// without allocating; every slot starts as never handed out.
void ParticlePool::open(std::size_t slots) {
    made.clear();
    made.reserve(slots);
    available.clear();
    available.reserve(slots);
    count = fresh = slots;
}

// eachMade walks from the last made particle down, so made[0] (slot count - 1) ends on top. With
// 2000 slots and 20 made, 20 are stacked and fresh becomes 1980.
void ParticlePool::reset() {
    available.clear();
    eachMade([&](Particle& p) { available.push_back(&p); });
    fresh = count - made.size();
}

}  // namespace tavix
