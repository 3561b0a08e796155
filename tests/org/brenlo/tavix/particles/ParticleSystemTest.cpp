/*
 * Tests ParticleSystem's pools, its finishing, its reset and its rendering. Sprites installs
 * fake-texture images as the image provider. oneAtATime builds an emitter that spawns one particle
 * at rest per burst, every millisecond. Tests reach into pools with getPool and slot, catch
 * warnings with RecordingLog, and capture the GL calls made by render with RecordingGL. The last
 * test relies on ParticlePool::reused handing out storage kept from systems already destroyed.
 */
#include "org/brenlo/tavix/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"
#include "org/brenlo/tavix/particles/ParticleEmitter.h"
#include "org/brenlo/tavix/particles/ParticleRandom.h"
#include "support/FakeTexture.h"
#include "support/RecordingGL.h"
#include "support/RecordingLog.h"

namespace tavix {
namespace {

// Sprites of made-up sizes installed as the particle atlas for one test.
class Sprites {
public:
    Sprites() {
        ParticleSystem::setImageProvider([this](const std::string& name) -> std::shared_ptr<Image> {
            auto found = images.find(name);
            return found == images.end() ? nullptr : found->second;
        });
    }
    ~Sprites() { ParticleSystem::setImageProvider(nullptr); }
    void add(const std::string& name, int w, int h) {
        // Adding a name again replaces the earlier sprite of that name.
        images[name] = std::make_shared<Image>(std::make_shared<kxtest::FakeTexture>(w, h, 64, 64, name));
    }
    std::map<std::string, std::shared_ptr<Image>> images;
};

std::shared_ptr<ParticleEmitter> oneAtATime(float life) {
    auto e = std::make_shared<ParticleEmitter>("one");
    e->spawnCount = ParticleEmitter::Range(1, 1);
    e->spawnInterval = ParticleEmitter::Range(1, 1);
    e->initialLife = ParticleEmitter::Range(life, life);
    e->speed = ParticleEmitter::Range(0, 0);
    return e;
}

TEST(ParticleSystem, EmptyPoolWarnsAndHandsOutTheDummyUntilAParticleDies) {
    ParticleRandom::seed(1);
    kxtest::RecordingLog log;
    ParticleSystem system("pool", std::nullopt, 3);
    auto e = oneAtATime(25);
    system.addEmitter(e);
    // The pool is a stack over its slots: the last one goes out first, and a slot's particle is made then.
    ParticlePool* pool = system.getPool(e.get());
    EXPECT_EQ(pool->madeCount(), 0u);
    EXPECT_EQ(system.getNewParticle(e.get(), 100), &pool->slot(2));
    EXPECT_EQ(system.getNewParticle(e.get(), 100), &pool->slot(1));
    EXPECT_EQ(system.getNewParticle(e.get(), 100), &pool->slot(0));
    EXPECT_EQ(pool->madeCount(), 3u);
    EXPECT_TRUE(log.lines().empty());
    // A fourth request on three slots gets the shared dummy, and the warning is logged.
    Particle* dummy = system.getNewParticle(e.get(), 100);
    EXPECT_EQ(dummy, &system.getDummy());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"WARN:Ran out of particles (increase the limit)!"});
    // Releasing the dummy does not change the pool's free count.
    system.release(dummy);
    EXPECT_EQ(pool->freeCount(), 0u) << "the dummy never joins a pool";

    // A particle that dies is the next one handed out.
    pool->slot(1).setLife(-1);
    system.release(&pool->slot(1));
    EXPECT_EQ(system.getNewParticle(e.get(), 100), &pool->slot(1));
    // No new warning, since a freed slot was there to hand out.
    EXPECT_EQ(log.lines().size(), 1u);
    // releaseAll frees all three slots and leaves each particle's life at -1.
    system.releaseAll(e.get());
    EXPECT_EQ(pool->freeCount(), 3u);
    pool->eachMade([](const Particle& p) { EXPECT_EQ(p.getLife(), -1); });
}

