// Particle systems under Mesa's software OpenGL in an offscreen context: 20 systems with pools of 2,000
// particles per emitter and about 5,000 live particles in all, drawn with the game's particle atlas.
// Update and render are timed apart; every rendered frame ends with glFinish, since the offscreen driver
// renders only then.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/XMLPackedSheet.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/particles/ParticleEmitter.h"
#include "org/brenlo/tavix/particles/ParticleRandom.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"
#include "support/OffscreenContext.h"

namespace {

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr int SYSTEMS = 20;
// Milliseconds per update, close to 60 Hz.
constexpr int DELTA = 16;
using FinishFunction = void (*)();
// Looked up through SDL once the context exists; render calls it after every frame.
FinishFunction glFinishFunction = nullptr;

bool openContext() {
    // Static, so the context outlives this call and stays current for every benchmark.
    static kxtest::OffscreenContext context;
    // A non-empty result from open means failure.
    if (!context.open("ParticleBench", WIDTH, HEIGHT).empty()) return false;
    glFinishFunction = reinterpret_cast<FinishFunction>(SDL_GL_GetProcAddress("glFinish"));
    tavix::SGL& gl = *tavix::Renderer::get();
    gl.initDisplay(WIDTH, HEIGHT);
    gl.enterOrtho(WIDTH, HEIGHT);
    // Without glFinish the frames would not be rendered, so main gives up with 1.
    return glFinishFunction != nullptr;
}

// A fountain of soft dots: a burst of 4 every frame living one second keeps about 250 particles alive.
std::vector<std::unique_ptr<tavix::ParticleSystem>> makeSystems() {
    // Fixed seed: update and render each build their own systems, and they come out the same.
    tavix::ParticleRandom::seed(42);
    std::vector<std::unique_ptr<tavix::ParticleSystem>> systems;
    for (int i = 0; i < SYSTEMS; ++i) {
        auto system = std::make_unique<tavix::ParticleSystem>("BENCH", std::string("particle.png"), 2000);
        auto e = std::make_shared<tavix::ParticleEmitter>("fountain");
        e->spawnInterval = tavix::ParticleEmitter::Range(DELTA - 1, DELTA - 1);
        e->spawnCount = tavix::ParticleEmitter::Range(4, 4);
        // 1000 ms of life at 4 every 16 ms is about 250 per system, and 20 systems give the 5,000
        // in all.
        e->initialLife = tavix::ParticleEmitter::Range(1000, 1000);
        e->initialSize = tavix::ParticleEmitter::Range(10, 30);
        e->speed = tavix::ParticleEmitter::Range(40, 120);
        e->gravityFactor.setValue(5);
        e->growthFactor.setValue(-8);
        system->addEmitter(e);
        // A grid 5 across and 4 down: x from 100 to 900 in steps of 200, y from 150 to 630 in
        // steps of 160, all inside 1024 × 768.
        system->setPosition(static_cast<float>(100 + (i % 5) * 200), static_cast<float>(150 + (i / 5) * 160));
        systems.push_back(std::move(system));
    }
    // 120 × 16 ms = 1.92 s, past the 1 s life, so the live count has levelled off before timing
    // starts.
    for (int frame = 0; frame < 120; ++frame)
        for (auto& s : systems) s->update(DELTA);
    return systems;
}

// Counts particles in use across every emitter's pool; it is called only after the timed loop.
int liveParticles(std::vector<std::unique_ptr<tavix::ParticleSystem>>& systems) {
    int live = 0;
    for (auto& s : systems)
        for (auto& e : s->getEmitters())
            s->getPool(e.get())->eachMade([&](const tavix::Particle& p) { live += p.inUse(); });
    return live;
}

void update(benchmark::State& state) {
    auto systems = makeSystems();
    for (auto _ : state) {
        for (auto& s : systems) s->update(DELTA);
    }
    state.counters["live_particles"] = liveParticles(systems);
}

void render(benchmark::State& state) {
    auto systems = makeSystems();
    tavix::SGL& gl = *tavix::Renderer::get();
    // One untimed, finished frame first, so work done only on the first draw is not measured.
    for (auto& s : systems) s->render();
    glFinishFunction();
    for (auto _ : state) {
        // Each frame starts from a cleared colour buffer, so every iteration draws the same
        // amount.
        gl.glClear(tavix::SGL::GL_COLOR_BUFFER_BIT);
        for (auto& s : systems) s->render();
        glFinishFunction();
    }
    state.counters["live_particles"] = liveParticles(systems);
}

}  // namespace

int main(int argc, char** argv) {
    // The context and renderer must exist before the atlas and systems are made.
    if (!openContext()) return 1;
    auto atlas = std::make_shared<tavix::XMLPackedSheet>("resources/images/sheets/particles.png",
                                                         "/kx/data/sheets/particles.xml", 1);
    // The lambda holds the atlas's shared_ptr, so the sheet lives as long as the provider and
    // sprite names such as "particle.png" resolve to it.
    tavix::ParticleSystem::setImageProvider([atlas](const std::string& name) { return atlas->getSprite(name); });
    benchmark::RegisterBenchmark("ParticleUpdate/20systems", update)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ParticleRender/20systems", render)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
