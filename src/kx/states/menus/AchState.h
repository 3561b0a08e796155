#pragma once
// The badges of the current profile on seven pages, one per family, each with its title and count, the
// badges at their places, and a page counter between two arrows that turn the pages in a ring. Pointing at
// a badge shows its explanation instead of the counter. Torch flames burn over the background; the map
// button and Escape return to the world map. The page shown survives between visits.
#include <memory>
#include <string>
#include <vector>

#include "kx/data/Config.h"
#include "kx/data/enums/D.h"
#include "kx/states/layout/Achievement.h"
#include "kx/states/layout/ImageButton.h"
#include "kx/states/layout/TextLabel.h"
#include "org/brenlo/tavix/SpriteSheet.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"
#include "org/brenlo/tavix/state/BasicGameState.h"

namespace kx {

class AchState : public tavix::BasicGameState {
public:
    using Badges = Config::Registry<Achievement>;

    AchState();

    D getID() const override { return stateID; }
    /// The flames, the three labels and the three buttons.
    void init(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    /// The cursor, the page brought back into the ring, messages.
    void enter(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;
    /// The page with its earned badges worked out afresh from the current profile.
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    /// The explanation of the badge under the pointer, or none.
    void mouseMoved(int oldx, int oldy, int newx, int newy) override;
    /// Back to the world map with fades.
    void exit(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void pause(D) override {}
    void resume(D) override {}
    void start(tavix::StateBasedGame&) override {}

    /// Places a flame and keeps it.
    void addEffect(std::unique_ptr<tavix::ParticleSystem> system, float x, float y);
    /// Every badge of the map marked not earned; the same map.
    static Badges& cleanMap(Badges& badges);

    int getPage() const { return page; }
    const Badges* getMap() const { return map; }
    const TextLabel& titleLabel() const { return *lTitle; }
    const TextLabel& pageLabel() const { return *lPage; }
    const TextLabel& explanationLabel() const { return *lExp; }
    bool isFound() const { return found; }
    std::size_t flameCount() const { return anims.size(); }

private:
    D stateID = D::ACHIEVEMENTS;
    /// The badge map of the page shown: one of Config's, not a copy.
    Badges* map = nullptr;
    int pages = 6;
    int page = 0;
    std::unique_ptr<TextLabel> lTitle, lPage, lExp;
    std::unique_ptr<ImageButton> bOk, bLeft, bRight;
    std::vector<std::unique_ptr<tavix::ParticleSystem>> anims;
    std::shared_ptr<tavix::SpriteSheet> arrow;
    std::shared_ptr<tavix::Image> background;
    bool found = false;
};

}  // namespace kx
