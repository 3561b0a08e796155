/*
 * Drives an emitter's life. update spawns bursts on a timer into the system's pool, updateParticle
 * shapes each live particle every frame, and completed reports when spawning has stopped and the
 * last particle has gone. update reads particleCount and then zeroes it, and updateParticle adds
 * one for each live particle, so the count update sees belongs to the previous frame. This holds
 * only if the system calls update before moving that frame's particles. The length and emit count
 * ranges, when enabled, bound spawning by time and by number, and replay draws both again.
 */
#include "org/brenlo/tavix/particles/ParticleEmitter.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "org/brenlo/tavix/particles/Particle.h"
#include "org/brenlo/tavix/particles/ParticleRandom.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"

namespace tavix {

namespace {

// Toward zero, saturating at the int range, NaN as 0: any number a document holds gives a defined count.
int truncate(float v) {
    if (std::isnan(v)) return 0;
    // 2147483648 is exactly representable as a float, and any float at or above it would overflow
    // the cast; 3.9 gives 3 and -3.9 gives -3.
    if (v >= 2147483648.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}

int minus(int a, int b) {
    // The difference is taken in 64 bits and then clamped, so INT_MIN minus 1 stays INT_MIN
    // instead of wrapping.
    std::int64_t r = static_cast<std::int64_t>(a) - b;
    if (r < INT_MIN) return INT_MIN;
    if (r > INT_MAX) return INT_MAX;
    return static_cast<int>(r);
}

}  // namespace

float ParticleEmitter::Range::random() const { return min + ParticleRandom::next() * (max - min); }

float ParticleEmitter::RandomValue::getValue(float) const { return ParticleRandom::next() * value; }

// The first segment containing t gives the value. With points (0, 0) and (1, 255), t = 0.5 gives
// 127.5. A curve of fewer than two points always gives 0.
float ParticleEmitter::LinearInterpolator::getValue(float t) const {
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const Vector2f& p0 = curve[i - 1];
        const Vector2f& p1 = curve[i];
        if (t >= p0.x && t <= p1.x) {
            // Two points at one position: the later one holds there.
            if (p1.x == p0.x) return p1.y;
            float st = (t - p0.x) / (p1.x - p0.x);
            return p0.y + st * (p1.y - p0.y);
        }
    }
    return 0;
}

ParticleEmitter::ParticleEmitter(std::string name)
    : usePoints_(Particle::INHERIT_POINTS),
      name(std::move(name)),
      timeout(truncate(length.random())),
      leftToEmit(truncate(emitCount.random())) {
    // The default ramp runs from white at birth to red at death.
    colors.push_back({0.0f, Color(1.0f, 1.0f, 1.0f, 1.0f)});
    colors.push_back({1.0f, Color(1.0f, 0.0f, 0.0f, 1.0f)});
}

// Steps are appended unsorted; updateParticle scans them in the order added.
void ParticleEmitter::addColorPoint(float pos, const Color& col) { colors.push_back({pos, col}); }

bool ParticleEmitter::completed() const {
    // An emitter no system has updated, or one detached since, never counts as completed.
    if (!engine) return false;
    // Length takes precedence over the emit count; with neither enabled, only wrapUp lets the
    // emitter complete.
    if (length.isEnabled()) return timeout <= 0 && completed_;
    if (emitCount.isEnabled()) return leftToEmit <= 0 && completed_;
    if (wrapUp_) return completed_;
    return false;
}

void ParticleEmitter::replay() {
    reset();
    // A zero timer makes the first update with a positive delta spawn at once.
    nextSpawn = 0;
    leftToEmit = truncate(emitCount.random());
    timeout = truncate(length.random());
}

void ParticleEmitter::reset() {
    completed_ = false;
    // Live particles are released only while a system is attached.
    if (engine) engine->releaseAll(this);
}

void ParticleEmitter::setImageName(const std::optional<std::string>& newName) {
    // An empty name becomes none. The image itself is looked up on the next update, which sets
    // updateImage.
    imageName = newName && newName->empty() ? std::nullopt : newName;
    updateImage = imageName.has_value();
    if (!imageName) image = nullptr;
}

bool ParticleEmitter::usePoints(const ParticleSystem* system) const {
    return usePoints_ == Particle::USE_POINTS || (usePoints_ == Particle::INHERIT_POINTS && system->usePoints());
}

void ParticleEmitter::update(ParticleSystem* system, int delta) {
    engine = system;
    if (updateImage) {
        updateImage = false;
        image = ParticleSystem::findSprite(*imageName);
        // A name containing "_txt_" marks the image as text, which Particle::render draws at the
        // image's own size.
        textImage = imageName->find("_txt_") != std::string::npos;
    }
    // Completion latches only after a frame with no live particles and with some stop condition
    // already met.
    if (particleCount == 0 && (wrapUp_ || (length.isEnabled() && timeout < 0) ||
                               (emitCount.isEnabled() && leftToEmit <= 0))) {
        completed_ = true;
    }
    particleCount = 0;
    if (wrapUp_) return;
    if (length.isEnabled()) {
        // With length 1000 and delta 16, timeout reaches -8 on the 63rd update, which still
        // spawns; the next update returns here.
        if (timeout < 0) return;
        timeout = minus(timeout, delta);
    }
    if (emitCount.isEnabled() && leftToEmit <= 0) return;

    nextSpawn = minus(nextSpawn, delta);
    // Interval 100 and delta 16: 0 - 16 spawns and resets the timer to 100, and the next burst
    // comes seven updates later at -12. The overshoot is not carried over.
    if (nextSpawn >= 0) return;
    nextSpawn = truncate(spawnInterval.random());
    int count = truncate(spawnCount.random());
    for (int i = 0; i < count; ++i) {
        Particle* p = system->getNewParticle(this, initialLife.random());
        p->setSize(initialSize.random());
        // x draws first: the order in which a call's arguments run is left open.
        float x = xOffset.random();
        float y = yOffset.random();
        p->setPosition(x, y);
        p->setVelocity(0, 0, 0);
        float dist = initialDistance.random();
        float power = speed.random();
        // With no distance and no speed, the particle sits at its offset at rest, and no angle is
        // drawn.
        if (dist != 0 || power != 0) {
            float s = spread.getValue(0);
            // The angle is a random draw in [0, spread) plus the offset, minus half the spread and
            // 90. Spread 360 with offset 0 gives [-270, 90) around -90 degrees, whose direction is
            // (0, -1).
            float a = s + angularOffset.getValue(0) - spread.getValue() / 2 - 90;
            double theta = a / 180.0 * M_PI;
            float cx = static_cast<float>(std::cos(theta));
            float cy = static_cast<float>(std::sin(theta));
            p->adjustPosition(cx * dist, cy * dist);
            // The speed is scaled by 0.001 per unit of delta: a speed of 50 moves 0.05 per unit.
            p->setVelocity(cx, cy, power * 0.001f);
        }
        // Without a loaded image, the pooled particle keeps the image it had.
        if (image) p->setImage(image.get(), textImage);
        const Color& first = colors.empty() ? Color(1.0f, 1.0f, 1.0f, 1.0f) : colors.front().col;
        p->setColor(first.r, first.g, first.b, startAlpha.getValue(0) / 255.0f);
        p->setUsePoints(usePoints_);
        p->setOriented(useOriented);
        if (emitCount.isEnabled()) {
            leftToEmit -= 1;
            // Breaking here ends the burst exactly at the emit count.
            if (leftToEmit <= 0) break;
        }
    }
}

void ParticleEmitter::updateParticle(Particle* particle, int delta) {
    particleCount += 1;
    // Wind pushes x and gravity pushes y, scaled by 0.00005 per unit of delta: gravity 10 with
    // delta 16 adds 0.008 to vely.
    particle->adjustVelocity(windFactor.getValue(0) * 0.00005f * delta, gravityFactor.getValue(0) * 0.00005f * delta);

    // A life of 250 out of 1000 gives left 0.25 and elapsed 0.75.
    float left = particle->getLife() / particle->getOriginalLife();
    float elapsed = 1 - left;

    const Color* start = nullptr;
    const Color* end = nullptr;
    float k = 0;
    // The loop does not stop at a match, so the last segment containing elapsed wins. k weights
    // the start colour: with white at 0 and red at 1, elapsed 0.25 gives k 0.75, so g = 0.75.
    for (std::size_t i = 0; i + 1 < colors.size(); ++i) {
        float p0 = colors[i].pos;
        float p1 = colors[i + 1].pos;
        if (p0 <= elapsed && elapsed <= p1) {
            // Two steps at one position: the later one holds there.
            k = p1 == p0 ? 0 : 1 - (elapsed - p0) / (p1 - p0);
            start = &colors[i].col;
            end = &colors[i + 1].col;
        }
    }
    if (start) {
        float r = start->r * k + end->r * (1 - k);
        float g = start->g * k + end->g * (1 - k);
        float b = start->b * k + end->b * (1 - k);
        // Without the curve, alpha fades linearly: start 255 and end 0 at elapsed 0.25 give 0.75.
        float a = alpha.isActive() ? alpha.getValue(elapsed) / 255.0f
                                   : startAlpha.getValue(0) / 255.0f * left + endAlpha.getValue(0) / 255.0f * elapsed;
        particle->setColor(r, g, b, a);
    }
    if (size.isActive()) {
        particle->setSize(size.getValue(elapsed));
    } else {
        // Without the size curve, size grows by growthFactor * 0.001 per unit of delta, never
        // below 0.
        particle->adjustSize(growthFactor.getValue(0) * delta * 0.001f);
    }
    // The velocity curve sets the speed while setSpeed keeps the direction.
    if (velocity.isActive()) particle->setSpeed(velocity.getValue(elapsed));
    if (scaleY.isActive()) particle->setScaleY(scaleY.getValue(elapsed));
}

}  // namespace tavix
