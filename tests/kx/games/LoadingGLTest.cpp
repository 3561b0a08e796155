// The loading card of a level lets the pictures only the menus and maps draw go, and the menu draws them
// again, read anew, when it comes back; the level lets the card's own face go once it plays. Shown on the
// menu buttons' face: the backdrop is one for the whole run, so in a test process it keeps the pictures of
// the first game driver.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kx/data/Config.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/XMLPackedSheet.h"
#include "org/brenlo/tavix/opengl/DeferredTexture.h"
#include "support/GameDriver.h"

namespace {

using kx::Config;
using kx::D;

tavix::DeferredTexture* deferred(const std::shared_ptr<tavix::Image>& image) {
    return image ? dynamic_cast<tavix::DeferredTexture*>(image->getTexture().get()) : nullptr;
}

class LoadingGLTest : public ::testing::Test {
protected:
    void TearDown() override { Config::MODUS = D::NULL_; }
    kxtest::GameDriver game;
};

TEST_F(LoadingGLTest, ALevelLetsTheMenusPicturesGoAndTheMenuReadsThemAgain) {
    ASSERT_TRUE(game.stepUntil(D::MENU));
    game.step(10);
    auto* titles = deferred(Config::getInstance().getFont("fMOff50")->getPage());
    ASSERT_NE(titles, nullptr);
    ASSERT_TRUE(titles->isLoaded()) << "the menu's buttons draw it";
    const std::vector<std::uint8_t> pixels = titles->getTextureData();

    Config::profiles->add("Bot", 0);
    Config::MODUS = D::MATCH3;
    game.game().ZONE = D::ZONE0;
    game.game().loadLevel(D::LEVEL1, false);
    ASSERT_TRUE(game.stepUntil(D::LOADING));
    EXPECT_FALSE(titles->isLoaded());
    auto* card = deferred(Config::getInstance().getFont("fW70")->getPage());
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isLoaded()) << "the card's own face stays";
    const std::vector<std::uint8_t> cardPixels = card->getTextureData();
    // The transition into the level draws the card's titles to its last frame; play draws them no more.
    for (int i = 0; i < 200 && game.state() != D::MATCH3; ++i) game.step();
    ASSERT_TRUE(game.game().transitioning());
    EXPECT_TRUE(card->isLoaded());
    ASSERT_TRUE(game.stepUntil(D::MATCH3));
    EXPECT_FALSE(card->isLoaded());

    game.game().enterState(D::MENU);
    ASSERT_TRUE(game.stepUntil(D::MENU));
    game.step();
    EXPECT_TRUE(titles->isLoaded());
    EXPECT_TRUE(titles->getTextureData() == pixels);

    // The next level's card reads its face again.
    game.game().loadLevel(D::LEVEL2, false);
    ASSERT_TRUE(game.stepUntil(D::LOADING));
    game.step();
    EXPECT_TRUE(card->isLoaded());
    EXPECT_TRUE(card->getTextureData() == cardPixels);
}

// The pictures of the boxes a level shows are read before its play starts: by the card while it stands, and
// by the jigsaw, which comes without a card, as it comes in. The first frame of the cleared box then reads
// neither its 2048 by 2048 atlas nor its fonts' pages.
TEST_F(LoadingGLTest, TheBoxesPicturesAreReadBeforePlayStarts) {
    struct Case {
        D mode, zone, level, play;
    };
    const Case cases[] = {{D::MATCH3, D::ZONE0, D::LEVEL3, D::MATCH3}, {D::PUZZLE, D::ZONE6, D::LEVEL69, D::JIGSAW}};
    ASSERT_TRUE(game.stepUntil(D::MENU));
    Config::profiles->add("Bot", 0);
    std::vector<tavix::DeferredTexture*> boxes{deferred(Config::spritesheets.at("MESSAGES")->getImage())};
    for (const char* id : {"fW45", "fW21", "fMOn35", "fMOff35"})
        boxes.push_back(deferred(Config::getInstance().getFont(id)->getPage()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.play.name());
        for (auto* picture : boxes) {
            ASSERT_NE(picture, nullptr);
            picture->unload();  // an earlier level or test of this process may have drawn it
        }
        Config::MODUS = c.mode;
        game.game().ZONE = c.zone;
        game.game().loadLevel(c.level, false);
        // The frame the play state comes in; the card's frames before it.
        for (int i = 0; i < 200 && game.state() != c.play; ++i) game.step();
        ASSERT_EQ(game.state(), c.play);
        // Only the result and badge boxes draw these two.
        for (std::size_t i = 1; i <= 2; ++i) EXPECT_TRUE(boxes[i]->isLoaded()) << "font " << i;
        if (c.play == D::MATCH3) {
            ASSERT_EQ(Config::curMsg, nullptr) << "a box drew in the level's first frame";
            for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_TRUE(boxes[i]->isLoaded()) << "picture " << i;
        }
        ASSERT_TRUE(game.stepUntil(c.play));
    }
}

}  // namespace
