// A board drawn for real and read back: a flashed cell grows to 60 by 60 around its square, a disabled cell
// is dimmed, a floor tile still to break stands out from a broken one around every piece in every zone, an
// orange bolt glows orange around its white core, and a whole board in a chain reaction with its effects is
// written to build/screens/ to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <variant>

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/games/Board.h"
#include "kx/games/BoardFixture.h"
#include "kx/games/GameBoardHost.h"
#include "kx/games/StepShow.h"
#include "kx/games/effects/Effects.h"
#include "kx/states/messages/TutorMsg.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/particles/ParticleEmitter.h"
#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"
#include "support/BoardPictures.h"
#include "support/GLTestEnvironment.h"
#include "support/GameDriver.h"
#include "support/DefaultsGuard.h"
#include "support/ImageFixtures.h"
#include "support/RecordingEffectServices.h"
#include "support/ScreenPixels.h"

using kx::Block;
using kx::D;
using kxtest::GLTestEnvironment;

namespace {

class BoardGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        GLTestEnvironment::resetView();
        tavix::TextureImpl::bindNone();
        clear();
    }
    void TearDown() override {
        kx::Config::effects = kx::Effects::none();
        tavix::InternalTextureLoader::get().clear();
        tavix::TextureImpl::bindNone();
    }

    /// The level's record a board counts into, and the other process defaults, as the test found them.
    kxtest::DefaultsGuard defaults;

    static void clear() {
        tavix::SGL& gl = *tavix::Renderer::get();
        gl.glClearColor(0, 0, 0, 1);
        gl.glClear(tavix::SGL::GL_COLOR_BUFFER_BIT);
    }

    static std::shared_ptr<tavix::Image> solid(kxtest::Rgba colour) {
        std::istringstream in(kxtest::tga(50, 50, [&](int, int) { return colour; }));
        return std::make_shared<tavix::Image>(in, "solid.tga", false, tavix::Image::FILTER_NEAREST);
    }

    // The smallest box holding every pixel brighter than black: x, y, width, height.
    static std::array<int, 4> litBox(int x0, int y0, int x1, int y1) {
        int minX = x1, minY = y1, maxX = x0 - 1, maxY = y0 - 1;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                auto p = GLTestEnvironment::readPixel(x, y);
                if (p[0] + p[1] + p[2] == 0) continue;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        return {minX, minY, maxX - minX + 1, maxY - minY + 1};
    }
};

// A shuffle that keeps the points in order.
class KeepOrder : public kx::Random {
public:
    int nextInt(int bound) override { return bound - 1; }
};

}  // namespace

TEST_F(BoardGLTest, AFlashedCellCoversSixtyPixelsAroundItsSquare) {
    Block b(47, D::GREEN, solid(kxtest::WHITE), 2, 2, 7);
    b.Release();
    b.render();
    EXPECT_EQ(litBox(340, 170, 440, 260), (std::array<int, 4>{364, 190, 50, 50}));
    clear();
    b.Flash(true);
    b.render();
    EXPECT_EQ(litBox(340, 170, 440, 260), (std::array<int, 4>{359, 185, 60, 60}));
}

TEST_F(BoardGLTest, ADisabledCellDrawsAtThirtyPercent) {
    Block b(47, D::GREEN, solid(kxtest::WHITE), 2, 2, 7);
    b.Release();
    b.enabled = false;
    b.render();
    auto p = GLTestEnvironment::readPixel(389, 215);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[std::size_t(c)], 77, 2) << c;
}

TEST_F(BoardGLTest, ALightningCellKeepsSpinningWhileItBreathes) {
    Block b(47, D::LIGHTNING, solid(kxtest::WHITE), 7, 2, 7);
    b.Release();
    b.render();
    b.pulse = true;
    b.scale = 1.02f;
    b.render();
    EXPECT_EQ(b.img->getRotation(), 6.0f);
    // Turned 6 degrees, the scaled square reaches past its unturned bounds.
    auto box = litBox(340, 170, 440, 260);
    EXPECT_GT(box[2], 51);
}

