/*
 * preRender builds the labels, the ornaments and the band once, through the installed
 * TransitionHooks, and draws them before the state. postRender then covers the state with the
 * fading colour and draws the half-transparent band, the texts and the ornaments on top. update
 * lowers alpha as the plain fade-in does, and the effect is complete at 0.
 */
#include "org/brenlo/tavix/state/transition/GameInTransition.h"

#include <algorithm>
#include <cstdio>

#include "org/brenlo/tavix/Font.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"
#include "org/brenlo/tavix/state/transition/FadeInTransition.h"
#include "org/brenlo/tavix/state/transition/TransitionHooks.h"

namespace tavix {

namespace {

// Fixed layout in pixels: both labels use 500 by 100 boxes with their left edge at 262, and the
// band spans y 254 to 504 across the container's width.
constexpr int LABEL_X = 262;
constexpr int TITLE_Y = 284;
constexpr int LEVEL_Y = 384;
constexpr int LABEL_WIDTH = 500;
constexpr int LABEL_HEIGHT = 100;
constexpr float BAND_Y = 254;
constexpr float BAND_HEIGHT = 250;
/// The ornaments sit this far below the top of the title's box.
constexpr int ORNAMENT_DROP = 30;

}  // namespace

GameInTransition::GameInTransition() : GameInTransition(Color(0.0f, 0.0f, 0.0f, 1.0f), 700) {}

GameInTransition::GameInTransition(const Color& color, int fadeTime) : color(color), fadeTime(fadeTime) {
    this->color.a = 1.0f;
}

void GameInTransition::update(StateBasedGame&, GameContainer&, int delta) {
    color.a = fadeTime > 0 ? color.a - static_cast<float>(delta) / static_cast<float>(fadeTime) : 0.0f;
    if (color.a < 0) color.a = 0;
}

void GameInTransition::build(StateBasedGame& game, GameContainer& container) {
    built = true;
    // Without hooks, the labels keep empty text and no font and the images stay null, so only the
    // band is drawn; Label::render and drawImages skip what is missing.
    std::shared_ptr<TransitionHooks> hooks = TransitionHooks::get();
    if (hooks) {
        imgs[0] = hooks->getPackedSprite("ADVALVAS", "BLOCK_LEFT");
        imgs[1] = hooks->getPackedSprite("ADVALVAS", "BLOCK_RIGHT");
        // The zone's idx picks the title text; it is read only here, so a later zone change is not
        // shown.
        lTitle1.text = hooks->getText("title" + std::to_string(game.ZONE.idx));
        lTitle1.font = hooks->getFont("fW70");
        char number[16];
        // One-based and zero-padded: idx 4 gives "Level 05", idx 99 gives "Level 100".
        std::snprintf(number, sizeof number, "%02d", hooks->getLevel(game).idx + 1);
        lTitle2.text = std::string("Level ") + number;
        lTitle2.font = hooks->getFont("fW30");
    }
    lTitle1.x = lTitle2.x = LABEL_X;
    lTitle1.y = TITLE_Y;
    lTitle2.y = LEVEL_Y;
    lTitle1.width = lTitle2.width = LABEL_WIDTH;
    lTitle1.height = lTitle2.height = LABEL_HEIGHT;
    // The band takes the container's width at build time.
    area = Rectangle(0, BAND_Y, static_cast<float>(container.getWidth()), BAND_HEIGHT);
}

void GameInTransition::drawImages() {
    // The left ornament ends at the title box's left edge and the right one starts at its right
    // edge.
    float y = static_cast<float>(lTitle1.y + ORNAMENT_DROP);
    if (imgs[0]) imgs[0]->draw(static_cast<float>(lTitle1.x - imgs[0]->getWidth()), y);
    if (imgs[1]) imgs[1]->draw(static_cast<float>(lTitle1.x + lTitle1.width), y);
}

void GameInTransition::preRender(StateBasedGame& game, GameContainer& container, Graphics& g) {
    if (!built) build(game, container);
    lTitle1.render(g);
    lTitle2.render(g);
    g.fill(area);
    drawImages();
}

void GameInTransition::postRender(StateBasedGame&, GameContainer& container, Graphics& g) {
    // Saved because the band's colour must be undone; cover restores only the colour it found.
    Color old = g.getColor();
    FadeInTransition::cover(container, g, color);
    g.setColor(colorArea);
    // The half-alpha band darkens the faded state beneath, then the texts and ornaments go on top.
    g.fill(area);
    g.setColor(old);
    lTitle1.render(g);
    lTitle2.render(g);
    drawImages();
}

void GameInTransition::Label::render(Graphics& g) const {
    if (text.empty() || !font) return;
    float w = static_cast<float>(font->getWidth(text));
    float h = static_cast<float>(font->getHeight(text));
    float px = x + width / 2.0f - w / 2.0f;
    // Never above the box's top, so tall text grows downward. Example: y 284, height 100, text
    // height 70 gives py 299.
    float py = std::max(static_cast<float>(y), y + height / 2.0f - h / 2.0f);
    g.setFont(font);
    // Truncated to whole pixels.
    g.drawString(text, static_cast<float>(static_cast<int>(px)), static_cast<float>(static_cast<int>(py)));
}

}  // namespace tavix
