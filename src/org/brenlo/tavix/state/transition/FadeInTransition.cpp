/*
 * Covers the screen with a colour whose alpha starts at 1 and falls with elapsed time. It is drawn
 * after the state, so the state shows through more each update; cover is shared with the other
 * fades.
 */
#include "org/brenlo/tavix/state/transition/FadeInTransition.h"

#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Graphics.h"

namespace tavix {

FadeInTransition::FadeInTransition() : FadeInTransition(Color(0.0f, 0.0f, 0.0f, 1.0f), 300) {}

FadeInTransition::FadeInTransition(const Color& color) : FadeInTransition(color, 300) {}

FadeInTransition::FadeInTransition(const Color& color, int fadeTime) : color(color), fadeTime(fadeTime) {
    this->color.a = 1.0f;
}

void FadeInTransition::postRender(StateBasedGame&, GameContainer& container, Graphics& g) {
    cover(container, g, color);
}

void FadeInTransition::update(StateBasedGame&, GameContainer&, int delta) {
    // Example: fadeTime 300 and delta 30 take 0.1 off alpha, so ten such updates reach 0.
    color.a = fadeTime > 0 ? color.a - static_cast<float>(delta) / static_cast<float>(fadeTime) : 0.0f;
    if (color.a < 0) color.a = 0;
}

void FadeInTransition::cover(GameContainer& container, Graphics& g, const Color& color) {
    // Restored so later drawing is not tinted.
    Color old = g.getColor();
    g.setColor(color);
    g.fillRect(0, 0, static_cast<float>(container.getWidth()), static_cast<float>(container.getHeight()));
    g.setColor(old);
}

}  // namespace tavix
