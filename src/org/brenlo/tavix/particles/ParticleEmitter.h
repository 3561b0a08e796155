#pragma once
// The configurable emitter: when, where and how many particles spawn, the forces on them and how their
// colour, alpha, size, speed and vertical scale change over their life. Normally filled from a particle document.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/geom/Vector2f.h"

namespace tavix {

class Image;
class Particle;
class ParticleSystem;

class ParticleEmitter {
public:
    /// A uniform number between min and max; only the length and the emit count consult the flag.
    class Range {
    public:
        Range(float min, float max) : min(min), max(max) {}
        float random() const;
        bool isEnabled() const { return enabled; }
        void setEnabled(bool on) { enabled = on; }
        float getMin() const { return min; }
        float getMax() const { return max; }
        void setMin(float v) { min = v; }
        void setMax(float v) { max = v; }

    private:
        float min;
        float max;
        bool enabled = false;
    };

    class Value {
    public:
        virtual ~Value() = default;
        virtual float getValue(float time) const = 0;
    };

    class SimpleValue final : public Value {
    public:
        explicit SimpleValue(float value) : value(value) {}
        float getValue(float) const override { return value; }
        void setValue(float v) { value = v; }

    private:
        float value;
    };

    /// A fresh uniform number between 0 and the value at every call.
    class RandomValue final : public Value {
    public:
        explicit RandomValue(float value) : value(value) {}
        float getValue(float time) const override;
        float getValue() const { return value; }
        void setValue(float v) { value = v; }

    private:
        float value;
    };

    /// A piecewise-linear curve over the elapsed fraction of a particle's life; 0 outside it.
    class LinearInterpolator final : public Value {
    public:
        LinearInterpolator(std::vector<Vector2f> curve, int min, int max)
            : curve(std::move(curve)), min(min), max(max) {}
        float getValue(float t) const override;
        const std::vector<Vector2f>& getCurve() const { return curve; }
        void setCurve(std::vector<Vector2f> points) { curve = std::move(points); }
        bool isActive() const { return active; }
        void setActive(bool on) { active = on; }
        int getMin() const { return min; }
        int getMax() const { return max; }
        void setMin(int v) { min = v; }
        void setMax(int v) { max = v; }

    private:
        std::vector<Vector2f> curve;
        int min;
        int max;
        bool active = false;
    };

    /// One step of the colour ramp: the colour at an elapsed fraction of life.
    struct ColorRecord {
        float pos;
        Color col;
    };

    explicit ParticleEmitter(std::string name);
    virtual ~ParticleEmitter() = default;
    ParticleEmitter(const ParticleEmitter&) = delete;
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;

    virtual void addColorPoint(float pos, const Color& col);
    virtual bool completed() const;
    virtual const std::shared_ptr<Image>& getImage() const { return image; }
    virtual bool isOriented() const { return useOriented; }
    /// Kills the live particles and starts spawning again with a fresh length and count.
    virtual void replay();
    virtual void reset();
    virtual void resetState() { replay(); }
    /// An empty name counts as none.
    virtual void setImageName(const std::optional<std::string>& name);
    /// Spawns; called by the system once per update, before it moves the particles.
    virtual void update(ParticleSystem* system, int delta);
    /// Applies forces and the changes over life; called by each live particle before it ages.
    virtual void updateParticle(Particle* particle, int delta);
    virtual bool useAdditive() const { return useAdditive_; }
    virtual bool usePoints(const ParticleSystem* system) const;
    /// Spawns no more and completes once its particles are gone.
    virtual void wrapUp() { wrapUp_ = true; }

    /// The system that last updated this emitter, or null; systems detach their emitters when they let them go.
    ParticleSystem* getEngine() const { return engine; }
    void detach(const ParticleSystem* system) {
        if (engine == system) engine = nullptr;
    }
    const std::optional<std::string>& getImageName() const { return imageName; }
    int getTimeout() const { return timeout; }
    int getLeftToEmit() const { return leftToEmit; }
    int getNextSpawn() const { return nextSpawn; }
    bool isWrappedUp() const { return wrapUp_; }

    Range spawnInterval{100, 100};
    Range spawnCount{5, 5};
    Range initialLife{1000, 1000};
    Range initialSize{10, 10};
    Range xOffset{0, 0};
    Range yOffset{0, 0};
    RandomValue spread{360};
    SimpleValue angularOffset{0};
    Range initialDistance{0, 0};
    Range speed{50, 50};
    SimpleValue growthFactor{0};
    SimpleValue gravityFactor{0};
    SimpleValue windFactor{0};
    Range length{1000, 1000};
    std::vector<ColorRecord> colors;
    SimpleValue startAlpha{255};
    SimpleValue endAlpha{0};
    LinearInterpolator alpha{{Vector2f(0, 0), Vector2f(1, 255)}, 0, 255};
    LinearInterpolator size{{Vector2f(0, 0), Vector2f(1, 255)}, 0, 255};
    LinearInterpolator velocity{{Vector2f(0, 0), Vector2f(1, 1)}, 0, 1};
    LinearInterpolator scaleY{{Vector2f(0, 0), Vector2f(1, 1)}, 0, 1};
    Range emitCount{1000, 1000};
    int usePoints_;
    bool useOriented = false;
    bool useAdditive_ = false;
    std::string name;

private:
    std::optional<std::string> imageName;
    std::shared_ptr<Image> image;
    bool textImage = false;
    bool updateImage = false;
    int nextSpawn = 0;
    int timeout;
    int particleCount = 0;
    ParticleSystem* engine = nullptr;
    int leftToEmit;
    bool wrapUp_ = false;
    bool completed_ = false;
};

}  // namespace tavix