TEST_F(BoardGLTest, AZoneTakesItsTileRowAndItsRowOfWalls) {
    kxtest::BoardPictures pictures;
    auto tiles = pictures.tiles(D::ZONE3);
    for (std::size_t i = 0; i < tiles->tileArr.size(); ++i) EXPECT_TRUE(tiles->tileArr[i]) << i;
    EXPECT_FALSE(tiles->zoneArr[0]);
    for (std::size_t i = 1; i < tiles->zoneArr.size(); ++i) EXPECT_TRUE(tiles->zoneArr[i]) << i;
    // The intact cell background of zone 3 is cell (18, 3) of the walls: the same pixels.
    tiles->zoneArr[kx::Tiles::WALL_BG2]->draw(0, 0);
    tiles->walls->getSprite(18, 3)->draw(100, 0);
    for (auto [x, y] : {std::pair{10, 10}, {25, 25}, {40, 30}})
        EXPECT_EQ(GLTestEnvironment::readPixel(x, y), GLTestEnvironment::readPixel(100 + x, y));
}

// What is left to break must show at a glance: in every zone, over its own background, a floor tile still to
// break (intact, and cracked by a first hit on a double-tiled board) and a broken one differ clearly in the ring
// of 4 pixels around every piece that can stand on them. The measure: the mean, over the ring's 736 pixels, of
// the distance between the two read-back colours (Euclidean, channels 0 to 255).
TEST_F(BoardGLTest, AFloorTileStillToBreakStandsOutAroundEveryPieceInEveryZone) {
    constexpr double CLEAR = 90.0;
    kxtest::BoardPictures pictures;
    tavix::Graphics g(GLTestEnvironment::WIDTH, GLTestEnvironment::HEIGHT);
    // The fourteen pieces across three rows of the board: near the top, the middle and the bottom.
    constexpr int PIECES = 14, ROWS[] = {1, 6, 11};
    auto cellX = [](int piece) { return 14 + 50 * (piece + 3); };
    auto cellY = [](int row) { return 90 + 50 * row; };
    for (int z = 0; z < 7; ++z) {
        D zone = D::valueOf("ZONE" + std::to_string(z));
        SCOPED_TRACE(zone.name());
        auto tiles = pictures.tiles(zone);
        tavix::Image background("resources/images/zones/background" + std::to_string(z) + ".png", false,
                                tavix::Image::FILTER_LINEAR);
        auto board = [&](int floor) {
            return kxtest::drawnScreen(g, [&] {
                background.draw(0, 0);
                for (int row : ROWS)
                    for (int p = 0; p < PIECES; ++p) {
                        tiles->zoneArr[std::size_t(floor)]->draw(float(cellX(p)), float(cellY(row)));
                        tiles->tileArr[std::size_t(p)]->draw(float(cellX(p)), float(cellY(row)));
                    }
            });
        };
        const auto broken = board(kx::Tiles::WALL_BG0);
        for (int floor : {kx::Tiles::WALL_BG2, kx::Tiles::WALL_BG1}) {
            const auto left = board(floor);
            double least = 1e9;
            for (int row : ROWS)
                for (int p = 0; p < PIECES; ++p) {
                    double sum = 0;
                    int n = 0;
                    for (int y = 0; y < 50; ++y)
                        for (int x = 0; x < 50; ++x) {
                            if (x >= 4 && x < 46 && y >= 4 && y < 46) continue;
                            // Read-back rows run from the bottom.
                            const std::size_t at =
                                (std::size_t(GLTestEnvironment::HEIGHT - 1 - (cellY(row) + y)) * 1024 +
                                 std::size_t(cellX(p) + x)) * 4;
                            double d2 = 0;
                            for (int c = 0; c < 3; ++c) d2 += std::pow(double(left[at + c]) - double(broken[at + c]), 2);
                            sum += std::sqrt(d2);
                            ++n;
                        }
                    EXPECT_EQ(n, 736);
                    const double mean = sum / n;
                    least = std::min(least, mean);
                    EXPECT_GE(mean, CLEAR) << (floor == kx::Tiles::WALL_BG2 ? "intact" : "cracked") << " piece " << p
                                           << " row " << row;
                }
            std::printf("%s %s: least mean ring distance to broken %.1f\n", zone.name().c_str(),
                        floor == kx::Tiles::WALL_BG2 ? "intact" : "cracked", least);
        }
    }
}

