/*
 * The pause screen as a game state. enter rebuilds the stars, the word, the resume arrow and the
 * blocks for the game's zone, and tells the level recorded as paused to pause. update and render
 * drive the zone background through the context's effects, then the blocks and the stars. exit is
 * reached from the arrow and from fresh P or Pause presses, and resumes the recorded level with
 * fades.
 */
#include "kx/states/submenus/PauseState.h"

#include "kx/data/Config.h"
#include "kx/games/effects/Effects.h"
#include "kx/states/menus/MenuScreen.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Input.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"
#include "org/brenlo/tavix/state/transition/FadeInTransition.h"
#include "org/brenlo/tavix/state/transition/FadeOutTransition.h"
#include "org/brenlo/tavix/util/Log.h"

namespace kx {

namespace {

// These four zones get yellow stars and the "l_" word image; any other zone gets white stars and
// "h_".
bool brightZone(D zone) { return zone == D::ZONE0 || zone == D::ZONE1 || zone == D::ZONE2 || zone == D::ZONE3; }

/// The level waiting to resume, or null when none is recorded.
std::shared_ptr<tavix::GameState> pausedLevel(tavix::StateBasedGame& game) {
    D id = game.getPauseId();
    // NULL_ is the game's mark for no recorded level.
    return id == D::NULL_ ? nullptr : game.getState(id);
}

}  // namespace

PauseState::PauseState(LevelContext context)
    : controls(Config::getInstance().getSpriteSheet("ARROWS_LARGE")), context(context) {
    // Without the sheet both resume images stay null.
    if (controls) {
        // Columns 2 and 3 of row 0 are the arrow's two looks.
        resumeOff = controls->getSprite(2, 0);
        resumeOn = controls->getSprite(3, 0);
    }
}

void PauseState::enter(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    D zone = game.ZONE;
    context.effects().reset(zone, false);
    // Cleared first, so each entry shows one burst and entries do not stack.
    effects.clear();
    bool bright = brightZone(zone);
    addEffect(Config::getInstance().getSystem(bright ? "STARS_YELLOW" : "STARS_WHITE"), 550.0f, 330.0f);
    pauseTxt = Config::getInstance().getParticle(bright ? "l_txt_paused.png" : "h_txt_paused.png");
    // The callback holds container and game by reference; it is rebuilt on every entry.
    bResume = std::make_unique<ImageButton>(container, 510, 420, resumeOff, resumeOn, "CANCEL",
                                            menus::unlessMoving(game, [this, &container, &game] { exit(container, game); }));
    if (auto level = pausedLevel(game)) {
        level->pause(zone);
    } else {
        tavix::Log::warn("The pause screen has no level to return to");
    }
    // Each of the 20 slots takes a fresh random block from the pool, replacing the previous
    // entry's blocks.
    for (auto& block : grid) block = bp.get(D::RANDOM);
}

void PauseState::update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) {
    context.effects().updateBack(delta);
    for (auto& block : grid) {
        if (block) block->update(delta);
    }
    for (auto& system : effects) system->update(delta);
    tavix::Input& input = *container.getInput();
    // A fresh press: the one that paused, still held, must not resume at once.
    if (input.takeKeyPress(tavix::Input::KEY_P) || input.takeKeyPress(tavix::Input::KEY_PAUSE)) exit(container, game);
}

void PauseState::render(tavix::GameContainer& container, tavix::StateBasedGame&, tavix::Graphics& g) {
    // Drawn back to front: background, blocks, arrow, word, stars on top.
    context.effects().renderBack(g);
    for (auto& block : grid) {
        if (block) block->render();
    }
    if (bResume) bResume->render(container, g);
    if (pauseTxt) pauseTxt->draw(280.0f, 220.0f);
    for (auto& system : effects) system->render();
}

void PauseState::exit(tavix::GameContainer&, tavix::StateBasedGame& game) {
    // Without a level to return to the change would fail; the screen stays.
    if (!pausedLevel(game)) return;
    const tavix::Color black(0.0f, 0.0f, 0.0f, 1.0f);
    // Black fades of 300 ms each, out of this screen and into the level.
    game.resumeState(std::make_unique<tavix::FadeOutTransition>(black, 300),
                     std::make_unique<tavix::FadeInTransition>(black, 300));
}

void PauseState::addEffect(std::unique_ptr<tavix::ParticleSystem> system, float x, float y) {
    // A missing system is skipped, so the screen just shows fewer effects.
    if (!system) return;
    system->setPosition(x, y);
    effects.push_back(std::move(system));
}

}  // namespace kx
