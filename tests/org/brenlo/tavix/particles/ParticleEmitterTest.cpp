/*
 * Tests ParticleEmitter by running it inside a real ParticleSystem. Each test fixes the
 * process-wide random source, builds a Rig (a system with a 50-particle limit and one emitter),
 * adds the emitter and drives system->update with chosen deltas. It then inspects the live
 * particles in the emitter's pool. FixedRandom and CountingRandom replace the random source for
 * one scope and reseed it with 1 when destroyed. Tests without them seed it themselves so their
 * runs repeat. LookUps installs and later clears the system-wide image provider in the same scoped
 * way.
 */
#include "org/brenlo/tavix/particles/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/particles/ParticleRandom.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"

namespace tavix {
namespace {

// A fixed random source: every draw answers the same number, so draws of ranges are predictable.
class FixedRandom {
public:
    // The lambda holds its own copy of value, so the source keeps answering it after the
    // constructor returns. Reseeding in the destructor puts a seeded source back, so later tests
    // never see the fixed value.
    explicit FixedRandom(float value) { ParticleRandom::setSource([value] { return value; }); }
    ~FixedRandom() { ParticleRandom::seed(1); }
};

// Each draw answers the next multiple of 1/64, so drawn values show the order of the draws.
class CountingRandom {
public:
    CountingRandom() {
        // The counter lives in a shared_ptr captured by the lambda, so it outlives the constructor
        // and every copy of the source shares one count. Draw k answers k/64: the first draw is 0
        // and the second 1/64.
        ParticleRandom::setSource([n = std::make_shared<int>(0)] { return static_cast<float>((*n)++) / 64.0f; });
    }
    ~CountingRandom() { ParticleRandom::seed(1); }
};

// Records the names the emitters look up; no name finds an image.
class LookUps {
public:
    LookUps() {
        // Captures this, so the provider must be cleared before names is destroyed, which the
        // destructor does. Answering nullptr means no emitter ever gets an image, while every name
        // asked for is still recorded.
        ParticleSystem::setImageProvider([this](const std::string& name) -> std::shared_ptr<Image> {
            names.push_back(name);
            return nullptr;
        });
    }
    ~LookUps() { ParticleSystem::setImageProvider(nullptr); }
    std::vector<std::string> names;
};

struct Rig {
    // The system's name, no default image, and 50 particles per emitter.
    std::unique_ptr<ParticleSystem> system = std::make_unique<ParticleSystem>("test", std::nullopt, 50);
    std::shared_ptr<ParticleEmitter> emitter = std::make_shared<ParticleEmitter>("e");

