/*
 * Its exit hook closes the container, ending the game, and each frame it draws its identifier's
 * name in opaque white at (40, 40).
 */
#include "kx/states/PlaceholderState.h"

#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Graphics.h"

namespace kx {

void PlaceholderState::exit(tavix::GameContainer& container, tavix::StateBasedGame& game) { container.exit(); }

void PlaceholderState::render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) {
    g.setColor(tavix::Color(1.0f, 1.0f, 1.0f, 1.0f));
    g.drawString(stateID.name(), 40, 40);
}

}  // namespace kx
