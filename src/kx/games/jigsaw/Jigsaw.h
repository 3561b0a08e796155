#pragma once
// The jigsaw that ends every zone: the zone picture cut into 4 by 4 pieces, shuffled, and put back together by
// swapping neighbouring slots (k - 4, k + 1, k + 4, k - 1, so the last slot of a row and the first of the next
// are neighbours). No budget and no failure: restoring the picture scores 240 and finishes the zone.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kx/data/LevelDescriptor.h"
#include "kx/games/Hud.h"
#include "kx/games/LevelContext.h"
#include "kx/games/jigsaw/Block.h"
#include "kx/utils/Random.h"
#include "org/brenlo/tavix/SpriteSheet.h"
#include "org/brenlo/tavix/state/BasicGameState.h"

namespace kx {

class Jigsaw : public tavix::BasicGameState {
public:
    enum class State { NULL_, SWAP, ENDANIM, ENDED, MOUNT, TEARDOWN };
    using Piece = jigsaw::Block;

    using SoundPlayer = std::function<void(const std::string& id)>;

    /// shuffle: orders the pieces, kept for the run; picks: the order they fly in (each one generator from the
    /// clock when absent); sound: plays a sound (at the option volume when absent); context: what the level is
    /// played with, handed on to the display (the running game's when absent).
    explicit Jigsaw(std::shared_ptr<Random> shuffle = nullptr, std::shared_ptr<Random> picks = nullptr,
                    SoundPlayer sound = {}, LevelContext context = LevelContext::running());

    D getID() const override { return D::JIGSAW; }
    void init(tavix::GameContainer&, tavix::StateBasedGame&) override {}
    void start(tavix::StateBasedGame&) override {}
    void exit(tavix::GameContainer&, tavix::StateBasedGame&) override {}
    void enter(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    void pause(D zone) override;
    void resume(D zone) override;
    void mousePressed(int button, int x, int y) override;
    void mouseDragged(int oldx, int oldy, int newx, int newy) override;

    /// Shuffles the piece names and lays the pieces of the picture (400 by 400; absent without a display)
    /// into the slots, all to fly in; the level's numbers start over.
    void loadJigsaw(std::shared_ptr<tavix::Image> picture);
    /// The phase step, then every piece's step. The level is the one recorded at the end.
    void step(int delta, const LevelDescriptor& level);
    void Notify(int slot, bool dragged);
    void SwapInMemory(int a, int b);
    void refreshNeighbours();
    void checkTutorMessages(const LevelDescriptor& level);

    /// Names in solved order: element k is "r_c" with r = k / 4 and c = k mod 4.
    static const std::array<std::string, 16>& arr();

    State STATE = State::NULL_;
    std::array<std::shared_ptr<Piece>, 16> grid{};
    std::unique_ptr<Hud> hud;
    std::shared_ptr<Piece> b1;
    std::shared_ptr<Piece> b2;
    std::vector<std::shared_ptr<Piece>> mount;
    std::shared_ptr<tavix::Image> picture;
    std::shared_ptr<tavix::SpriteSheet> jigsaw;
    bool complete = false;
    bool mounted = false;
    /// Milliseconds the closing phase has waited for its banner.
    int endWait = 0;

private:
    void showScores();

    std::shared_ptr<Random> shuffle;
    std::shared_ptr<Random> picks;
    SoundPlayer sound;
    LevelContext context;
};

}  // namespace kx
