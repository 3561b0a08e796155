/*
 * Mirrors the fade-in: alpha starts at 0 and climbs to 1, and the colour is drawn after the state,
 * so it ends up hiding the state. The fill comes from the fade-in's cover.
 */
#include "org/brenlo/tavix/state/transition/FadeOutTransition.h"

#include "org/brenlo/tavix/state/transition/FadeInTransition.h"

namespace tavix {

FadeOutTransition::FadeOutTransition() : FadeOutTransition(Color(0.0f, 0.0f, 0.0f, 1.0f), 300) {}

FadeOutTransition::FadeOutTransition(const Color& color) : FadeOutTransition(color, 300) {}

FadeOutTransition::FadeOutTransition(const Color& color, int fadeTime) : color(color), fadeTime(fadeTime) {
    this->color.a = 0.0f;
}

void FadeOutTransition::postRender(StateBasedGame&, GameContainer& container, Graphics& g) {
    FadeInTransition::cover(container, g, color);
}

void FadeOutTransition::update(StateBasedGame&, GameContainer&, int delta) {
    // Example: fadeTime 300 and delta 100 reach 1 in three updates.
    color.a = fadeTime > 0 ? color.a + static_cast<float>(delta) / static_cast<float>(fadeTime) : 1.0f;
    if (color.a > 1) color.a = 1;
}

}  // namespace tavix