    void add() { system->addEmitter(emitter); }
    /// One particle at rest per burst, bursts a second apart, each living `life` ms.
    void oneAtRest(float life) {
        emitter->spawnCount = ParticleEmitter::Range(1, 1);
        emitter->spawnInterval = ParticleEmitter::Range(1000, 1000);
        emitter->initialLife = ParticleEmitter::Range(life, life);
        emitter->speed = ParticleEmitter::Range(0, 0);
    }
    // Gathers the particles the pool has made that are still in use. It answers empty when the
    // system holds no pool for the emitter, as after a completed emitter is removed.
    std::vector<const Particle*> live() {
        std::vector<const Particle*> out;
        if (ParticlePool* pool = system->getPool(emitter.get()))
            pool->eachMade([&](const Particle& p) {
                if (p.inUse()) out.push_back(&p);
            });
        return out;
    }
};

TEST(ParticleEmitter, ConstructionDefaults) {
    FixedRandom r(0.5f);
    ParticleEmitter e("name");
    EXPECT_EQ(e.spawnCount.getMin(), 5);
    EXPECT_EQ(e.speed.getMax(), 50);
    EXPECT_EQ(e.spread.getValue(), 360);
    EXPECT_EQ(e.startAlpha.getValue(0), 255);
    EXPECT_EQ(e.endAlpha.getValue(0), 0);
    EXPECT_FALSE(e.length.isEnabled());
    EXPECT_FALSE(e.alpha.isActive());
    EXPECT_EQ(e.getTimeout(), 1000);
    EXPECT_EQ(e.getLeftToEmit(), 1000);
    ASSERT_EQ(e.colors.size(), 2u);
    EXPECT_EQ(e.colors[1].col, Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(e.usePoints_, Particle::INHERIT_POINTS);
    EXPECT_FALSE(e.completed()) << "never updated";
}

// The drawn count is min + r * (max - min) truncated toward zero. With r just below 1, 1 + 13 * r
// stays under 14, so the burst is 13 and the upper bound is never reached.
TEST(ParticleEmitter, RangesAreHalfOpenAndCountsTruncate) {
    // Just below 1, a burst of 1 to 14 gives 13 particles; equal bounds give exactly the bound.
    FixedRandom r(std::nextafter(1.0f, 0.0f));
    struct Case {
        float min, max;
        std::size_t burst;
    };
    for (Case c : {Case{1, 14, 13}, Case{3, 3, 3}, Case{0, 0, 0}}) {
        Rig rig;
        rig.emitter->spawnCount.setMin(c.min);
        rig.emitter->spawnCount.setMax(c.max);
        rig.add();
        // The first update always spawns a burst, so one update shows one burst's size.
        rig.system->update(1);
        EXPECT_EQ(rig.live().size(), c.burst) << c.min << " to " << c.max;
    }
}

TEST(ParticleEmitter, DirectionZeroIsUpAndTurnsClockwise) {
    // With every draw at 0, each range gives its minimum, so the spread adds nothing to the offset
    // angle.
    FixedRandom r(0.0f);
    struct Case {
        float angle, dx, dy;
    };
    // The cases fit a direction of (sin a, -cos a): 0 points up (negative y) and 90 points to
    // positive x.
    for (Case c : {Case{0, 0, -1}, Case{90, 1, 0}, Case{180, 0, 1}, Case{270, -1, 0}}) {
        Rig rig;
        rig.emitter->spread.setValue(0);
        rig.emitter->angularOffset.setValue(c.angle);
        rig.emitter->spawnCount = ParticleEmitter::Range(1, 1);
        rig.emitter->initialDistance = ParticleEmitter::Range(10, 10);
        // Speed 100 becomes 0.1 px per ms, so one 1 ms update moves the particle from 10 to 10.1
        // px out.
        rig.emitter->speed = ParticleEmitter::Range(100, 100);
        rig.add();
        rig.system->update(1);
        auto live = rig.live();
        ASSERT_EQ(live.size(), 1u);
        // Spawned 10 px out along the direction, then moved one millisecond at 0.1 px/ms.
        EXPECT_NEAR(live[0]->getX(), c.dx * 10.1f, 1e-4) << c.angle;
        EXPECT_NEAR(live[0]->getY(), c.dy * 10.1f, 1e-4) << c.angle;
        EXPECT_NEAR(live[0]->getVelX(), c.dx * 0.1f, 1e-6) << c.angle;
        EXPECT_NEAR(live[0]->getVelY(), c.dy * 0.1f, 1e-6) << c.angle;
    }
}

TEST(ParticleEmitter, EmitCountOfOneGivesOneParticleThenCompletes) {
    // Seeded so that ranges left at their defaults draw the same numbers on every run.
    ParticleRandom::seed(7);
    Rig rig;
    rig.emitter->emitCount = ParticleEmitter::Range(1, 1);
    rig.emitter->emitCount.setEnabled(true);
    rig.emitter->spawnCount = ParticleEmitter::Range(1, 1);
    rig.emitter->initialLife = ParticleEmitter::Range(100, 100);
    rig.emitter->spawnInterval = ParticleEmitter::Range(10, 10);
    rig.add();
    // replay restarts the emitter so it takes its count to emit from the emitCount just enabled.
    rig.emitter->replay();
    int updates = 0;
    std::size_t most = 0;
    // The 100-update cap keeps the loop finite if the system never reports finished.
    while (!rig.system->isFinnished() && updates < 100) {
        rig.system->update(16);
        ++updates;
        most = std::max(most, rig.live().size());
    }
    EXPECT_EQ(most, 1u);
    // Alive for 7 updates (100 ms) and released in the 7th; the 8th has none live, the 9th completes it.
    EXPECT_EQ(updates, 9);
    // A completed emitter is removed from the system and its pool is dropped with it.
    EXPECT_TRUE(rig.system->getEmitters().empty());
    EXPECT_EQ(rig.system->getPool(rig.emitter.get()), nullptr);
}

TEST(ParticleEmitter, LengthOfExactlyZeroStillSpawnsOnce) {
    ParticleRandom::seed(3);
    Rig rig;
    // An enabled length of 0 starts the timeout at 0. The first update still spawns, and then the
    // timeout drops by the delta: 0 - 5 = -5.
    rig.emitter->length = ParticleEmitter::Range(0, 0);
    rig.emitter->length.setEnabled(true);
    rig.emitter->spawnCount = ParticleEmitter::Range(2, 2);
    // With a 1 ms interval the second update would spawn again, so it is only the negative timeout
    // that stops it.
    rig.emitter->spawnInterval = ParticleEmitter::Range(1, 1);
    rig.add();
    rig.emitter->replay();
    rig.system->update(5);
    EXPECT_EQ(rig.live().size(), 2u) << "timeout 0 spawns and goes below 0";
    EXPECT_EQ(rig.emitter->getTimeout(), -5);
    rig.system->update(5);
    EXPECT_EQ(rig.live().size(), 2u) << "no spawn once the timeout is below 0";
}

TEST(ParticleEmitter, OneBurstPerUpdateWhateverTheDelta) {
    ParticleRandom::seed(5);
    Rig rig;
    rig.emitter->spawnInterval = ParticleEmitter::Range(1, 1);
    rig.emitter->spawnCount = ParticleEmitter::Range(1, 1);
    rig.add();
    // Each 50 ms delta covers fifty 1 ms intervals, yet each update adds one particle: three
    // updates give three.
    for (int i = 0; i < 3; ++i) rig.system->update(50);
    EXPECT_EQ(rig.live().size(), 3u);
}

TEST(ParticleEmitter, ColourAlphaAndSizeFollowTheRampAndCurves) {
    ParticleRandom::seed(9);
    Rig rig;
    // Colour, alpha and size are set from the life left when the update starts. After update(25)
    // the life is 75, so update(50) sees elapsed 0.25 and leaves 25, which update(0) then sees as
    // 0.75.
    rig.oneAtRest(100);
    auto& e = *rig.emitter;
    e.colors = {{0.0f, Color(1.0f, 0.0f, 0.0f, 1.0f)}, {0.5f, Color(0.0f, 1.0f, 0.0f, 1.0f)},
                {1.0f, Color(0.0f, 0.0f, 1.0f, 1.0f)}};
    e.size.setActive(true);
    e.size.setCurve({Vector2f(0, 10), Vector2f(1, 30)});
    rig.add();
    rig.system->update(25);  // spawned, first particle update at elapsed 0
    const Particle* p = rig.live().at(0);
    EXPECT_EQ(p->getColor(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(p->getSize(), 10);
    rig.system->update(50);  // elapsed 0.25: halfway from red to green; alpha 255 * 0.75
    EXPECT_NEAR(p->getColor().r, 0.5f, 1e-6);
    EXPECT_NEAR(p->getColor().g, 0.5f, 1e-6);
    EXPECT_NEAR(p->getColor().a, 0.75f, 1e-6);
    // The size curve runs from 10 to 30, and 10 + 0.25 * 20 = 15.
    EXPECT_NEAR(p->getSize(), 15, 1e-4);
    e.alpha.setActive(true);
    e.alpha.setCurve({Vector2f(0.5f, 100), Vector2f(1, 200)});
    rig.system->update(0);  // elapsed 0.75 on the green-blue step; alpha from the curve
    EXPECT_NEAR(p->getColor().g, 0.5f, 1e-6);
    EXPECT_NEAR(p->getColor().b, 0.5f, 1e-6);
    // The alpha curve gives 100 + (0.75 - 0.5) / (1 - 0.5) * 100 = 150, and the colour's alpha is
    // that value divided by 255.
    EXPECT_NEAR(p->getColor().a, 150.0f / 255.0f, 1e-6);
}

TEST(ParticleEmitter, CurvesAreZeroOutsideTheirPoints) {
    // Points at 0.2 and 0.6, bounds 0 to 255. At 0.4 the value is 5 + 0.5 * (25 - 5) = 15. Before
    // the first point and after the last the value is 0, and an empty curve is 0 everywhere.
    ParticleEmitter::LinearInterpolator curve({Vector2f(0.2f, 5), Vector2f(0.6f, 25)}, 0, 255);
    struct Case {
        float t, value;
    };
    for (Case c : {Case{0, 0}, Case{0.2f, 5}, Case{0.4f, 15}, Case{0.6f, 25}, Case{0.9f, 0}}) {
        EXPECT_NEAR(curve.getValue(c.t), c.value, 1e-5) << c.t;
    }
    EXPECT_EQ(ParticleEmitter::LinearInterpolator({}, 0, 1).getValue(0.5f), 0);
}

TEST(ParticleEmitter, StepsAtOnePositionTakeTheLaterValue) {
    // Two colour steps or curve points at one position: there the later one holds, never 0/0.
    struct Case {
        std::vector<Vector2f> curve;
        float t, value;
    };
    // At t 0 the second point at 0 gives 20. At 0.5 the segment from (0, 20) to (1, 40) gives 30.
    // Two points that both sit at 0.3 answer the later value, 9.
    const Case cases[] = {
        {{Vector2f(0, 5), Vector2f(0, 20), Vector2f(1, 40)}, 0, 20},
        {{Vector2f(0, 5), Vector2f(0, 20), Vector2f(1, 40)}, 0.5f, 30},
        {{Vector2f(0.3f, 7), Vector2f(0.3f, 9)}, 0.3f, 9},
    };
    for (const Case& c : cases) {
        ParticleEmitter::LinearInterpolator curve(c.curve, 0, 255);
        EXPECT_NEAR(curve.getValue(c.t), c.value, 1e-5) << c.t;
    }

    ParticleRandom::seed(19);
    Rig rig;
    rig.oneAtRest(100);
    const Color red(1.0f, 0.0f, 0.0f, 1.0f), green(0.0f, 1.0f, 0.0f, 1.0f), blue(0.0f, 0.0f, 1.0f, 1.0f);
    // Green and blue share position 0.5, so the ramp jumps from the red-green step straight to
    // blue.
    rig.emitter->colors = {{0.0f, red}, {0.5f, green}, {0.5f, blue}};
    rig.add();
    rig.system->update(50);  // spawned, first particle update at elapsed 0
    const Particle* p = rig.live().at(0);
    // After update(50) a life of 50 out of 100 is left, so this update sees elapsed 0.5. The
    // default alpha, from 255 down to 0, is then at half.
    rig.system->update(0);  // elapsed 0.5, where green and blue meet
    EXPECT_EQ(p->getColor(), Color(0.0f, 0.0f, 1.0f, 0.5f)) << "blue, at half the alpha";
}

TEST(ParticleEmitter, OffsetsDrawXBeforeY) {
    // Each draw's value times 64 is its index. Six draws come first (indices 0 to 5), so the x
    // offset takes draw 6, giving 6/64 * 64 = 6, and the y offset takes draw 7.
    CountingRandom r;
    Rig rig;
    auto& e = *rig.emitter;
    e.spawnCount = ParticleEmitter::Range(1, 1);
    // Speed 0 keeps the particle at its offset after the update moves it.
    e.speed = ParticleEmitter::Range(0, 0);
    e.xOffset = ParticleEmitter::Range(0, 64);
    e.yOffset = ParticleEmitter::Range(0, 64);
    rig.add();
    rig.system->update(1);
    const Particle* p = rig.live().at(0);
    // Before them: the emitter's length and count when made, the update's interval, count, life and size.
    EXPECT_EQ(p->getX(), 6);
    EXPECT_EQ(p->getY(), 7);
}

TEST(ParticleEmitter, ClearingTheImageNameCancelsTheLookUp) {
    // The recorded names show when an image is looked up: only during an update, and only for the
    // name set last.
    LookUps lookedUp;
    ParticleRandom::seed(23);
    Rig rig;
    rig.add();
    rig.emitter->setImageName(std::string("spark"));
    rig.emitter->setImageName(std::nullopt);
    // "spark" was replaced by no name before this update, so nothing is looked up.
    rig.system->update(10);
    rig.emitter->setImageName(std::string("flare"));
    rig.emitter->setImageName(std::string(""));
    // An empty name, like no name, asks for no image.
    rig.system->update(10);
    EXPECT_EQ(lookedUp.names, std::vector<std::string>{});
    EXPECT_EQ(rig.emitter->getImage(), nullptr);
    rig.emitter->setImageName(std::string("spark"));
    rig.system->update(10);
    // Setting the name again brings one look-up, made in the next update.
    EXPECT_EQ(lookedUp.names, std::vector<std::string>{"spark"});
}

TEST(ParticleEmitter, GravityAndWindScaleByDelta) {
    ParticleRandom::seed(11);
    Rig rig;
    auto& e = *rig.emitter;
    e.spawnCount = ParticleEmitter::Range(1, 1);
    e.spawnInterval = ParticleEmitter::Range(1000, 1000);
    e.speed = ParticleEmitter::Range(0, 0);
    e.gravityFactor.setValue(20);
    e.windFactor.setValue(-10);
    e.growthFactor.setValue(-5000);
    rig.add();
    // The particle is at rest, so only gravity and wind move it. Each adds factor * 0.00005 *
    // delta to the velocity: 20 * 0.00005 * 10 = 0.01 downward.
    rig.system->update(10);
    const Particle* p = rig.live().at(0);
    EXPECT_NEAR(p->getVelY(), 20 * 0.00005f * 10, 1e-7);
    EXPECT_NEAR(p->getVelX(), -10 * 0.00005f * 10, 1e-7);
    // The velocity is changed before the position in the same update: 0.01 * 10 = 0.1.
    EXPECT_NEAR(p->getY(), 20 * 0.00005f * 10 * 10, 1e-6) << "moved with the new velocity";
    // A growth of -5000 over 10 ms would take the size far below zero, but it stops at 0.
    EXPECT_EQ(p->getSize(), 0) << "shrinking stops at 0";
}

TEST(ParticleEmitter, VelocityCurveOnAParticleAtRestKeepsItAtRest) {
    ParticleRandom::seed(13);
    Rig rig;
    auto& e = *rig.emitter;
    e.spawnCount = ParticleEmitter::Range(1, 1);
    e.speed = ParticleEmitter::Range(0, 0);
    // The velocity curve stays at its defaults. It scales a zero velocity, which must stay zero
    // and leave the position a number.
    e.velocity.setActive(true);
    rig.add();
    rig.system->update(10);
    rig.system->update(10);
    const Particle* p = rig.live().at(0);
    EXPECT_EQ(p->getVelX(), 0);
    EXPECT_EQ(p->getVelY(), 0);
    EXPECT_EQ(p->getX(), 0);
    EXPECT_FALSE(std::isnan(p->getY()));
}

TEST(ParticleEmitter, WrapUpStopsSpawningAndCompletesWhenDrained) {
    ParticleRandom::seed(17);
    Rig rig;
    // A 30 ms life under 10 ms updates: spawned in the first update, the particles die in the
    // third.
    rig.emitter->initialLife = ParticleEmitter::Range(30, 30);
    rig.add();
    rig.system->update(10);
    ASSERT_FALSE(rig.live().empty());
    rig.emitter->wrapUp();
    rig.system->update(10);
    rig.system->update(10);  // the particles die
    rig.system->update(10);  // none live
    // The update after the particles die finds none live, yet the emitter completes only in the
    // update after that.
    EXPECT_FALSE(rig.system->isFinnished());
    rig.system->update(10);
    EXPECT_TRUE(rig.system->isFinnished());
}

}  // namespace
}  // namespace tavix