TEST(ParticleSystem, ADyingParticleIsReleasedAndNotMoved) {
    ParticleRandom::seed(2);
    ParticleSystem system("die", std::nullopt, 4);
    auto e = std::make_shared<ParticleEmitter>("e");
    e->spawnCount = ParticleEmitter::Range(1, 1);
    e->spawnInterval = ParticleEmitter::Range(1000, 1000);
    e->initialLife = ParticleEmitter::Range(20, 20);
    e->speed = ParticleEmitter::Range(100, 100);
    e->spread.setValue(0);
    system.addEmitter(e);
    // Slot 3 is the last of 4, so it goes out first. Moving upward at 0.1 px per ms for 10 ms puts
    // the particle at y -1.
    system.update(10);
    const Particle& p = system.getPool(e.get())->slot(3);
    EXPECT_NEAR(p.getY(), -1, 1e-5);
    // The 20 ms life runs out in this update, and the particle is released before it would move.
    system.update(10);
    EXPECT_FALSE(p.inUse());
    EXPECT_NEAR(p.getY(), -1, 1e-5) << "not moved in the update it died";
    EXPECT_EQ(system.getPool(e.get())->freeCount(), 4u);
}

TEST(ParticleSystem, FinishedOnceNoEmitterIsLeftAndStaysFinished) {
    ParticleRandom::seed(3);
    ParticleSystem system("done", std::nullopt, 10);
    auto e = oneAtATime(10);
    e->emitCount = ParticleEmitter::Range(1, 1);
    e->emitCount.setEnabled(true);
    system.addEmitter(e);
    // reset replays the emitter, so it takes its count of 1 from the emitCount just enabled.
    system.reset();
    system.update(16);
    EXPECT_FALSE(system.isFinnished());
    system.update(16);
    system.update(16);
    // The one particle spawns in the first update and dies in the second, and the emitter is
    // removed in the third.
    EXPECT_TRUE(system.isFinnished());
    EXPECT_EQ(e->getEngine(), nullptr) << "a removed emitter is let go";
    // Adding an emitter to a finished system leaves it finished.
    system.addEmitter(oneAtATime(10));
    system.update(16);
    EXPECT_TRUE(system.isFinnished()) << "never cleared";

    ParticleSystem dropped("dropped", std::nullopt, 10);
    dropped.addEmitter(oneAtATime(100));
    dropped.update(16);
    // remove marks the system, and it reports finished only after the next update.
    dropped.remove();
    EXPECT_FALSE(dropped.isFinnished());
    dropped.update(16);
    EXPECT_TRUE(dropped.isFinnished());
}

TEST(ParticleSystem, ResetFreesEveryParticleExactlyOnce) {
    ParticleRandom::seed(4);
    ParticleSystem system("reset", std::nullopt, 6);
    auto e = oneAtATime(1000);
    system.addEmitter(e);
    // Four 5 ms updates spawn four particles with 1000 ms lives, leaving two of six slots never
    // handed out.
    for (int i = 0; i < 4; ++i) system.update(5);
    system.reset();
    ParticlePool* pool = system.getPool(e.get());
    ASSERT_EQ(pool->freeCount(), 6u);
    pool->eachMade([](const Particle& p) { EXPECT_FALSE(p.inUse()); });
    // Handing every free particle out gives each slot once, the last slot first, as in a fresh pool.
    const Particle* next = pool->nextFreed();
    std::set<const Particle*> distinct;
    for (int i = 0; i < 6; ++i) distinct.insert(system.getNewParticle(e.get(), 100));
    EXPECT_EQ(distinct.size(), 6u);
    EXPECT_FALSE(distinct.count(&system.getDummy()));
    EXPECT_EQ(next, &pool->slot(5));
}

