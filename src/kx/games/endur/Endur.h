#pragma once
// The endurance play state: enters a level with a fresh board, display and buttons, starts it once no message
// box shows, steps the board's phases and timers every frame, draws the shelf, the board and the buttons, and
// hands the result on when the level ends.
#include <memory>

#include "kx/games/Hud.h"
#include "kx/games/endur/EndurBoard.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/state/BasicGameState.h"

namespace kx {

class Endur : public tavix::BasicGameState, private EndurHost {
public:
    /// random: the board's draws (fly-in and fly-out order, re-rolls, shuffles, sounds); none takes one from
    /// the clock. context: what the level is played with, handed on to the display and the board; the
    /// running game's unless given.
    explicit Endur(std::shared_ptr<Random> random = nullptr, LevelContext context = LevelContext::running());

    D getID() const override { return D::ENDUR; }
    void init(tavix::GameContainer& container, tavix::StateBasedGame& game) override {}
    /// A fresh board, display, buttons and counters for the level in the game object.
    void enter(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    /// Builds the board and starts the fly-in, once per level.
    void start(tavix::StateBasedGame& game) override;
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    void mousePressed(int button, int x, int y) override;
    void pause(D zone) override;
    void resume(D zone) override;
    /// Escape does nothing during play.
    void exit(tavix::GameContainer& container, tavix::StateBasedGame& game) override {}

    /// The board of the level entered last; none before the first enter.
    EndurBoard* getBoard() { return board.get(); }
    Board::State phase() const { return board ? board->core.STATE : Board::State::NULL_; }
    Hud* getHud() { return hud.get(); }

private:
    void playSound(const std::string& id) override;
    void updateSpecial(const Block& cell) override;
    void showTutor(D page) override;
    bool freeBonus() override;
    void flashBonus(bool on) override;
    D bonusKind() override;
    void bonusPlaced() override;
    void levelEnded(bool gameOver) override;

    std::unique_ptr<EndurBoard> board;
    std::unique_ptr<Hud> hud;
    std::shared_ptr<tavix::Image> shadow;
    std::shared_ptr<tavix::Image> table;
    std::shared_ptr<Random> random;
    LevelContext context;
    tavix::StateBasedGame* game = nullptr;
};

}  // namespace kx
