// An endurance level in the running game: started from its ticket on the zone map, flown in, played by the bot
// to its end through the mouse, with pictures of the board under build/screens/.
#include <gtest/gtest.h>

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/data/persist/profiles/Profiles.h"
#include "kx/states/menus/ZoneState.h"
#include "support/Bot.h"
#include "support/EndurBot.h"
#include "support/GameDriver.h"

using kx::D;

TEST(EndurGLTest, ABotPlaysALevelToItsEnd) {
    kxtest::GameDriver game;
    ASSERT_TRUE(game.stepUntil(D::MENU));
    // A player who has reached the zone's second endurance level takes its ticket on the zone map.
    kx::Config::profiles->add("Bot", 0);
    kx::Config::profiles->getDefault()->lvlEndur.add(1);
    kx::Config::profiles->Save();
    kx::Config::MODUS = D::ENDUR;
    game.game().ZONE = D::ZONE0;
    game.game().enterState(D::ZONE_STATE);
    ASSERT_TRUE(game.stepUntil(D::ZONE_STATE));
    const auto& ticket = dynamic_cast<kx::ZoneState&>(*game.game().getState(D::ZONE_STATE)).tickets().at(1);
    ASSERT_FALSE(ticket->locked);
    game.click(ticket->getX() + 33, ticket->getY() + 41);
    ASSERT_TRUE(game.stepUntil(D::LOADING));
    EXPECT_EQ(game.game().level.LEVEL, D::LEVEL1);
    EXPECT_EQ(game.game().level.TYPE, D::ENDUR);
    ASSERT_TRUE(game.stepUntil(D::ENDUR, 900));
    auto endur = std::dynamic_pointer_cast<kx::Endur>(game.game().getState(D::ENDUR));
    ASSERT_NE(endur, nullptr);
    for (int i = 0; i < 900 && !(endur->getBoard()->started && endur->getBoard()->core.mounted); ++i) game.step();
    ASSERT_TRUE(endur->getBoard()->core.mounted);
    game.step(60);
    game.screenshot("endur", 1);

    // The colour buttons stand on the shelf: both drawn while the board is, gone once the level has ended.
    auto& first = *endur->getBoard()->buttons.begin()->second;
    const int bx = int(first.mtX) + 35, by = int(first.mtY) + 35;
    auto withButton = game.pixel(bx, by);
    auto withShelf = game.pixel(350, 755);

    // Six minutes of play at most; the first button's lightning is pictured on its way.
    kxtest::EndurLevel level(*endur);
    auto hands = kxtest::Bot::hands(game);
    bool pictured = false;
    hands.click = [&, click = hands.click](int x, int y) {
        click(x, y);
        if (!pictured && level.buttonsFired == 1) {
            game.step(8);
            game.screenshot("endur", 2);
            pictured = true;
        }
    };
    auto out = kxtest::Bot::play(level, hands, 60 * 60 * 6);
    ASSERT_TRUE(out.ended);
    EXPECT_GT(out.moves, 0);
    game.step(2);
    game.screenshot("endur", 3);
    EXPECT_TRUE(kx::Statistics::getInstance().postRender_);
    EXPECT_NE(game.pixel(bx, by), withButton);
    EXPECT_NE(game.pixel(350, 755), withShelf);
    auto* board = endur->getBoard();
    int broken = 0;
    for (auto& v : board->core.back) broken += v->idx == kx::Tiles::WALL_BG0;
    EXPECT_GT(broken, 0);
    ASSERT_GT(kx::Config::profiles->messagCount(), 0);
    EXPECT_EQ(kx::Config::profiles->getMessage(0), out.lost ? "GAME_OVER_ENDUR~LEVEL1" : "CLEAR~LEVEL1");
    std::cout << "bot: " << out.moves << " moves, " << level.buttonsFired << " button lightnings, "
              << (out.lost ? "game over" : "cleared") << " after " << game.frames() << " frames\n";
}
