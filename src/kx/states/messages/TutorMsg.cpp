/*
 * Shows a tutorial hint whose place comes from a per-page table. layoutOf finds the page's corner
 * and arrows. The constructor puts the text 5 right of and 40 below that corner, makes an arrow
 * view for each table arrow and fetches the panel. update bounces the arrows and runs the box's
 * fade, render draws the panel, text, button and arrows in the box's colour, and dispose skips
 * straight to the fade-out.
 */
#include "kx/states/messages/TutorMsg.h"

#include <algorithm>
#include <cctype>

#include "kx/data/Config.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"

namespace kx {

namespace {

std::string lowerCase(std::string s) {
    // The cast to unsigned char keeps tolower defined for bytes above 127; TUTOR_M3_0 becomes the
    // text id "tutor_m3_0".
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Names for Arrow::up, so the table reads as directions.
constexpr bool UP = true, DOWN = false;

}  // namespace

TutorMsg::Page TutorMsg::layoutOf(D page) {
    struct Entry {
        D page;
        Page layout;
    };
    // Built once on the first call; the search goes in order and returns the first entry for the
    // page.
    static const std::vector<Entry> PAGES = {
        {D::TUTOR_M3_0, {273, 188, {{DOWN, 761, 242}, {DOWN, 811, 242}}}},
        {D::TUTOR_M3_2, {350, 200, {{UP, 700, 80}}}},
        {D::TUTOR_M3_3, {312, 144, {{UP, 463, 80}}}},
        {D::TUTOR_M3_5, {519, 215, {{UP, 920, 133}, {DOWN, 920, 595}}}},
        {D::TUTOR_M3_6, {22, 136, {{UP, 29, 78}, {UP, 78, 78}}}},
        {D::TUTOR_M3_7, {70, 123, {{UP, 170, 82}, {UP, 230, 82}, {UP, 305, 82}}}},
        {D::TUTOR_M3_8, {350, 200, {{UP, 700, 80}}}},
        {D::TUTOR_M3_13, {314, 172, {{UP, 662, 493}, {DOWN, 314, 536}}}},
        {D::TUTOR_M3_14, {305, 214, {{UP, 611, 591}}}},
        {D::TUTOR_M3_15, {280, 172, {{DOWN, 806, 233}}}},
        {D::TUTOR_M3_16, {311, 132, {{UP, 416, 450}, {UP, 488, 450}, {UP, 569, 450}, {UP, 640, 450}}}},
        {D::TUTOR_PZ_0, {354, 160, {}}},
        {D::TUTOR_PZ_1, {354, 160, {{UP, 700, 92}}}},
        {D::TUTOR_PZ_2, {354, 160, {}}},
        {D::TUTOR_PZ_3, {354, 160, {{UP, 920, 133}, {DOWN, 920, 595}}}},
        {D::TUTOR_PZ_4, {354, 160, {{UP, 29, 78}, {UP, 78, 78}}}},
        {D::TUTOR_JI_0, {348, 223, {}}},
        {D::TUTOR_JI_1, {348, 223, {}}},
        {D::TUTOR_JI_2, {348, 223, {}}},
        {D::TUTOR_ED_0, {348, 223, {}}},
        {D::TUTOR_ED_1, {348, 223, {}}},
        {D::TUTOR_ED_2, {348, 223, {{UP, 700, 80}}}},
        {D::TUTOR_ED_3, {348, 223, {{DOWN, 420, 617}, {DOWN, 495, 617}, {DOWN, 575, 617}, {DOWN, 647, 617}}}},
        {D::TUTOR_ED_4, {348, 223, {}}},
    };
    for (const Entry& e : PAGES)
        if (e.page == page) return e.layout;
    return {350, 200, {}};
}

// txt is declared, and so initialised, before x and y, so it cannot use them and asks layoutOf
// again. The text box is 450 by 160, centred both ways.
TutorMsg::TutorMsg(tavix::GameContainer* container, D type, D key)
    : MessageBox(type, key),
      txt(text(lowerCase(key.name())), Config::getInstance().getFont("fW19"), layoutOf(key).x + 5,
          layoutOf(key).y + 40, 450, 160, D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false),
      x(layoutOf(key).x),
      y(layoutOf(key).y),
      panel(sprite("TUTOR")) {
    for (const Arrow& a : layoutOf(key).arrows)
        arrows.push_back(std::make_shared<ImageView>(a.up ? Config::arr_up : Config::arr_down, float(a.x), float(a.y)));
    if (container) makeOkButton(*container);
}

void TutorMsg::makeOkButton(tavix::GameContainer& container) {
    // Placed from the corner at this moment, (433, 385) for the default corner (350, 200);
    // setPosition does not move it later.
    button = std::make_unique<TextButton>(container, text("ok"), "fMOn25", "fMOff25", x + 83, y + 185, 300, 50, "CLICK",
                                          closeListener());
    button->setBoxButton();
}

void TutorMsg::dispose() {
    // The base fade then runs the fade-out with FADE_OUT_MS, from whatever colour the box has
    // reached.
    fadeTime = FADE_OUT_MS;
    fadeOut = true;
}

void TutorMsg::update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) {
    if (!button) makeOkButton(container);
    // Arrow i gets 0.2 + 0.05 * i as its first argument (0.2, 0.25, 0.3, 0.35), so no two arrows
    // get the same value.
    for (std::size_t i = 0; i < arrows.size(); ++i) arrows[i]->bounce(0.2f + 0.05f * float(i), 4.0f);
    fade(game, delta);
}

void TutorMsg::render(tavix::GameContainer& container, tavix::Graphics& g) {
    if (panel) panel->draw(float(x), float(y), color);
    txt.render(g, color);
    if (button) button->render(container, g, color);
    for (auto& arrow : arrows)
        if (arrow->getImage()) arrow->render(color);
}

}  // namespace kx
