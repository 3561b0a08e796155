#pragma once
// A set of emitters, each with a fixed pool of particles, updated and drawn once per frame by its owner.
// Sprites come from an image provider the game installs (its particle atlas), looked up by name.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "org/brenlo/tavix/particles/Particle.h"
#include "org/brenlo/tavix/particles/ParticlePool.h"

namespace tavix {

class Image;
class ParticleEmitter;
class SGL;

class ParticleSystem {
public:
    static constexpr int BLEND_ADDITIVE = 1;
    static constexpr int BLEND_COMBINE = 2;

    /// Finds a particle sprite by name; null when there is none. The provider keeps its images alive.
    using ImageProvider = std::function<std::shared_ptr<Image>(const std::string&)>;

    /// Installs the source of particle sprites (the game's "PARTICLES" atlas); an empty one finds nothing.
    static void setImageProvider(ImageProvider provider);
    static ImageProvider getImageProvider();
    /// The sprite of that name from the installed provider, or null.
    static std::shared_ptr<Image> findSprite(const std::string& name);

    /// Fails with std::invalid_argument when the pool size is negative.
    ParticleSystem(std::string id, std::optional<std::string> defaultImageName, int maxParticlesPerEmitter);
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;
    virtual ~ParticleSystem();

    /// Appends the emitter and builds its pool; an emitter already in the system is left as it is.
    virtual void addEmitter(std::shared_ptr<ParticleEmitter> emitter);
    virtual void removeEmitter(const std::shared_ptr<ParticleEmitter>& emitter);
    virtual void removeAllEmitters();
    /// Drops every emitter and pool at once; the next update marks the system finished.
    virtual void remove();

    virtual Particle createParticle(ParticleSystem* system);
    /// A free particle of the emitter's pool set up for a new life, or the dummy (with a warning) when none is free.
    virtual Particle* getNewParticle(ParticleEmitter* emitter, float life);
    virtual void release(Particle* particle);
    /// Kills and frees every live particle of the emitter.
    virtual void releaseAll(ParticleEmitter* emitter);

    virtual void update(int delta);
    virtual void render();
    virtual void render(float x, float y);
    /// Frees every particle and starts every emitter afresh.
    virtual void reset();

    virtual void setBlendingMode(int mode) { blendingMode = mode; }
    virtual void setDefaultImageName(std::optional<std::string> name);
    virtual void setPosition(float nx, float ny) {
        x = nx;
        y = ny;
    }
    virtual void setRemoveCompletedEmitters(bool remove) { removeCompletedEmitters = remove; }
    virtual void setUsePoints(bool points) { usePoints_ = points; }
    virtual bool usePoints() const { return usePoints_; }
    virtual bool isFinnished() const { return finnished; }

    float getX() const { return x; }
    float getY() const { return y; }
    const std::string& getId() const { return id; }
    int getBlendingMode() const { return blendingMode; }
    int getMaxParticlesPerEmitter() const { return maxParticlesPerEmitter; }
    const std::optional<std::string>& getDefaultImageName() const { return defaultImageName; }
    /// The default sprite once looked up, or null.
    const std::shared_ptr<Image>& getSprite() const { return sprite; }
    const std::vector<std::shared_ptr<ParticleEmitter>>& getEmitters() const { return emitters; }
    /// The pool of the emitter, or null when the emitter has none in this system.
    ParticlePool* getPool(const ParticleEmitter* emitter);
    const Particle& getDummy() const { return dummy; }

private:
    static SGL& GL();
    void loadSprite();

    std::unordered_map<const ParticleEmitter*, ParticlePool> particlesByEmitter;
    int maxParticlesPerEmitter;
    std::vector<std::shared_ptr<ParticleEmitter>> emitters;
    Particle dummy;
    int blendingMode = BLEND_COMBINE;
    bool usePoints_ = false;
    float x = 0;
    float y = 0;
    bool removeCompletedEmitters = true;
    std::shared_ptr<Image> sprite;
    bool finnished = false;
    std::string id;
    std::optional<std::string> defaultImageName;
    std::vector<std::shared_ptr<ParticleEmitter>> removeMe;
};

}  // namespace tavix
