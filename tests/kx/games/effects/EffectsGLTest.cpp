// The effects' warm-up before play, drawn for real: it leaves the screen, the GL state, the particle random
// sequence and the services' record as they were, and the effects fired after it draw exactly what they draw
// without it. The first front drawing of a level readies the bolts and the heap the same way.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kx/KX.h"
#include "kx/data/Config.h"
#include "kx/games/effects/Effects.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"
#include "org/brenlo/tavix/particles/ParticleRandom.h"
#include "support/BoardPictures.h"
#include "support/GLTestEnvironment.h"
#include "support/LeakCheck.h"
#include "support/RecordingEffectServices.h"
#include "support/ScreenPixels.h"

using kx::D;
using kxtest::GLTestEnvironment;

namespace {

constexpr int GL_CURRENT_COLOR = 0x0B00;
constexpr int GL_POINT_SIZE = 0x0B11;
constexpr int GL_DEPTH_WRITEMASK = 0x0B72;
constexpr int GL_BLEND_DST = 0x0BE0;
constexpr int GL_BLEND_SRC = 0x0BE1;
constexpr int GL_COLOR_WRITEMASK = 0x0C23;
constexpr int GL_TEXTURE_BINDING_2D = 0x8069;
constexpr int GL_LINE_WIDTH = 0x0B21;
constexpr int GL_LINE_SMOOTH = 0x0B20;

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// What the warm-up's drawing touches, as GL reports it.
struct DrawState {
    std::array<float, 4> colour{};
    float pointSize = 0;
    std::array<int, 4> colourMask{};
    int depthMask = 0, blendSrc = 0, blendDst = 0, smooth = 0, textured = 0, texture = 0;
    tavix::TextureImpl* lastBind = nullptr;

    static DrawState read() {
        tavix::SGL& gl = *tavix::Renderer::get();
        DrawState s;
        gl.glGetFloat(GL_CURRENT_COLOR, s.colour.data());
        gl.glGetFloat(GL_POINT_SIZE, &s.pointSize);
        gl.glGetInteger(GL_COLOR_WRITEMASK, s.colourMask.data());
        gl.glGetInteger(GL_DEPTH_WRITEMASK, &s.depthMask);
        gl.glGetInteger(GL_BLEND_SRC, &s.blendSrc);
        gl.glGetInteger(GL_BLEND_DST, &s.blendDst);
        gl.glGetInteger(tavix::SGL::GL_POINT_SMOOTH, &s.smooth);
        gl.glGetInteger(tavix::SGL::GL_TEXTURE_2D, &s.textured);
        gl.glGetInteger(GL_TEXTURE_BINDING_2D, &s.texture);
        s.lastBind = tavix::TextureImpl::getLastBind();
        return s;
    }
    bool operator==(const DrawState&) const = default;
};

class EffectsGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        GLTestEnvironment::resetView();
        tavix::TextureImpl::bindNone();
        kx::Config::effects = std::make_shared<kx::Effects>(services);
    }
    void TearDown() override {
        kx::Config::effects = kx::Effects::none();
        tavix::ParticleRandom::seed(1);
        tavix::TextureImpl::bindNone();
        tavix::ParticleSystem::setImageProvider(nullptr);
    }

    // A bomb, a cross and score popups, run for some frames from a fixed seed and drawn.
    std::vector<std::uint8_t> firedScreen(bool warmFirst) {
        tavix::Graphics g(GLTestEnvironment::WIDTH, GLTestEnvironment::HEIGHT);
        return kxtest::drawnScreen(g, [&] {
            tavix::ParticleRandom::seed(42);
            if (warmFirst) {
                EXPECT_TRUE(kx::Config::effects->warmUp());
            }
            kx::Effects& effects = *kx::Config::effects;
            effects.Bomb(300, 300);
            effects.Torl(500, 300);
            effects.Score("10.png", 400, 420);
            effects.Block(600, 500, 1);
            for (int frame = 0; frame < 8; ++frame) effects.updateFront(16);
            effects.renderFront(g);
        });
    }

    kxtest::BoardPictures pictures;
    std::shared_ptr<kxtest::RecordingEffectServices> services = std::make_shared<kxtest::RecordingEffectServices>();
};

}  // namespace

