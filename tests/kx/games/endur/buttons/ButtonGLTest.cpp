// A colour button drawn for real and read back: while charging, the unlit picture three pixels higher with
// the lit one fading in over it; charged, the lit picture alone; growing, the lit picture scaled about the
// button's middle; the lock overlay over the button where it stands.
#include <gtest/gtest.h>

#include <sstream>

#include "kx/games/endur/buttons/Button.h"
#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"
#include "support/GLTestEnvironment.h"
#include "support/ImageFixtures.h"

using kx::D;
using kx::endur::Button;
using kxtest::GLTestEnvironment;

namespace {

class ButtonGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        GLTestEnvironment::resetView();
        tavix::TextureImpl::bindNone();
        clear();
    }
    void TearDown() override {
        tavix::InternalTextureLoader::get().clear();
        tavix::TextureImpl::bindNone();
    }
    static void clear() {
        tavix::SGL& gl = *tavix::Renderer::get();
        gl.glClearColor(0, 0, 0, 1);
        gl.glClear(tavix::SGL::GL_COLOR_BUFFER_BIT);
    }
    // Textures are cached by name: each colour gets its own.
    static std::shared_ptr<tavix::Image> solid(kxtest::Rgba colour, const std::string& name) {
        std::istringstream in(kxtest::tga(70, 70, [&](int, int) { return colour; }));
        return std::make_shared<tavix::Image>(in, name, false, tavix::Image::FILTER_NEAREST);
    }
    static void expectNear(std::array<uint8_t, 4> seen, std::array<int, 3> want, const char* where) {
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(seen[std::size_t(c)], want[std::size_t(c)], 2) << where << " " << c;
    }

    // Grey unlit, green lit; no lock overlay.
    Button button{D::GREEN, solid({128, 128, 128, 255}, "grey.tga"), solid(kxtest::GREEN, "green.tga"), 1, 100, 200, nullptr};
};

}  // namespace

TEST_F(ButtonGLTest, ChargingShowsTheColourFadingInOverTheUnlitPicture) {
    for (int i = 0; i < 9; ++i) button.addCount();
    button.render();
    // 0.3 of the green over the grey inside; the grey alone on the three rows above; the green alone, over
    // black, on the three rows below the grey.
    expectNear(GLTestEnvironment::readPixel(135, 235), {90, 166, 90}, "middle");
    expectNear(GLTestEnvironment::readPixel(135, 198), {128, 128, 128}, "above");
    expectNear(GLTestEnvironment::readPixel(135, 268), {0, 77, 0}, "below");
    expectNear(GLTestEnvironment::readPixel(135, 196), {0, 0, 0}, "outside");
}

TEST_F(ButtonGLTest, AChargedButtonShowsTheLitPictureAtItsPlace) {
    for (int i = 0; i < 30; ++i) button.addCount();
    button.render();
    expectNear(GLTestEnvironment::readPixel(135, 235), {0, 255, 0}, "middle");
    expectNear(GLTestEnvironment::readPixel(135, 198), {0, 0, 0}, "above");
    expectNear(GLTestEnvironment::readPixel(135, 269), {0, 255, 0}, "last row");
}

TEST_F(ButtonGLTest, AGrowingButtonIsTheLitPictureScaledAboutItsMiddle) {
    button.scale = 0.5f;
    button.render();
    expectNear(GLTestEnvironment::readPixel(135, 235), {0, 255, 0}, "middle");
    expectNear(GLTestEnvironment::readPixel(116, 235), {0, 0, 0}, "left of the half-size picture");
    expectNear(GLTestEnvironment::readPixel(119, 219), {0, 255, 0}, "its top-left corner");
    clear();
    button.scale = 0.0f;
    button.render();
    expectNear(GLTestEnvironment::readPixel(135, 235), {0, 0, 0}, "nothing at scale 0");
}

TEST_F(ButtonGLTest, TheLockIsDrawnOverTheButtonWhereverItStands) {
    // A lock picture whose top-left ten by ten pixels are red, the rest clear.
    std::istringstream in(kxtest::tga(70, 70, [](int x, int y) {
        return x < 10 && y < 10 ? kxtest::RED : kxtest::Rgba{0, 0, 0, 0};
    }));
    auto frame = std::make_shared<tavix::Image>(in, "lock.tga", false, tavix::Image::FILTER_NEAREST);
    auto anim = std::make_shared<tavix::Animation>(false);
    for (int i = 0; i < 9; ++i) anim->addFrame(frame, 200);
    Button locked{D::GREEN, button.bgimg, button.img, 1, 100, 200, anim};
    locked.render();
    expectNear(GLTestEnvironment::readPixel(105, 205), {255, 0, 0}, "the lock");
    expectNear(GLTestEnvironment::readPixel(135, 235), {128, 128, 128}, "the unlit picture under it");

    // On its way home the lock goes with it.
    clear();
    locked.x = 300;
    locked.render();
    expectNear(GLTestEnvironment::readPixel(305, 205), {255, 0, 0}, "the lock moved");
    expectNear(GLTestEnvironment::readPixel(105, 205), {0, 0, 0}, "nothing left behind");

    // A charged button shows no lock.
    clear();
    for (int i = 0; i < 30; ++i) locked.addCount();
    locked.render();
    expectNear(GLTestEnvironment::readPixel(305, 205), {0, 255, 0}, "charged");
}
