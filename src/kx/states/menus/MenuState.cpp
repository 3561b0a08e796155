/*
 * Builds the main menu once in init and refreshes only its two texts on each entry. Every button's
 * action passes through a guard on the game's transition. Play and the welcome button choose their
 * target from the profile list; options and credits move by swap panels; exit enters the exit
 * screen directly. The welcome text fits its box by cutting the profile name, measured in both
 * button fonts.
 */
#include "kx/states/menus/MenuState.h"

#include <algorithm>
#include <functional>

#include "kx/data/Config.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "kx/data/Dictionary.h"
#include "kx/states/layout/ClickListener.h"
#include "kx/states/menus/GMenuContext.h"
#include "kx/states/menus/MenuMove.h"
#include "kx/utils/Strings.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"

namespace kx {

namespace {

std::string text(const std::string& id) { return Dictionary::getInstance().get(id).value_or(""); }

}  // namespace

void MenuState::init(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    logo = Config::getInstance().getImage("OTHER", "TITLE");
    // Buttons act inside render, also while a transition runs: a change asked for then would be dropped.
    auto unlessMoving = [&game](std::function<void()> action) {
        return ClickListener::of([&game, action] {
            if (!game.transitioning()) action();
        });
    };
    // A guarded listener whose action is a swap move to target.
    auto move = [&](D target) { return unlessMoving([&game, target] { MenuMove::to(game, target); }); };
    bProfiles = std::make_unique<TextButton>(container, getWelcome(), "fMOn25", "fMOff25", 312, 40, WELCOME_WIDTH, 40,
                                             "CLICK",
                                             unlessMoving([this, &game] { profiles(game); }));
    // The completion label has the welcome button's x and width and sits 20 pixels lower; it is
    // empty without a default profile.
    lTitle = std::make_unique<TextLabel>(getPercentComplete(), Config::getInstance().getFont("fS15"), 312, 60, 400, 40,
                                         D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false);
    bLevels = std::make_unique<TextButton>(container, text("levels"), "fMOn50", "fMOff50", 350, 450, 300, 50, "CLICK",
                                           unlessMoving([this, &game] { play(game); }));
    bOptions = std::make_unique<TextButton>(container, text("options"), "fMOn50", "fMOff50", 350, 510, 300, 50, "CLICK",
                                            move(D::OPTIONS));
    bCredits = std::make_unique<TextButton>(container, text("credits"), "fMOn50", "fMOff50", 350, 570, 300, 50, "CLICK",
                                            move(D::CREDITS));
    // The exit button takes the same path as this state's exit, straight to the exit screen.
    bExit = std::make_unique<TextButton>(container, text("exit"), "fMOn50", "fMOff50", 350, 630, 300, 50, "CLICK",
                                         unlessMoving([this, &container, &game] { exit(container, game); }));
}

std::string MenuState::getWelcome() {
    // The name is copied first: reading the list again replaces every profile object.
    std::shared_ptr<const Profile> current = Config::profiles->getDefault();
    std::string name = current ? current->name : "";
    bool any = !Config::profiles->getProfiles().empty();
    std::string greeting = text("welcome");
    std::string rest = ", " + text(any ? "user_change" : "user_new");
    // With no name there is nothing to cut, so no font is measured.
    if (name.empty()) return greeting + rest;
    // Measured in both of the button's faces, so that neither look runs past the box.
    const std::shared_ptr<tavix::Font> faces[] = {Config::getInstance().getFont("fMOn25"),
                                                  Config::getInstance().getFont("fMOff25")};
    // room is the width left for the name after the fixed text in the wider of the two faces: if
    // greeting, space and rest take 250 in one face and 270 in the other, room is 130. A missing
    // face is skipped; with neither face, room stays at the full 400.
    int room = WELCOME_WIDTH;
    for (const auto& font : faces)
        if (font) room = std::min(room, WELCOME_WIDTH - font->getWidth(greeting + " " + rest));
    std::string shown = name;
    // Each face cuts the name to room and the shortest cut wins, so the name fits in both.
    for (const auto& font : faces)
        if (font) {
            std::string cut = Strings::fitWidth(*font, name, room);
            if (cut.size() < shown.size()) shown = cut;
        }
    name = shown;
    return greeting + " " + name + rest;
}

std::string MenuState::getPercentComplete() {
    std::shared_ptr<const Profile> current = Config::profiles->getDefault();
    return current ? current->completed() + " " + text("completed") : "";
}

// Both texts are read again on each entry, since the default profile and its progress can differ
// from what init saw.
void MenuState::enter(tavix::GameContainer& container, tavix::StateBasedGame&) {
    Config::getInstance().setCursor(container);
    bProfiles->setText(getWelcome());
    lTitle->setText(getPercentComplete());
}

void MenuState::update(tavix::GameContainer&, tavix::StateBasedGame&, int delta) {
    GMenuContext::getInstance().update(delta);
}

void MenuState::render(tavix::GameContainer& container, tavix::StateBasedGame&, tavix::Graphics& g) {
    GMenuContext& backdrop = GMenuContext::getInstance();
    backdrop.render(g);
    // The sun is drawn after the logo, so it lies over it.
    if (logo) logo->draw(212, 12);
    if (backdrop.sun) backdrop.sun->draw(GMenuContext::SUN_X, GMenuContext::SUN_Y);
    bProfiles->render(container, g);
    lTitle->render(g);
    bOptions->render(container, g);
    bCredits->render(container, g);
    bLevels->render(container, g);
    bExit->render(container, g);
}

void MenuState::exit(tavix::GameContainer&, tavix::StateBasedGame& game) { game.enterState(D::EXIT); }

void MenuState::play(tavix::StateBasedGame& game) {
    // A default index whose profile is gone (the profiles file removed, the options kept) counts as none.
    bool any = !Config::profiles->getProfiles().empty();
    if (Config::profiles->getDefault())
        MenuMove::to(game, D::SUBMENU);
    else
        MenuMove::to(game, any ? D::PROFILES : D::PROFILE);
}

void MenuState::profiles(tavix::StateBasedGame& game) {
    // An empty list leads straight to creating a profile; otherwise to the list, whether or not a
    // default is set.
    MenuMove::to(game, Config::profiles->getProfiles().empty() ? D::PROFILE : D::PROFILES);
}

}  // namespace kx
