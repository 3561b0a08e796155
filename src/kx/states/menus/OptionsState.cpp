/*
 * Keeps the two volumes as working copies on tenths: they are read from the saved options at init
 * and on each entry and changed only by the arrow listeners, which also set the sound store at
 * once. The check boxes save all four options on every flip, and ok and exit save again before
 * leaving. The labels live in one map that render draws in key order, with raw pointers kept to
 * the three that update rewrites each frame.
 */
#include "kx/states/menus/OptionsState.h"

#include <algorithm>
#include <cmath>

#include "kx/data/Config.h"
#include "kx/data/Dictionary.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/AppGameContainer.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "kx/states/menus/MenuMove.h"
#include "kx/states/menus/MenuScreen.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"

namespace kx {

OptionsState::OptionsState() : arrow(Config::getInstance().getSpriteSheet("ARROWS_SMALL")) {}

float OptionsState::step(float volume, double by) {
    double n = std::floor((double(volume) + by) * 100.0 + 0.5);
    return float(n / 100.0);
}

std::string OptionsState::percent(float volume) {
    // 0.7f holds 0.69999999, which gives 69.99999 + 0.5, floored to 70, so "70%".
    return std::to_string(static_cast<long long>(std::floor(double(volume) * 100.0 + 0.5))) + "%";
}

float OptionsState::snapped(float volume) {
    if (std::isnan(volume)) return 0.7f;
    // 0.73 gives 7.8, floored to 7, so 0.7; 1.5 gives 15, clamped to 10; -0.2 gives -1.5, floored
    // to -2, clamped to 0.
    double tenths = std::clamp(std::floor(double(volume) * 10.0 + 0.5), 0.0, 10.0);
    return float(tenths / 10.0);
}

std::string OptionsState::displayNote(tavix::GameContainer& container) {
    auto size = [](int width, int height) { return std::to_string(width) + " x " + std::to_string(height); };
    // Only an AppGameContainer reports a picture area; any other container can only get the
    // window_instead note or nothing.
    auto* app = dynamic_cast<tavix::AppGameContainer*>(&container);
    const std::optional<tavix::PictureArea> area = app ? app->getPictureArea() : std::nullopt;
    if (area && container.isFullscreen()) {
        return Dictionary::format(menus::text(area->isScaled() ? "screen_scaled" : "screen_centred"),
                                  size(container.getScreenWidth(), container.getScreenHeight()));
    }
    if (area) return Dictionary::format(menus::text("window_scaled"), size(area->width, area->height));
    // With no picture area, the note shows only when full screen was asked for and not obtained.
    if (fullscreenAsked && !container.isFullscreen()) return menus::text("window_instead");
    return "";
}

void OptionsState::readOptions() {
    const Option& o = Config::options->getOptions();
    sPct = snapped(o.volume_sfx);
    mPct = snapped(o.volume_music);
    windowMode = o.windowMode;
    customCursors = o.customCursors;
}

void OptionsState::init(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    readOptions();
    Config& config = Config::getInstance();
    // Each label goes into lbls under its key, and the map owns it; the returned pointer stays
    // valid as long as the entry is kept.
    auto label = [&](int key, const std::string& text, const char* font, int x, int y, int w, int h) {
        lbls[key] = std::make_unique<TextLabel>(text, config.getFont(font), x, y, w, h, D::CENTER_ALIGNMENT,
                                                D::CENTER_ALIGNMENT, false);
        return lbls[key].get();
    };
    label(1, menus::text("sfx"), "fB35", 298, 177, 180, 55);
    lSfx = label(2, percent(sPct), "fB30a", 298, 220, 180, 55);
    label(3, menus::text("music"), "fB35", 555, 177, 180, 55);
    lMusic = label(4, percent(mPct), "fB30a", 555, 220, 180, 55);
    label(5, menus::text("cursors"), "fB30a", 298, 325, 430, 45);
    label(6, menus::text("window"), "fB30a", 298, 425, 430, 45);
    lDisplay = label(7, displayNote(container), "fB18", NOTE.x, NOTE.y, NOTE.width, NOTE.height);

    chkCursor = std::make_unique<CheckButton>(
        container, game, customCursors, "DEFAULTCURSORS", 488, 365, config.getAnimation("CHECKBOX_CURSOR"),
        menus::unlessMoving(game, [this, &container] { toggle(*chkCursor, container, true); }));
    chkWindow = std::make_unique<CheckButton>(
        container, game, windowMode, "WINDOWMODE", WINDOW_BOX_X, WINDOW_BOX_Y,
        config.getAnimation("CHECKBOX_WINDOW"),
        menus::unlessMoving(game, [this, &container] { toggle(*chkWindow, container, false); }));

    auto cell = [this](int column) { return arrow ? arrow->getSprite(column, 0) : nullptr; };
    auto arrowButton = [&](int x, bool left, std::function<void()> action) {
        // Left arrows take columns 0 and 1 of the sheet's first row and right arrows 3 and 2;
        // without the sheet all four get null pictures.
        return std::make_unique<ImageButton>(container, x, 218, cell(left ? 0 : 3), cell(left ? 1 : 2), "",
                                             menus::unlessMoving(game, std::move(action)));
    };
    bSFXLeft = arrowButton(275, true, [this] {
        // At either end the click does nothing, so no sound plays and the volume stays within
        // 0..1.
        if (sPct == 0.0f) return;
        sPct = step(sPct, -0.1);
        playSFX();
    });
    bSFXRight = arrowButton(445, false, [this] {
        if (sPct == 1.0f) return;
        sPct = step(sPct, 0.1);
        playSFX();
    });
    bMUSICLeft = arrowButton(528, true, [this] {
        if (mPct == 0.0f) return;
        mPct = step(mPct, -0.1);
        playMusic();
    });
    bMUSICRight = arrowButton(698, false, [this] {
        if (mPct == 1.0f) return;
        mPct = step(mPct, 0.1);
        playMusic();
    });

    lTitle = std::make_unique<TextLabel>(menus::text("options"), config.getFont("fMOff50"), 212, 70, 600, 50,
                                         D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false);
    bOk = std::make_unique<TextButton>(container, menus::text("ok"), "fMOn40", "fMOff40", 422, 555, 170, 50, "CLICK",
                                       menus::unlessMoving(game, [this, &container, &game] { exit(container, game); }));
}

void OptionsState::enter(tavix::GameContainer& container, tavix::StateBasedGame&) {
    Config::getInstance().setCursor(container);
    readOptions();
    lSfx->setText(percent(sPct));
    lMusic->setText(percent(mPct));
    lDisplay->setText(displayNote(container));
}

void OptionsState::update(tavix::GameContainer& container, tavix::StateBasedGame&, int delta) {
    menus::updateBackdrop(delta);
    // The labels are set every frame because the arrow listeners change the volumes without
    // touching the labels.
    lSfx->setText(percent(sPct));
    lMusic->setText(percent(mPct));
    // The window check box switches the display while the screen is up.
    lDisplay->setText(displayNote(container));
}

void OptionsState::render(tavix::GameContainer& container, tavix::StateBasedGame&, tavix::Graphics& g) {
    menus::drawBackdrop(g);
    menus::drawSprite("DIALOG3", 226, 104);
    bSFXLeft->render(container, g);
    bSFXRight->render(container, g);
    bMUSICLeft->render(container, g);
    bMUSICRight->render(container, g);
    chkCursor->render(container, g);
    chkWindow->render(container, g);
    lTitle->render(g);
    bOk->render(container, g);
    for (auto& [key, label] : lbls) label->render(g);
}

void OptionsState::save() {
    // The boxes' own states are saved, not the copies readOptions took.
    Config::options->saveOptions(sPct, mPct, chkCursor->isChecked(), chkWindow->isChecked());
}

void OptionsState::exit(tavix::GameContainer&, tavix::StateBasedGame& game) {
    // The options are written before the move is requested.
    save();
    MenuMove::to(game, D::MENU);
}

void OptionsState::toggle(CheckButton& box, tavix::GameContainer& container, bool cursor) {
    // A click while the box still moves is ignored, so a quick double click flips it once.
    if (box.isAnimated()) return;
    // switchState must come before save, since save reads the boxes' checked states.
    box.switchState();
    save();
    if (cursor) Config::getInstance().setCursor(container);
}

void OptionsState::playSFX() {
    tavix::SoundStore& store = tavix::SoundStore::get();
    store.setSoundVolume(sPct);
    // The volume is set even at zero, so the store holds the latest value while sounds are off.
    if (sPct > 0.0f) {
        store.setSoundsOn(true);
        Config::getInstance().playSound("DUMB", sPct);
    } else {
        store.setSoundsOn(false);
    }
}

void OptionsState::playMusic() {
    tavix::SoundStore& store = tavix::SoundStore::get();
    store.setMusicVolume(mPct);
    if (mPct > 0.0f) {
        // Music is turned on only when it is off; then MAIN is requested at the new volume.
        if (!store.isMusicOn()) store.setMusicOn(true);
        Config::getInstance().playMusic("MAIN", mPct);
    } else {
        store.setMusicOn(false);
    }
}

}  // namespace kx