TEST_F(BoardGLTest, AnOrangeBoltGlowsOrangeAroundAWhiteCore) {
    kx::Lightning::setRandom(kx::Random::seeded(11));
    kx::LightningBolts bolts(std::make_shared<KeepOrder>());
    // One bolt straight down from (300, 100) to (300, 500): its frame is the screen's, shifted.
    bolts.Zapper(D::ORANGE, 300, 100, {{0, 0}, {275, 475}});
    for (int i = 0; i < 4; ++i) bolts.update(16);
    tavix::Graphics g(GLTestEnvironment::WIDTH, GLTestEnvironment::HEIGHT);
    g.setColor(tavix::Color(1.0f, 1.0f, 1.0f, 1.0f));
    bolts.render(g);
    const auto& main = (*bolts.fx)[1].getMainBolt();
    // A straight stretch in the middle: the core on the line, the glow two pixels beside it.
    int found = 0;
    for (int i = main.vertices() / 3; i + 1 < main.vertices() && found < 1; ++i) {
        auto a = main.getVertex(i), b = main.getVertex(i + 1);
        if (std::abs(a.x - b.x) > 1.0f || b.y - a.y < 8.0f) continue;
        // The pixel whose centre lies on the line, and the one whose centre lies 2.2 px to its left: inside
        // the 5.1 px glow, outside the 1.7 px core and its smoothing.
        float lineX = 300 + (a.x + b.x) / 2;
        int y = int(std::lround(100 + (a.y + b.y) / 2));
        auto core = GLTestEnvironment::readPixel(int(std::floor(lineX - 0.5f)), y);
        EXPECT_GT(core[0], 200);
        EXPECT_GT(core[1], 150);
        EXPECT_GT(core[2], 120);
        // Orange at half alpha over black.
        auto glow = GLTestEnvironment::readPixel(int(std::floor(lineX - 2.2f)), y);
        EXPECT_NEAR(glow[0], 128, 12) << "red";
        EXPECT_NEAR(glow[1], 51, 12) << "green";
        EXPECT_LT(glow[2], 10) << "blue";
        found++;
    }
    EXPECT_EQ(found, 1) << "no straight stretch on this bolt";
    kx::Lightning::setRandom(nullptr);
}

