/*
 * Runs the world map. The constructor builds the seven zone polygons and sets the hook that feeds
 * MapEffects, and init makes the title and the four bottom buttons. Each enter rebuilds all seven
 * zone buttons from the zones the current profile has reached in the active mode. render draws the
 * bottom picture, zone buttons, top picture, title, buttons, zone effects and any open message, in
 * that order. Every button action is dropped while a message box is open.
 */
#include "kx/states/menus/MapState.h"

#include <algorithm>

#include "kx/data/Config.h"
#include "kx/states/menus/MapEffects.h"
#include "kx/states/menus/MenuMove.h"
#include "kx/states/menus/MenuScreen.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"
#include "org/brenlo/tavix/state/transition/FadeInTransition.h"

namespace kx {

namespace {

// The zones' hit outlines, in their own coordinates; a polygon is placed by the smallest x and y of its points.
const std::array<std::vector<float>, 7> OUTLINES{{
    {368, 222, 331, 250, 265, 266, 188, 265, 116, 254, 65,  234, 37,  211, 58,  151, 68,  138, 48,  73,
     66,  7,   99,  3,   137, 4,   182, 22,  206, 5,   228, 6,   252, 59,  259, 46,  275, 22,  304, 17,
     322, 36,  331, 55,  337, 88,  365, 107, 369, 143, 381, 151, 391, 158, 391, 190, 385, 199, 372, 201},
    {266, 248, 248, 255, 238, 247, 150, 251, 149, 243, 70,  231, 51,  238, 33,  226, 34,  212, 52,  218,
     53,  204, 60,  182, 60,  157, 45,  149, 33,  137, 31,  107, 14,  87,  24,  62,  155, 35,  162, 50,
     178, 43,  191, 54,  212, 56,  229, 67,  245, 79,  249, 197, 257, 218, 268, 216, 279, 227, 278, 246},
    {232, 284, 222, 293, 207, 288, 155, 298, 127, 345, 127, 369, 109, 373, 105, 287, 101, 274, 97,  170,
     74,  158, 44,  145, 45,  126, 34,  93,  25,  53,  34,  23,  53,  14,  93,  23,  101, 6,   123, 16,
     145, 44,  151, 66,  175, 70,  201, 35,  232, 38,  247, 99,  253, 175, 273, 208, 311, 254, 245, 260},
    {171, 103, 174, 76, 184, 67, 180, 61,  154, 67,  89,  57, 57,  62, 59,  77, 51,  86, 36,  78, 29,  66,
     18,  56,  6,   61, 7,   49, 26,  42,  49,  31,  64,  24, 84,  26, 127, 28, 176, 27, 231, 17, 252, 9,
     286, 11,  305, 78, 309, 95, 298, 102, 286, 109, 270, 97, 255, 86, 242, 95, 220, 82, 190, 91, 184, 108},
    {46,  276, 55,  264, 42,  256, 30,  260, 12,  252, 29,  148, 2,   130, 8,   98,  37,  95,  63,  65,  65,  25,
     98,  22,  103, 55,  136, 37,  136, 4,   167, 0,   174, 17,  180, 28,  210, 27,  212, 55,  228, 64,  250, 65,
     255, 78,  250, 122, 245, 168, 221, 205, 225, 226, 230, 267, 213, 271, 172, 303, 142, 310, 89,  295, 55,  290},
    {51,  259, 68,  243, 44,  241, 37,  229, 44,  215, 48,  195, 47,  178, 40,  163, 50,  144, 56,  124, 49,  110,
     44,  71,  57,  56,  72,  46,  109, 43,  131, 43,  148, 29,  164, 12,  192, 13,  206, 19,  225, 6,   264, 12,
     312, 34,  253, 179, 235, 178, 230, 200, 209, 229, 181, 259, 157, 275, 138, 263, 118, 284, 96,  265, 72,  286},
    {85,  242, 65,  233, 46,  232, 32,  226, 50,  208, 40,  184, 9,   168, 13,  147, 38,  147, 58,  151, 65,  133,
     53,  96,  64,  82,  47,  56,  48,  34,  54,  5,   94,  2,   108, 12,  164, 3,   205, 2,   316, 1,   349, 6,
     349, 248, 309, 244, 289, 229, 304, 186, 264, 200, 260, 226, 271, 262, 244, 276, 173, 269, 151, 276, 96,  264},
}};

// x and y place the zone picture, dx and dy offset its polygon from the picture, and lockX and
// lockY place the lock.
struct ZonePlace {
    D zone;
    int x, y, dx, dy, lockX, lockY;
};

// Row i pairs with outline i and polygon p[i]; the zone's idx also names its ZONE_OFF_ and
// ZONE_ON_ pictures.
const ZonePlace PLACES[] = {
    {D::ZONE0, 62, 409, 14, 8, 218, 506}, {D::ZONE1, 381, 406, 14, 40, 490, 492}, {D::ZONE2, 536, 308, 27, 8, 650, 378},
    {D::ZONE3, 262, 337, 6, 8, 390, 316}, {D::ZONE4, 73, 95, 0, 5, 150, 214},     {D::ZONE5, 288, 58, 40, 10, 372, 142},
    {D::ZONE6, 569, 69, 4, 0, 719, 135},
};

}  // namespace

MapState::MapState() {
    // One polygon per outline, built once; each new zone button receives its own copy.
    for (std::size_t i = 0; i < p.size(); i++) p[i] = tavix::Polygon(OUTLINES[i]);
    // Every zone button made shows its zone's small effect on this map.
    ZoneButton::setZoneEffectHook([](D zone, bool locked) { MapEffects::getInstance().addZoneEffect(zone, locked); });
}

// MapEffects outlives this state, so its effects are emptied here.
MapState::~MapState() { MapEffects::getInstance().reset(); }

void MapState::init(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    Config& config = Config::getInstance();
    bottom = config.getImage("BG_MAP_BOTTOM");
    top = config.getImage("BG_MAP_TOP");
    lTitle = std::make_unique<TextLabel>("", config.getFont("fW45"), 120, 0, 400, 50, D::CENTER_ALIGNMENT,
                                         D::CENTER_ALIGNMENT, false);
    // Wraps an action in unlessMoving and also drops it while Config::curMsg is set.
    auto idle = [&game](std::function<void()> action) {
        return menus::unlessMoving(game, [action = std::move(action)] {
            if (!Config::curMsg) action();
        });
    };
    bScores = std::make_unique<MenuButton>(container, menus::text("scores"), 140, 653,
                                           idle([&game] { menus::fadeTo(game, D::SCORES, true); }));
    bAchievements = std::make_unique<MenuButton>(container, menus::text("achievements"), 340, 653,
                                                 idle([&game] { menus::fadeTo(game, D::ACHIEVEMENTS, true); }));
    // The tutorial is entered with MenuMove::pause from the map, unlike the faded moves of the
    // other buttons.
    bTutorial = std::make_unique<MenuButton>(container, menus::text("tutorial"), 540, 653,
                                             idle([&game] { MenuMove::pause(game, D::MAP_STATE, D::TUTORIAL); }));
    bMenu = std::make_unique<MenuButton>(container, menus::text("menu"), 740, 653,
                                         idle([this, &container, &game] { exit(container, game); }));
}

void MapState::enter(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    // Effects and buttons from the last visit are dropped first. Each new ZoneButton adds its
    // effect again through the hook, so there is one effect per zone button.
    MapEffects::getInstance().reset();
    zones.clear();
    reached.clear();
    // Without a profile list or a default profile, reached stays empty and every zone is locked.
    std::shared_ptr<const Profile> prf = Config::profiles ? Config::profiles->getDefault() : nullptr;
    // In any other mode the title keeps its last text and the conversation stays NULL_.
    D conversation = D::NULL_;
    if (Config::MODUS == D::MATCH3) {
        lTitle->setText(menus::text("story"));
        conversation = D::CONV_INTRO_MATCH3;
        if (prf) reached = prf->zonMatch3.values();
    } else if (Config::MODUS == D::PUZZLE) {
        lTitle->setText(menus::text("puzzles"));
        conversation = D::CONV_INTRO_PUZZLE;
        if (prf) reached = prf->zonPuzzle.values();
    } else if (Config::MODUS == D::ENDUR) {
        lTitle->setText(menus::text("endur"));
        conversation = D::CONV_INTRO_ENDUR;
        if (prf) reached = prf->zonEndur.values();
    }
    // PLACES and p share index order.
    for (std::size_t i = 0; i < std::size(PLACES); i++) {
        const ZonePlace& z = PLACES[i];
        addZoneButton(container, game, z.zone, z.x, z.y, z.dx, z.dy, z.lockX, z.lockY, p[i]);
    }
    Config& config = Config::getInstance();
    config.setCursor(container);
    config.playMusic("MAIN");
    // Without a current profile there is nobody to show the introduction to.
    if (prf && Config::profiles) Config::profiles->showMessage(conversation);
    // Runs after the introduction has been requested.
    Config::checkNewMessages(&container);
}

void MapState::addZoneButton(tavix::GameContainer& container, tavix::StateBasedGame& game, D zone, int x, int y, int dx,
                             int dy, int lockX, int lockY, const tavix::Polygon& polygon) {
    // A zone is open only if its idx appears among the reached values. With reached {0, 2}, a zone
    // of idx 1 is not found and is locked.
    bool locked = std::find(reached.begin(), reached.end(), zone.idx) == reached.end();
    Config& config = Config::getInstance();
    const std::string idx = std::to_string(zone.idx);
    auto button = std::make_unique<ZoneButton>(container, zone, config.getImage("ZONES", "ZONE_OFF_" + idx),
                                               config.getImage("ZONES", "ZONE_ON_" + idx), x, y, dx, dy, lockX, lockY,
                                               polygon, locked);
    // A locked button gets no listener at all.
    if (!locked) {
        // Where two outlines overlap both buttons fire in one frame: the first change starts a transition,
        // which keeps the second from also writing the zone.
        button->addListener(menus::unlessMoving(game, [&game, zone] {
            if (Config::curMsg) return;
            game.ZONE = zone;
            // game.ZONE is written before the state change, and the change starts a 300 ms fade
            // from black.
            game.enterState(D::ZONE_STATE, nullptr,
                            std::make_unique<tavix::FadeInTransition>(tavix::Color(0.0f, 0.0f, 0.0f, 1.0f), 300));
        }));
    }
    zones.push_back(std::move(button));
}

void MapState::update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) {
    MapEffects::getInstance().update(delta);
    if (auto box = Config::curMsg) box->update(container, game, delta);
}

void MapState::render(tavix::GameContainer& container, tavix::StateBasedGame&, tavix::Graphics& g) {
    if (bottom) bottom->draw(0, 0);
    // Zone buttons sit between the bottom and top map pictures.
    for (auto& zone : zones) zone->render(container, g);
    if (top) top->draw(0, 0);
    lTitle->render(g);
    bScores->render(container, g);
    bMenu->render(container, g);
    bTutorial->render(container, g);
    bAchievements->render(container, g);
    // The zone effects are drawn above both map layers and the buttons, and under any message box.
    MapEffects::getInstance().render(g);
    if (auto box = Config::curMsg) box->render(container, g);
}

// Leaves for the submenu through MenuMove.
void MapState::exit(tavix::GameContainer&, tavix::StateBasedGame& game) { MenuMove::to(game, D::SUBMENU); }

}  // namespace kx
