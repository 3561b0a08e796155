/*
 * Each system owns its emitters and one pool per emitter, keyed by the emitter's address. Emitters
 * ask getNewParticle for particles and give them back through release. update steps the emitters,
 * drops the completed ones, then steps every live particle. render draws each emitter's pool under
 * its blend and batch state. The default sprite is looked up lazily from the process-wide image
 * provider.
 */
#include "org/brenlo/tavix/particles/ParticleSystem.h"

#include <algorithm>
#include <stdexcept>

#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"
#include "org/brenlo/tavix/particles/ParticleEmitter.h"
#include "org/brenlo/tavix/util/Log.h"

namespace tavix {

namespace {

// Shared by every system; empty until setImageProvider is called, and findSprite then gives null.
ParticleSystem::ImageProvider& provider() {
    static ParticleSystem::ImageProvider p;
    return p;
}

int checkedPoolSize(int size) {
    if (size < 0) throw std::invalid_argument("A particle pool cannot hold " + std::to_string(size) + " particles");
    return size;
}

}  // namespace

void ParticleSystem::setImageProvider(ImageProvider p) { provider() = std::move(p); }

ParticleSystem::ImageProvider ParticleSystem::getImageProvider() { return provider(); }

std::shared_ptr<Image> ParticleSystem::findSprite(const std::string& name) {
    return provider() ? provider()(name) : nullptr;
}

SGL& ParticleSystem::GL() {
    return Renderer::current();
}

// Members are built in declaration order, so the size is checked before the dummy exists. The
// virtual call in the body resolves to ParticleSystem's own createParticle, not an override.
ParticleSystem::ParticleSystem(std::string id, std::optional<std::string> defaultImageName, int maxParticlesPerEmitter)
    : maxParticlesPerEmitter(checkedPoolSize(maxParticlesPerEmitter)), dummy(this), id(std::move(id)) {
    setDefaultImageName(std::move(defaultImageName));
    dummy = createParticle(this);
}

ParticleSystem::~ParticleSystem() {
    for (auto& emitter : emitters) emitter->detach(this);
}

// Dropping the cached sprite makes the next loadSprite look the new name up.
void ParticleSystem::setDefaultImageName(std::optional<std::string> name) {
    defaultImageName = std::move(name);
    sprite = nullptr;
}

// A lookup that finds nothing leaves sprite null, so it is tried again on every update and render.
void ParticleSystem::loadSprite() {
    if (!sprite && defaultImageName) sprite = findSprite(*defaultImageName);
}

Particle ParticleSystem::createParticle(ParticleSystem* system) { return Particle(system); }

// The pool comes from reused storage when any is kept; null and duplicate emitters are ignored.
void ParticleSystem::addEmitter(std::shared_ptr<ParticleEmitter> emitter) {
    if (!emitter || particlesByEmitter.count(emitter.get())) return;
    ParticlePool pool = ParticlePool::reused();
    pool.open(static_cast<std::size_t>(maxParticlesPerEmitter));
    particlesByEmitter.emplace(emitter.get(), std::move(pool));
    emitters.push_back(std::move(emitter));
}

void ParticleSystem::removeEmitter(const std::shared_ptr<ParticleEmitter>& emitter) {
    auto found = std::find(emitters.begin(), emitters.end(), emitter);
    if (found == emitters.end()) return;
    emitters.erase(found);
    // Erasing the pool destroys it, which hands its storage back for reuse.
    particlesByEmitter.erase(emitter.get());
    emitter->detach(this);
}

// Each call passes a copy of the front pointer: removeEmitter takes a reference, and erasing the
// list element would otherwise destroy what it refers to.
void ParticleSystem::removeAllEmitters() {
    while (!emitters.empty()) removeEmitter(std::shared_ptr<ParticleEmitter>(emitters.front()));
}

void ParticleSystem::remove() {
    particlesByEmitter.clear();
    for (auto& emitter : emitters) emitter->detach(this);
    emitters.clear();
}

ParticlePool* ParticleSystem::getPool(const ParticleEmitter* emitter) {
    auto found = particlesByEmitter.find(emitter);
    return found == particlesByEmitter.end() ? nullptr : &found->second;
}

// Checking freeCount first is what take() requires. Returning the dummy means callers always get a
// particle, and release later ignores it.
Particle* ParticleSystem::getNewParticle(ParticleEmitter* emitter, float life) {
    ParticlePool* pool = getPool(emitter);
    if (pool && pool->freeCount() > 0) {
        Particle* p = pool->take([this] { return createParticle(this); });
        p->init(emitter, life);
        p->setImage(sprite.get());
        return p;
    }
    Log::warn("Ran out of particles (increase the limit)!");
    return &dummy;
}

void ParticleSystem::release(Particle* particle) {
    if (particle == &dummy) return;
    // A particle whose emitter has no pool here is not stacked anywhere.
    if (ParticlePool* pool = getPool(particle->getEmitter())) pool->release(particle);
}

// Every pool is walked, matching particles by their emitter rather than by pool. A life of -1
// makes update and render skip them.
void ParticleSystem::releaseAll(ParticleEmitter* emitter) {
    for (auto& [owner, pool] : particlesByEmitter) {
        pool.eachMade([&](Particle& p) {
            if (p.inUse() && p.getEmitter() == emitter) {
                p.setLife(-1);
                release(&p);
            }
        });
    }
}

void ParticleSystem::update(int delta) {
    loadSprite();
    removeMe.clear();
    // Copies of the pointers: an emitter may be removed from the list while it is walked.
    for (std::size_t i = 0; i < emitters.size(); ++i) {
        std::shared_ptr<ParticleEmitter> emitter = emitters[i];
        emitter->update(this, delta);
        if (removeCompletedEmitters && emitter->completed()) {
            removeMe.push_back(emitter);
            // The pool goes at once, so none of its particles is stepped this frame.
            particlesByEmitter.erase(emitter.get());
        }
    }
    for (auto& gone : removeMe) {
        emitters.erase(std::find(emitters.begin(), emitters.end(), gone));
        gone->detach(this);
    }
    removeMe.clear();
    // Never cleared again, even if emitters are added later.
    if (emitters.empty()) finnished = true;
    for (auto& [owner, pool] : particlesByEmitter) {
        pool.eachMade([&](Particle& p) {
            if (p.getLife() > 0) p.update(delta);
        });
    }
}

void ParticleSystem::render() { render(x, y); }

// The translation and blend changes are undone on the way out, leaving the GL state as it was.
void ParticleSystem::render(float px, float py) {
    loadSprite();
    SGL& gl = GL();
    gl.glTranslatef(px, py, 0);
    if (blendingMode == BLEND_ADDITIVE) gl.glBlendFunc(SGL::GL_SRC_ALPHA, SGL::GL_ONE);
    if (usePoints_) gl.glEnable(SGL::GL_POINT_SMOOTH);
    TextureImpl::bindNone();
    for (auto& emitter : emitters) {
        ParticlePool* pool = getPool(emitter.get());
        if (!pool) continue;
        if (emitter->useAdditive()) gl.glBlendFunc(SGL::GL_SRC_ALPHA, SGL::GL_ONE);
        Image* batch = emitter->getImage() ? emitter->getImage().get() : sprite.get();
        // Oriented and point emitters draw each particle on its own; the rest share one open
        // image.
        bool batched = !emitter->isOriented() && !emitter->usePoints(this);
        // Quads need the batch open; without any image only points can be drawn.
        if (batched && batch) batch->startUse();
        pool->eachMade([&](Particle& p) {
            if (p.getLife() <= 0) return;
            if (batched && !batch && p.getUsePoints() != Particle::USE_POINTS) return;
            p.render();
        });
        if (batched && batch) batch->endUse();
        // Each additive emitter restores normal alpha blending after it, even when the system
        // itself is additive.
        if (emitter->useAdditive()) gl.glBlendFunc(SGL::GL_SRC_ALPHA, SGL::GL_ONE_MINUS_SRC_ALPHA);
    }
    if (usePoints_) gl.glDisable(SGL::GL_POINT_SMOOTH);
    if (blendingMode == BLEND_ADDITIVE) gl.glBlendFunc(SGL::GL_SRC_ALPHA, SGL::GL_ONE_MINUS_SRC_ALPHA);
    gl.glTranslatef(-px, -py, 0);
}

void ParticleSystem::reset() {
    // The emitters first kill their live particles, so the pools' free lists get every particle exactly once.
    for (auto& emitter : emitters) emitter->resetState();
    for (auto& [owner, pool] : particlesByEmitter) pool.reset();
}

}  // namespace tavix
