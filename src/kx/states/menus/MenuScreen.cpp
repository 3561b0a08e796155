/*
 * Helpers the menu screens share, each a thin step over a shared service: Dictionary for texts,
 * GMenuContext for the backdrop, Config for sheet pictures and the game for transitions. The
 * listener builders wrap an action in a check on the game's transition, and turnPage builds on
 * unlessMoving.
 */
#include "kx/states/menus/MenuScreen.h"

#include "kx/data/Config.h"
#include "kx/data/Dictionary.h"
#include "kx/states/menus/GMenuContext.h"
#include "org/brenlo/tavix/SpriteSheet.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"
#include "org/brenlo/tavix/state/transition/FadeInTransition.h"
#include "org/brenlo/tavix/state/transition/FadeOutTransition.h"

namespace kx::menus {

std::string text(const std::string& id) { return Dictionary::getInstance().get(id).value_or(""); }

void updateBackdrop(int delta) { GMenuContext::getInstance().update(delta); }

void drawBackdrop(tavix::Graphics& g) {
    GMenuContext& backdrop = GMenuContext::getInstance();
    backdrop.render(g);
    if (backdrop.sun) backdrop.sun->draw(GMenuContext::SUN_X, GMenuContext::SUN_Y);
}

void drawSprite(const std::string& sprite, int x, int y) {
    if (auto image = Config::getInstance().getImage("ADVALVAS", sprite)) image->draw(float(x), float(y));
}

std::shared_ptr<ClickListener> unlessMoving(tavix::StateBasedGame& game, std::function<void()> action) {
    // game is captured by reference, so it must outlive the listener; the action is moved into the
    // lambda and kept there.
    return ClickListener::of([&game, action = std::move(action)] {
        if (!game.transitioning()) action();
    });
}

std::shared_ptr<tavix::Image> cell(const std::shared_ptr<tavix::SpriteSheet>& sheet, int column) {
    return sheet ? sheet->getSprite(column, 0) : nullptr;
}

std::shared_ptr<ClickListener> turnPage(tavix::StateBasedGame& game, int& page, int last, D self, int by) {
    return unlessMoving(game, [&game, &page, last, self, by] {
        // The double modulo keeps a negative sum in the ring: with last 3, page 0 and by -1, (-1 %
        // 4 + 4) % 4 gives 3; page 3 and by 1 give 0. page is captured by reference and must
        // outlive the listener.
        page = ((page + by) % (last + 1) + last + 1) % (last + 1);
        game.enterState(self);
    });
}

void fadeTo(tavix::StateBasedGame& game, D target, bool fadeIn) {
    const tavix::Color black(0.0f, 0.0f, 0.0f, 1.0f);
    std::unique_ptr<tavix::Transition> enter;
    if (fadeIn) enter = std::make_unique<tavix::FadeInTransition>(black, 300);
    game.enterState(target, std::make_unique<tavix::FadeOutTransition>(black, 300), std::move(enter));
}

}  // namespace kx::menus
