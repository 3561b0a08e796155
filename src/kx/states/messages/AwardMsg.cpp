/*
 * Builds and animates the award boxes. The three subclasses differ only in what they pass to the
 * protected constructors: either a badge found in a registry by prefix and number, or a mode's
 * picture and texts. Each frame, update turns the shines, pulses the icon's scale and advances the
 * fade. render draws the layers from the veil up to the button.
 */
#include "kx/states/messages/AwardMsg.h"

#include "kx/data/Config.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "kx/data/Dictionary.h"
#include "kx/states/layout/Achievement.h"
#include "kx/states/layout/Screen.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/SpriteSheet.h"

namespace kx {

namespace {

std::shared_ptr<tavix::Font> font(const std::string& id) { return Config::getInstance().getFont(id); }

// Returns empty without a badge or without a dictionary entry. The suffix "" gives the title id
// and "_" the caption id.
std::string textOf(const std::shared_ptr<Achievement>& badge, const std::string& suffix) {
    return badge ? Dictionary::getInstance().get(badge->getTextId() + suffix).value_or("") : "";
}

}  // namespace

AwardMsg::AwardMsg(tavix::GameContainer* container, D type, D key, std::shared_ptr<tavix::Image> icon,
                   const std::string& title, const std::string& line, const std::string& caption)
    : MessageBox(type, key),
      txt1(title, font("fW45"), 264, 92, 510, 100, D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false),
      txt2(line, font("fW21"), 264, 193, 510, 60, D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false),
      txt3(caption, font("fW21"), 264, 490, 510, 120, D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false),
      // Two copies, so each turns on its own.
      shine1(sprite("SHINE")->copy()),
      shine2(sprite("SHINE")->copy()),
      stars(Config::getInstance().getSystem("STARS_YELLOW")),
      icon(std::move(icon)),
      grid(sprite("GRID")),
      panel(sprite("PANEL1")) {
    // Without a container, the button is made on the first update instead.
    if (container) makeButton(*container, "next");
}

AwardMsg::AwardMsg(tavix::GameContainer* container, D type, D key, const std::shared_ptr<Achievement>& badge,
                   const std::string& lineId)
    : AwardMsg(container, type, key, badge ? badge->getImage() : nullptr, textOf(badge, ""), text(lineId),
               textOf(badge, "_")) {}

// The lookup key is the prefix followed by the key's index, so prefix "ACH" with index 3 looks up
// "ACH3".
std::shared_ptr<Achievement> AwardMsg::badge(const std::map<std::string, std::shared_ptr<Achievement>>& registry,
                                             std::string_view prefix, D key) {
    auto it = registry.find(std::string(prefix) + std::to_string(key.idx));
    return it == registry.end() ? nullptr : it->second;
}

void AwardMsg::update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) {
    if (!button) makeButton(container, "next");
    // The rotations step once per frame, not per millisecond, with the two shines turning in
    // opposite directions.
    shine1->rotate(0.1f);
    shine2->rotate(-0.2f);
    // The scale swings between about 1.85 and 2.15 by 0.008 a frame. From 2.0 it takes 19 frames
    // to reach 2.152, and then it starts to fall.
    if (scale <= 1.85f) grow = true;
    if (scale >= 2.15f) grow = false;
    scale += grow ? 0.008f : -0.008f;
    if (stars) stars->update(delta);
    // Kept last, because at the end of the fade-out the box may be destroyed.
    fade(game, delta);
}

void AwardMsg::render(tavix::GameContainer& container, tavix::Graphics& g) {
    grid->draw(0, 0, color);
    panel->draw(246, 23, color);
    if (stars) stars->render(Screen::CENTRE_X, Screen::CENTRE_Y);
    shine1->draw(255, 116, color);
    shine2->draw(255, 116, color);
    // A fresh scaled copy is made each frame so the icon follows the pulsing scale.
    if (icon) icon->getScaledCopy(scale)->drawCentered(Screen::CENTRE_X, Screen::CENTRE_Y, color);
    txt1.render(g, color);
    txt2.render(g, color);
    txt3.render(g, color);
    if (button) button->render(container, g, color);
}

// The type picks the registry and the prefix, so GLOB with key index 5 looks up "GLO5" in the
// global set. Any other type gives no badge, and the box then shows only the "ach_unlocked" line.
AchievementMsg::AchievementMsg(tavix::GameContainer* container, D type, D key)
    : AwardMsg(container, type, key,
               type == D::ACHM   ? badge(Config::achMatch3, "ACH", key)
               : type == D::ACHP ? badge(Config::achPuzzle, "ACH", key)
               : type == D::GLOB ? badge(Config::achGlobal, "GLO", key)
               : type == D::SINS ? badge(Config::achSins, "SIN", key)
                                 : nullptr,
               "ach_unlocked") {}

namespace {

// The mode's picture on the mode choice, and the number of its texts.
struct Mode {
    // The sprite name in the sheet "ADVALVAS".
    const char* sprite;
    // The number used in the text ids "game<n>" and "game<n>_".
    int n;
};

// Any key other than ENDUR or PUZZLE takes the story picture and text number 0.
Mode modeOf(D key) {
    if (key == D::ENDUR) return {"ENDUR_OFF", 1};
    if (key == D::PUZZLE) return {"PUZZLE_OFF", 2};
    return {"STORY_OFF", 0};
}

std::shared_ptr<tavix::Image> modeIcon(D key) {
    auto picture = Config::getInstance().getImage("ADVALVAS", modeOf(key).sprite);
    // Shrunk to 0.65, or null when the sprite is missing.
    return picture ? picture->getScaledCopy(0.65f) : nullptr;
}

std::string gameText(D key, const std::string& suffix) {
    return Dictionary::getInstance().get("game" + std::to_string(modeOf(key).n) + suffix).value_or("");
}

// The special bonus in the current mode's set, else in the other one (the mode may have changed before the
// box came up).
std::shared_ptr<Achievement> specialBadge(D key) {
    // The prefix is "SPEC", so key index 2 looks up "SPEC2". It looks first in the endurance set
    // in the endurance mode, and first in the match-three set otherwise.
    bool endur = Config::MODUS == D::ENDUR;
    auto found = AwardMsg::badge(endur ? Config::achSpecEndur : Config::achSpecMatch3, AwardMsg::SPECIAL_TILE_BADGES, key);
    return found ? found : AwardMsg::badge(endur ? Config::achSpecMatch3 : Config::achSpecEndur, AwardMsg::SPECIAL_TILE_BADGES, key);
}

}  // namespace

// For the puzzle mode this gives the icon "PUZZLE_OFF" and the title and caption from "game2" and
// "game2_".
OpenGameMsg::OpenGameMsg(tavix::GameContainer* container, D type, D key)
    : AwardMsg(container, type, key, modeIcon(key), gameText(key, ""), text("game_unlocked"), gameText(key, "_")) {}

UnlockedMsg::UnlockedMsg(tavix::GameContainer* container, D type, D key)
    : AwardMsg(container, type, key, specialBadge(key), "spec_unlocked") {}

}  // namespace kx
