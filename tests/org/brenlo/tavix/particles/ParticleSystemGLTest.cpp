/*
 * Draws one particle through real OpenGL and reads back the framebuffer. A temporary directory is
 * added as a resource location, a 16x16 white TGA is written into it and loaded as an Image with
 * nearest filtering. An image provider answers that sprite for "dot". The system sits at (200,
 * 100) and the particle's x offset of 30 puts its centre at (230, 100), where a 20 px square is
 * drawn. The global provider, resource location, texture cache and texture binding are set back at
 * the end.
 */
#include "org/brenlo/tavix/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/particles/ParticleEmitter.h"
#include "org/brenlo/tavix/particles/ParticleRandom.h"
#include "org/brenlo/tavix/util/FileSystemLocation.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "support/GLTestEnvironment.h"
#include "support/ImageFixtures.h"
#include "support/TempDir.h"

namespace tavix {
namespace {

TEST(ParticleSystemGLTest, OneParticleDrawsItsSpriteAtItsPlaceWithItsColourAndAlpha) {
    kxtest::GLTestEnvironment::resetView();
    TextureImpl::bindNone();
    kxtest::TempDir dir{"particles"};
    auto location = std::make_shared<FileSystemLocation>(dir.path());
    ResourceLoader::addResourceLocation(location);
    dir.write("dot.tga", kxtest::tga(16, 16, [](int, int) { return kxtest::WHITE; }));
    auto sprite = std::make_shared<Image>("dot.tga", false, Image::FILTER_NEAREST);
    // The provider captures sprite by reference, so it is cleared before sprite goes out of scope.
    ParticleSystem::setImageProvider([&](const std::string& name) { return name == "dot" ? sprite : nullptr; });

    ParticleRandom::seed(1);
    // Default image "dot" and 4 particles per emitter.
    ParticleSystem system("one", std::string("dot"), 4);
    auto e = std::make_shared<ParticleEmitter>("e");
    e->spawnCount = ParticleEmitter::Range(1, 1);
    // A 10 s interval means only the first update spawns.
    e->spawnInterval = ParticleEmitter::Range(10000, 10000);
    e->initialSize = ParticleEmitter::Range(20, 20);
    e->xOffset = ParticleEmitter::Range(30, 30);
    e->speed = ParticleEmitter::Range(0, 0);
    e->startAlpha.setValue(255);
    e->endAlpha.setValue(255);
    e->colors = {{0.0f, Color(1.0f, 0.5f, 0.0f, 1.0f)}, {1.0f, Color(1.0f, 0.5f, 0.0f, 1.0f)}};
    e->initialLife = ParticleEmitter::Range(1000, 1000);
    system.addEmitter(e);
    system.setPosition(200, 100);
    system.update(500);  // spawned; half its life is gone
    // Changing startAlpha after the spawn still counts, because alpha is worked out again at each
    // particle update. update(500) left 500 of 1000 ms, so this update sees elapsed 0.5 and alpha
    // 127.5, about 128.
    e->startAlpha.setValue(0);
    system.update(0);  // elapsed 0.5: alpha 0 * 0.5 + 255 * 0.5
    system.render();

    // A 20 by 20 square centred on (230, 100), orange at half alpha over black.
    auto centre = kxtest::GLTestEnvironment::readPixel(230, 100);
    // Orange (1, 0.5, 0) at half alpha over black gives about 128, 64 and 0.
    EXPECT_NEAR(centre[0], 128, 2);
    EXPECT_NEAR(centre[1], 64, 2);
    EXPECT_NEAR(centre[2], 0, 2);
    // The square spans 220 to 240 by 90 to 110, and this pixel sits just inside its top-left
    // corner.
    auto corner = kxtest::GLTestEnvironment::readPixel(221, 91);
    EXPECT_NEAR(corner[0], 128, 2) << "inside the top-left corner";
    // One pixel beyond the left and right edges, and two beyond the top and bottom.
    for (auto [x, y] : {std::pair{219, 100}, std::pair{241, 100}, std::pair{230, 88}, std::pair{230, 112}}) {
        auto outside = kxtest::GLTestEnvironment::readPixel(x, y);
        EXPECT_EQ(outside[0], 0) << x << "," << y;
    }

    ParticleSystem::setImageProvider(nullptr);
    ResourceLoader::removeResourceLocation(location);
    InternalTextureLoader::get().clear();
    TextureImpl::bindNone();
}

}  // namespace
}  // namespace tavix
