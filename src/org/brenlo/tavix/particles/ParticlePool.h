#pragma once
// The particles of one emitter and the stack of those that are free. A pool has a fixed number of slots, but
// a slot's particle is made only when it is first handed out: an effect that shows twenty particles of its
// 2000 holds twenty, which keeps a chain reaction's hundred pools small and quick to start.
#include <cstddef>
#include <utility>
#include <vector>

#include "org/brenlo/tavix/particles/Particle.h"

namespace tavix {

class ParticlePool {
public:
    /// How many pools' storage is kept for reuse at most.
    static constexpr std::size_t KEPT_STORAGE = 128;

    /// An empty pool, on the storage of a pool that went earlier when one was kept: a chain reaction starts
    /// a hundred emitters in one frame, and fresh storage costs it allocations and page faults.
    static ParticlePool reused();

    ParticlePool() = default;
    ParticlePool(ParticlePool&&) = default;
    ParticlePool& operator=(ParticlePool&&) = default;
    /// Keeps the storage for a later pool while fewer than KEPT_STORAGE are kept.
    ~ParticlePool();

    /// Sets the pool up with this many free slots and no particle made; room for all of them is reserved, so
    /// particles never move and handing out or freeing one never allocates.
    void open(std::size_t slots);
    std::size_t slots() const { return count; }
    /// Every particle becomes free again, in slot order, so the last slot is handed out first.
    void reset();
    std::size_t freeCount() const { return available.size() + fresh; }
    /// Takes the free particle handed out next (there must be one); a slot never handed out before gets its
    /// particle from make().
    template <class Make>
    Particle* take(Make&& make) {
        if (!available.empty()) {
            Particle* p = available.back();
            available.pop_back();
            return p;
        }
        --fresh;
        made.push_back(std::forward<Make>(make)());
        return &made.back();
    }
    /// Puts a particle of this pool back on the free stack.
    void release(Particle* particle) { available.push_back(particle); }
    /// The particles made so far, in slot order; the slots before them have never been handed out.
    template <class Visit>
    void eachMade(Visit&& visit) {
        for (std::size_t k = made.size(); k-- > 0;) visit(made[k]);
    }
    std::size_t madeCount() const { return made.size(); }
    /// The particle of a slot that has been handed out at least once.
    Particle& slot(std::size_t index) { return made[count - 1 - index]; }
    /// The free stack's top, or null when only never handed out slots are free.
    const Particle* nextFreed() const { return available.empty() ? nullptr : available.back(); }
    const Particle* storage() const { return made.data(); }
    std::size_t storageCapacity() const { return made.capacity(); }

private:
    // made[k] is the particle of slot count - 1 - k: slots are handed out from the last down.
    std::vector<Particle> made;
    // Freed particles, stacked above the never handed out slots 0 to fresh - 1 (the last of which goes next).
    std::vector<Particle*> available;
    std::size_t count = 0;
    std::size_t fresh = 0;
};

}  // namespace tavix
