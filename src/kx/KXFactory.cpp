/*
 * Builds the game's upper-layer objects for the data layer: badges, the effects facade, the menu
 * backdrop and one state per screen id. Config's resource loading calls makeState once for each id
 * of Config::stateOrder, adds every state to the game and only then initialises them. makeEffects
 * installs the big-background maker on Effects before it makes the facade. Any id this factory has
 * no screen for becomes a PlaceholderState built from that id.
 */
#include "kx/KXFactory.h"

#include "kx/editor/Editor.h"
#include "kx/games/LevelContext.h"
#include "kx/games/Loading.h"
#include "kx/games/effects/Effects.h"
#include "kx/games/effects/zones/ZoneBackgrounds.h"
#include "kx/games/endur/Endur.h"
#include "kx/games/jigsaw/Jigsaw.h"
#include "kx/games/match3/Match3.h"
#include "kx/games/puzzle/Puzzle.h"
#include "kx/states/PlaceholderState.h"
#include "kx/states/layout/Achievement.h"
#include "kx/states/menus/CreditsState.h"
#include "kx/states/menus/AchState.h"
#include "kx/states/menus/ExitState.h"
#include "kx/states/menus/GMenuContext.h"
#include "kx/states/menus/MapState.h"
#include "kx/states/menus/MenuState.h"
#include "kx/states/menus/OptionsState.h"
#include "kx/states/menus/ProfilesState.h"
#include "kx/states/submenus/PauseState.h"
#include "kx/states/submenus/SubMenuState.h"
#include "kx/states/menus/ScoresState.h"
#include "kx/states/menus/TutorialState.h"
#include "kx/states/menus/ZoneState.h"

namespace kx {

std::shared_ptr<Achievement> KXFactory::makeAchievement(std::shared_ptr<tavix::Image> image, const std::string& textId,
                                                        int x, int y) {
    return std::make_shared<Achievement>(std::move(image), textId, x, y);
}

std::shared_ptr<Effects> KXFactory::makeEffects() {
    // The maker is installed statically on Effects on every call, before the facade is
    // constructed.
    Effects::setBackgroundFactory(&makeBigBackground);
    return std::make_shared<Effects>();
}

void KXFactory::initMenuBackdrop() { GMenuContext::getInstance().init(); }

std::shared_ptr<tavix::GameState> KXFactory::makeState(D id) {
    // The play states, the pause screen and the zone map are handed the running game's level objects here, the
    // one place they are tied to them.
    const LevelContext level = LevelContext::running();
    if (id == D::MENU) return std::make_shared<MenuState>();
    if (id == D::OPTIONS) return std::make_shared<OptionsState>();
    if (id == D::CREDITS) return std::make_shared<CreditsState>();
    if (id == D::EXIT) return std::make_shared<ExitState>();
    if (id == D::QUIT) return std::make_shared<QuitState>();
    if (id == D::PROFILES) return std::make_shared<ProfilesState>();
    if (id == D::PROFILE) return std::make_shared<ProfileState>();
    if (id == D::DELETE) return std::make_shared<DeleteState>();
    if (id == D::LOADING) return std::make_shared<Loading>();
    if (id == D::MATCH3) return std::make_shared<Match3>(nullptr, nullptr, level);
    if (id == D::PAUSED) return std::make_shared<PauseState>(level);
    if (id == D::SUBMENU) return std::make_shared<SubMenuState>();
    if (id == D::EDITOR) return std::make_shared<editor::Editor>();
    if (id == D::ENDUR) return std::make_shared<Endur>(nullptr, level);
    if (id == D::PUZZLE) return std::make_shared<Puzzle>(nullptr, nullptr, level);
    // The Jigsaw also gets a default-constructed SoundPlayer here.
    if (id == D::JIGSAW) return std::make_shared<Jigsaw>(nullptr, nullptr, Jigsaw::SoundPlayer{}, level);
    if (id == D::MAP_STATE) return std::make_shared<MapState>();
    if (id == D::ZONE_STATE) return std::make_shared<ZoneState>(level);
    if (id == D::SCORES) return std::make_shared<ScoresState>();
    if (id == D::ACHIEVEMENTS) return std::make_shared<AchState>();
    if (id == D::TUTORIAL) return std::make_shared<TutorialState>();
    // Falling through to a placeholder means this factory never returns null, so loadResources
    // never stops on "No state made" for it.
    return std::make_shared<PlaceholderState>(id);
}

}  // namespace kx