TEST(ParticleSystem, AdditiveEmitterRestoresOrdinaryBlendingForTheNext) {
    ParticleRandom::seed(5);
    Sprites sprites;
    sprites.add("particle.png", 32, 32);
    ParticleSystem system("blend", std::string("particle.png"), 10);
    system.setBlendingMode(ParticleSystem::BLEND_ADDITIVE);
    auto first = oneAtATime(100);
    first->useAdditive_ = true;
    auto second = oneAtATime(100);
    system.addEmitter(first);
    system.addEmitter(second);
    system.update(1);
    kxtest::RecordingGL gl;
    system.render(100, 50);
    std::vector<std::string> blends;
    for (auto& call : gl.calls) {
        // Only blending, translation and drawing calls are kept, to check their order.
        if (call.name == "glBlendFunc" || call.name == "glTranslatef" || call.name == "glBegin") {
            blends.push_back(call.toString());
        }
    }
    const std::string add = "glBlendFunc(" + std::to_string(SGL::GL_SRC_ALPHA) + "," + std::to_string(SGL::GL_ONE) + ")";
    const std::string normal = "glBlendFunc(" + std::to_string(SGL::GL_SRC_ALPHA) + "," +
                               std::to_string(SGL::GL_ONE_MINUS_SRC_ALPHA) + ")";
    const std::string quads = "glBegin(" + std::to_string(SGL::GL_QUADS) + ")";
    // With the system additive, additive blending is set twice before the first emitter draws.
    // Ordinary blending is set back before the second emitter draws and again at the end, inside
    // the translation by (100, 50) and its inverse.
    EXPECT_EQ(blends, (std::vector<std::string>{"glTranslatef(100,50,0)", add, add, quads, normal, quads, normal,
                                                "glTranslatef(-100,-50,0)"}))
        << gl.dump();
}

TEST(ParticleSystem, TextSpritesDrawAtTheirOwnSizeOthersAtTheParticleSize) {
    ParticleRandom::seed(6);
    Sprites sprites;
    sprites.add("particle.png", 32, 32);
    sprites.add("l_txt_go.png", 51, 20);
    struct Case {
        std::optional<std::string> image;
        std::vector<double> corners;  // x, y of the first and third vertex
    };
    // Particle at (10.6, 20.6), size 7: integer halves for text, truncation toward zero for both.
    for (const Case& c : {Case{"l_txt_go.png", {-14, 10, 37, 30}}, Case{std::nullopt, {7, 17, 14, 24}}}) {
        ParticleSystem system("txt", std::string("particle.png"), 2);
        auto e = oneAtATime(100);
        e->setImageName(c.image);
        e->initialSize = ParticleEmitter::Range(7, 7);
        e->xOffset = ParticleEmitter::Range(10.6f, 10.6f);
        e->yOffset = ParticleEmitter::Range(20.6f, 20.6f);
        system.addEmitter(e);
        system.update(1);
        // Slot 1, the last of two, is the one handed out. Here it is a text image only when the
        // emitter names an image.
        EXPECT_EQ(system.getPool(e.get())->slot(1).isTextImage(), c.image.has_value());
        kxtest::RecordingGL gl;
        system.render(0, 0);
        auto vertices = gl.callsNamed("glVertex3f");
        ASSERT_EQ(vertices.size(), 4u) << gl.dump();
        EXPECT_EQ(vertices[0].args[0], c.corners[0]);
        EXPECT_EQ(vertices[0].args[1], c.corners[1]);
        EXPECT_EQ(vertices[2].args[0], c.corners[2]);
        EXPECT_EQ(vertices[2].args[1], c.corners[3]);
    }
}

TEST(ParticleSystem, PointsWhenTheSystemAsksAndTheEmitterInherits) {
    ParticleRandom::seed(7);
    Sprites sprites;
    sprites.add("particle.png", 32, 32);
    struct Case {
        bool systemPoints;
        int mode;
        bool points;
    };
    for (Case c : {Case{true, Particle::INHERIT_POINTS, true}, Case{false, Particle::INHERIT_POINTS, false},
                   Case{true, Particle::USE_QUADS, false}, Case{false, Particle::USE_POINTS, true}}) {
        ParticleSystem system("points", std::string("particle.png"), 2);
        system.setUsePoints(c.systemPoints);
        auto e = oneAtATime(100);
        e->usePoints_ = c.mode;
        e->initialSize = ParticleEmitter::Range(12, 12);
        system.addEmitter(e);
        system.update(1);
        kxtest::RecordingGL gl;
        system.render(0, 0);
        auto sizes = gl.callsNamed("glPointSize");
        EXPECT_EQ(!sizes.empty(), c.points) << c.systemPoints << " " << c.mode;
        if (c.points) {
            // The point size is half the particle's size of 12.
            EXPECT_EQ(sizes[0].args[0], 6);
        }
        // Drawing points issues no quad vertices, and drawing quads issues vertices.
        EXPECT_EQ(gl.callsNamed("glVertex3f").empty(), c.points);
    }
}