TEST_F(EffectsGLTest, TheWarmUpLeavesScreenStateRandomsAndRecordAsTheyWere) {
    tavix::SGL& gl = *tavix::Renderer::get();
    tavix::Graphics g(GLTestEnvironment::WIDTH, GLTestEnvironment::HEIGHT);
    // A screen with something on it and a drawing state unlike the warm-up's.
    std::vector<std::uint8_t> before = kxtest::drawnScreen(g, [&] {
        g.setColor(tavix::Color(0.2f, 0.6f, 0.9f, 1.0f));
        g.fillRect(100, 100, 824, 568);
    });
    pictures.tiles(D::ZONE1)->zoneArr[1]->bind();
    gl.glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    gl.glPointSize(3);
    gl.glBlendFunc(tavix::SGL::GL_SRC_ALPHA, tavix::SGL::GL_ONE_MINUS_SRC_ALPHA);
    DrawState state = DrawState::read();
    tavix::ParticleRandom::seed(7);

    ASSERT_TRUE(kx::Config::effects->warmUp());

    EXPECT_TRUE(DrawState::read() == state);
    EXPECT_EQ(kxtest::differingPixels(before, kxtest::readScreen()), 0);
    EXPECT_TRUE(services->events.empty());
    const auto& running = kx::Config::effects->effects;
    EXPECT_TRUE(!running || running->empty());
    std::vector<float> drawn, fresh;
    for (int i = 0; i < 16; ++i) drawn.push_back(tavix::ParticleRandom::next());
    tavix::ParticleRandom::seed(7);
    for (int i = 0; i < 16; ++i) fresh.push_back(tavix::ParticleRandom::next());
    EXPECT_EQ(drawn, fresh);
}

TEST_F(EffectsGLTest, EffectsFiredAfterTheWarmUpDrawEveryPixelAsWithout) {
    std::vector<std::uint8_t> without = firedScreen(false);
    std::vector<std::string> record = services->events;
    services->events.clear();
    kx::Config::effects->reset(D::MATCH3, false);
    std::vector<std::uint8_t> warmed = firedScreen(true);
    EXPECT_EQ(services->events, record);
    EXPECT_EQ(kxtest::differingPixels(without, warmed), 0);
    // Something was drawn at all.
    tavix::Graphics g(GLTestEnvironment::WIDTH, GLTestEnvironment::HEIGHT);
    EXPECT_GT(kxtest::differingPixels(without, kxtest::drawnScreen(g, [] {})), 1000);
}

TEST_F(EffectsGLTest, TheFirstFrontDrawingReadiesTheBoltsLeavingScreenAndDrawingStateAsTheyWere) {
    tavix::SGL& gl = *tavix::Renderer::get();
    tavix::Graphics g(GLTestEnvironment::WIDTH, GLTestEnvironment::HEIGHT);
    // The bolts' strips would cross this rectangle.
    std::vector<std::uint8_t> before = kxtest::drawnScreen(g, [&] {
        g.setColor(tavix::Color(0.2f, 0.6f, 0.9f, 1.0f));
        g.fillRect(300, 200, 424, 368);
    });
    const tavix::Color colour(0.3f, 0.4f, 0.5f, 0.75f);
    g.setColor(colour);
    g.setLineWidth(3.0f);
    DrawState state = DrawState::read();

    kx::Config::effects->renderFront(g);

    EXPECT_EQ(kxtest::differingPixels(before, kxtest::readScreen()), 0);
    EXPECT_TRUE(DrawState::read() == state);
    EXPECT_EQ(g.getColor(), colour);
    EXPECT_EQ(g.getLineWidth(), 3.0f);
    EXPECT_FALSE(g.isAntiAlias());
    float width = 0;
    gl.glGetFloat(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 3.0f);
    int smooth = 1;
    gl.glGetInteger(GL_LINE_SMOOTH, &smooth);
    EXPECT_EQ(smooth, 0);
}

TEST_F(EffectsGLTest, AfterTheFirstFrontDrawingAChainsRoomOnTheHeapIsFaultedInAlready) {
#if defined(KX_LEAK_CHECK)
    GTEST_SKIP() << "the sanitizer's allocator holds freed blocks in quarantine instead of handing them out again";
#endif
    // The game's allocator settings: freed heap stays with the process.
    kx::KX::configureMemory();
    tavix::Graphics g(GLTestEnvironment::WIDTH, GLTestEnvironment::HEIGHT);
    kx::Config::effects->reset(D::MATCH3, false);
    kxtest::drawnScreen(g, [&] { kx::Config::effects->renderFront(g); });

    // What a chain's first frame takes: many blocks of the software GL's binned drawing and of new pools.
    constexpr std::size_t block = 32 << 10, room = 8 << 20;
    std::vector<void*> taken;
    long faults = minorFaults();
    for (std::size_t bytes = 0; bytes < room; bytes += block) {
        taken.push_back(std::malloc(block));
        std::memset(taken.back(), 1, block);
    }
    faults = minorFaults() - faults;
    for (void* b : taken) std::free(b);
    // Fresh memory would fault once a page: 2048 times.
    EXPECT_LT(faults, 200);
}
