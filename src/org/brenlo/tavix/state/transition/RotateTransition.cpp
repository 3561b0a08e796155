#include "org/brenlo/tavix/state/transition/RotateTransition.h"

#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Graphics.h"

namespace tavix {

void RotateTransition::update(StateBasedGame&, GameContainer&, int delta) {
    ang += delta * 0.5f;
    if (ang > 500) finish = true;
    scale -= delta * 0.001f;
    if (scale < 0) scale = 0;
}

void RotateTransition::postRender(StateBasedGame& game, GameContainer& container, Graphics& g) {
    // At scale 0 the previous screen has shrunk to a point: nothing shows, and the scaling could not be undone.
    if (scale <= 0) return;
    float w = static_cast<float>(container.getWidth() / 2);
    float h = static_cast<float>(container.getHeight() / 2);
    g.translate(w, h);
    g.scale(scale, scale);
    g.rotate(0, 0, ang);
    g.translate(-w, -h);
    fillBackground(container, g);
    renderPrevious(game, container, g);
    g.translate(w, h);
    g.rotate(0, 0, -ang);
    g.scale(1 / scale, 1 / scale);
    g.translate(-w, -h);
}

}  // namespace tavix