TEST(ParticleSystem, ACompletedEmitterIsGoneInTheSameUpdate) {
    ParticleRandom::seed(8);
    ParticleSystem system("gone", std::nullopt, 5);
    auto e = oneAtATime(1000);
    e->wrapUp();
    system.addEmitter(e);
    // A particle handed out by hand, with a 500 ms life, so it would still be live after the
    // update.
    system.getNewParticle(e.get(), 500);  // live, but its emitter completes before any particle update
    system.update(1);
    EXPECT_TRUE(system.getEmitters().empty());
    EXPECT_EQ(system.getPool(e.get()), nullptr);
    EXPECT_TRUE(system.isFinnished());
}

// A gone system's pool storage serves the next pool, which runs exactly as a fresh one would: the same
// particles, in the same places of the array, from the same random numbers.
TEST(ParticleSystem, APoolOnAGoneSystemsStorageRunsAsAFreshOne) {
    // Drains the storage kept by earlier tests until reused answers none, so the next storage kept
    // can only be the first system's. The drained pools are held until the test ends, keeping them
    // out of reuse.
    std::vector<ParticlePool> earlier;  // storage kept by earlier tests, held out of the way
    for (ParticlePool p = ParticlePool::reused(); p.storageCapacity() > 0; p = ParticlePool::reused())
        earlier.push_back(std::move(p));
    using State = std::array<float, 8>;
    // Seeding at the start of each run makes both systems draw the same numbers. The last entry of
    // a state is -1 for a free particle, 1 for a live one of this emitter and 0 for a live one of
    // another.
    auto run = [](ParticleSystem& system) {
        ParticleRandom::seed(11);
        auto e = oneAtATime(300);
        e->spawnCount = ParticleEmitter::Range(1, 4);
        e->speed = ParticleEmitter::Range(10, 60);
        e->initialSize = ParticleEmitter::Range(4, 12);
        system.addEmitter(e);
        system.reset();
        for (int i = 0; i < 20; ++i) system.update(16);
        std::vector<State> states;
        ParticlePool* pool = system.getPool(e.get());
        pool->eachMade([&](const Particle& p) {
            EXPECT_EQ(p.getSystem(), &system);
            const Color& c = p.getColor();
            states.push_back({p.getX(), p.getY(), p.getSize(), p.getLife(), c.r, c.a, p.getVelX(),
                              p.inUse() ? float(p.getEmitter() == e.get()) : -1.0f});
        });
        return std::pair(pool->storage(), states);
    };
    const Particle* storage = nullptr;
    std::vector<State> fresh;
    {
        // Scoped so the first system is destroyed at the block's end while many of its particles
        // are still live.
        ParticleSystem first("first", std::nullopt, 400);
        std::tie(storage, fresh) = run(first);
        // Enough particles live when the first system goes for leftovers to show.
        EXPECT_GT(std::count_if(fresh.begin(), fresh.end(), [](const State& s) { return s[3] > 0; }), 20);
    }
    {
        // Looked at and given back.
        ParticlePool kept = ParticlePool::reused();
        EXPECT_EQ(kept.storage(), storage) << "the first system's pool was not kept";
        EXPECT_GE(kept.storageCapacity(), 400u);
    }
    ParticleSystem second("second", std::nullopt, 400);
    auto [again, states] = run(second);
    EXPECT_EQ(again, storage) << "the kept pool was not reused";
    // The same states from reused storage show the second pool's particles depend on nothing left
    // behind by the first system.
    EXPECT_EQ(states, fresh);
}

}  // namespace
}  // namespace tavix