TEST_F(BoardGLTest, ABoardInAChainReactionWithItsEffects) {
    kxtest::BoardPictures pictures;
    auto services = std::make_shared<kxtest::RecordingEffectServices>();
    kx::Config::effects = std::make_shared<kx::Effects>(services);
    kx::Config::effects->reset(D::ZONE1, true);
    kx::Lightning::setRandom(kx::Random::seeded(4));
    std::vector<std::string> rows(13, std::string(20, '?'));
    rows[0] = rows[12] = std::string(20, '#');
    for (auto& r : rows) r.front() = r.back() = '#';
    auto pool = std::make_shared<kx::BlockPool>(
        std::vector<D>{D::GREEN, D::ORANGE, D::BLUE, D::WHITE, D::PURPLE, D::YELLOW}, pictures.tiles(D::ZONE1),
        kx::Random::seeded(2));
    kxtest::RecordingHost host;
    kx::Board board(host, pool, kx::Random::seeded(3));
    board.locksAnimation = pictures.locks();
    board.loadMatch3(kxtest::layout(rows), false);
    for (auto& m : board.mount) std::visit([](auto& item) { item->scale = 1.0f; }, m);
    // A bomb with a cross in its square, and a lightning struck on orange.
    board.ReplaceBlockInGrid(kxtest::at(4, 4), D::BOM);
    board.ReplaceBlockInGrid(kxtest::at(4, 5), D::TORL);
    board.ReplaceBlockInGrid(kxtest::at(8, 12), D::LIGHTNING);
    for (auto& b : board.grid) b->Release();
    board.runSpecial(board.grid[kxtest::at(4, 4)], nullptr);
    board.b1 = board.grid[kxtest::at(8, 12)];
    board.runSpecial(board.b1, board.grid[kxtest::at(8, 13)]);
    kx::StepOutcome step;
    step.tiles = board.setTiles(false);
    kx::showStep(board, board.scoreSequence(std::move(step)), *kx::Config::effects, host);
    for (int i = 0; i < 12; ++i) {
        kx::Config::effects->updateFront(16);
        for (auto& b : board.grid) b->update(16);
    }
    for (int i : board.sL) board.grid[std::size_t(i)]->Flash(true);
    tavix::Graphics g(GLTestEnvironment::WIDTH, GLTestEnvironment::HEIGHT);
    for (auto& v : board.back) v->render();
    for (auto& b : board.grid) b->render();
    for (auto& v : board.locks) v->render();
    kx::Config::effects->renderFront(g);
    kxtest::GameDriver::saveFrame("board-chain-reaction");
    // A cleared cell shows flashed over its broken tile.
    const Block& flashed = *board.grid[kxtest::at(4, 3)];
    EXPECT_TRUE(flashed.flash);
    EXPECT_GT(board.seq.size(), 2u);
    EXPECT_GT(kx::Config::effects->effects->size(), 10u);
    kx::Lightning::setRandom(nullptr);
    tavix::ParticleSystem::setImageProvider(nullptr);
}

TEST_F(BoardGLTest, TheLoadedGameServesTheBoardItsPicturesAndEffects) {
    kxtest::GameDriver game;
    ASSERT_TRUE(game.stepUntil(D::MENU));
    ASSERT_TRUE(kx::Config::effects);
    kx::Effects& effects = *kx::Config::effects;
    effects.reset(D::ZONE2, true);
    effects.Bomb(100, 200);
    effects.Score("15.png", 300, 400);
    ASSERT_EQ(effects.effects->size(), 2u);
    EXPECT_EQ(effects.effects->at(0)->getId(), "BOMB");
    EXPECT_EQ(effects.effects->at(1)->getEmitters().at(0)->getImageName(), std::optional<std::string>("15.png"));
    // The zone's pictures and a pool of the level's colours from the registered sheets.
    kx::BlockPool pool({D::GREEN, D::BLUE}, D::ZONE2);
    for (std::size_t i = 0; i < pool.tiles->tileArr.size(); ++i) EXPECT_TRUE(pool.tiles->tileArr[i]) << i;
    for (std::size_t i = 1; i < pool.tiles->zoneArr.size(); ++i) EXPECT_TRUE(pool.tiles->zoneArr[i]) << i;
    auto cell = pool.get(D::RANDOM, 47, 2, 7);
    ASSERT_TRUE(cell && cell->img);
    EXPECT_EQ(cell->img->getWidth(), 50);

    // A click on the board closes the first match-three tutorial page, and no other box.
    kx::GameBoardHost host;
    auto other = std::make_shared<kx::TutorMsg>(&game.container(), D::TUTOR, D::TUTOR_M3_1);
    kx::Config::curMsg = other;
    EXPECT_FALSE(host.closeFirstTutorPage());
    EXPECT_FALSE(other->isFadingOut());
    auto first = std::make_shared<kx::TutorMsg>(&game.container(), D::TUTOR, D::TUTOR_M3_0);
    kx::Config::curMsg = first;
    EXPECT_TRUE(host.closeFirstTutorPage());
    EXPECT_TRUE(first->isFadingOut());
    kx::Config::curMsg = nullptr;
}
