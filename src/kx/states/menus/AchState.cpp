/*
 * Shows one page of badges per family. The PAGES table ties each page to its title key, its Config
 * badge map, its id prefix, the Profile field of earned values and its total. Each render hides
 * the page's badges, shows and counts those the current profile has earned, then draws them.
 * mouseMoved finds the badge under the pointer and shows its explanation, and the arrow buttons
 * move page through menus::turnPage.
 */
#include "kx/states/menus/AchState.h"

#include "kx/states/menus/MenuScreen.h"
#include "kx/states/messages/AwardMsg.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"
#include "org/brenlo/tavix/util/Log.h"

namespace kx {

namespace {

// Badge ids in the map are the prefix plus an earned value: prefix SIN and value 3 give SIN3.
struct Page {
    const char* title;
    AchState::Badges* badges;
    std::string_view prefix;
    SavedVector Profile::*earned;
    int total;
};

// pages is 6, the last index of this table, so page runs 0 to 6 and the counter reads 1/7 to 7/7.
const Page PAGES[7] = {
    {"achievements0", &Config::achSins, "SIN", &Profile::achSins, 8},
    {"achievements1", &Config::achMatch3, "ACH", &Profile::achMatch3, 7},
    {"achievements2", &Config::achSpecMatch3, AwardMsg::SPECIAL_TILE_BADGES, &Profile::achSpecMatch3, 6},
    {"achievements3", &Config::achEndur, "ACH", &Profile::achEndur, 7},
    {"achievements4", &Config::achSpecEndur, AwardMsg::SPECIAL_TILE_BADGES, &Profile::achSpecEndur, 6},
    {"achievements5", &Config::achPuzzle, "ACH", &Profile::achPuzzle, 7},
    {"achievements6", &Config::achGlobal, "GLO", &Profile::achGlobal, 6},
};

struct Flame {
    const char* system;
    int x, y;
};

// Each flame is a named particle system placed at fixed screen coordinates.
const Flame FLAMES[] = {
    {"FLAME6", 951, 423}, {"FLAME6", 920, 405}, {"FLAME6", 896, 419}, {"FLAME6", 844, 405}, {"FLAME6", 804, 587},
    {"FLAME6", 798, 634}, {"FLAME6", 777, 564}, {"FLAME6", 742, 594}, {"FLAME6", 292, 586}, {"FLAME6", 261, 614},
    {"FLAME6", 240, 583}, {"FLAME5", 208, 624}, {"FLAME5", 231, 517}, {"FLAME5", 211, 483}, {"FLAME5", 193, 522},
    {"FLAME5", 164, 502}, {"FLAME4", 123, 602}, {"FLAME5", 109, 621}, {"FLAME4", 70, 612},
};

}  // namespace

AchState::AchState() : arrow(Config::getInstance().getSpriteSheet("ARROWS_LARGE")) {}

void AchState::init(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    Config& config = Config::getInstance();
    background = config.getImage("BG_ACHIEVEMENTS");
    // A flame whose system throws is logged and skipped, so init carries on with the rest.
    for (const Flame& f : FLAMES) {
        try {
            addEffect(config.getSystem(f.system), float(f.x), float(f.y));
        } catch (const std::exception& e) {
            tavix::Log::error(e);
        }
    }
    auto label = [&](const std::string& text, const char* font, int x, int y, int w, int h) {
        return std::make_unique<TextLabel>(text, config.getFont(font), x, y, w, h, D::CENTER_ALIGNMENT,
                                           D::CENTER_ALIGNMENT, false);
    };
    lTitle = label("", "fMOff50", 212, 40, 600, 50);
    lExp = label("", "fMOff35", 212, 550, 600, 100);
    // The first render writes the real count.
    lPage = label(menus::text("page") + " 1/4", "fMOff35", 362, 570, 300, 50);
    // Each arrow gets its own action, built here with a step of -1 or +1; turnPage is handed this
    // state's page and pages.
    auto turn = [this, &game](int by) { return menus::turnPage(game, page, pages, D::ACHIEVEMENTS, by); };
    bLeft = std::make_unique<ImageButton>(container, 355, 560, menus::cell(arrow, 0), menus::cell(arrow, 1), "CLICK",
                                          turn(-1));
    bRight = std::make_unique<ImageButton>(container, 610, 560, menus::cell(arrow, 3), menus::cell(arrow, 2), "CLICK",
                                           turn(1));
    bOk = std::make_unique<ImageButton>(
        container, 900, 650, config.getImage("ADVALVAS", "MAP_OFF"), config.getImage("ADVALVAS", "MAP_ON"), "CLICK",
        menus::unlessMoving(game, [this, &container, &game] { exit(container, game); }));
}

// A null system is dropped, so flameCount counts only placed flames.
void AchState::addEffect(std::unique_ptr<tavix::ParticleSystem> system, float x, float y) {
    if (!system) return;
    system->setPosition(x, y);
    anims.push_back(std::move(system));
}

// Null entries are skipped.
AchState::Badges& AchState::cleanMap(Badges& badges) {
    for (auto& [id, badge] : badges) {
        if (badge) badge->isVisible = false;
    }
    return badges;
}

void AchState::enter(tavix::GameContainer& container, tavix::StateBasedGame&) {
    Config::getInstance().setCursor(container);
    // Wraps the ring: below 0 goes to the last page, past the last goes to the first.
    if (page < 0) page = pages;
    if (page > pages) page = 0;
    Config::checkNewMessages(&container);
}

void AchState::update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) {
    for (auto& flame : anims) flame->update(delta);
    // map is null until the first render, so no badge is animated before then.
    if (map) {
        for (auto& [id, badge] : *map) {
            if (badge) badge->update(delta);
        }
    }
    if (auto box = Config::curMsg) box->update(container, game, delta);
}

void AchState::render(tavix::GameContainer& container, tavix::StateBasedGame&, tavix::Graphics& g) {
    if (background) background->draw(0, 0);
    for (auto& flame : anims) flame->render();
    // Written each frame from page and pages: page 2 with pages 6 reads 3/7.
    lPage->setText(menus::text("page") + " " + std::to_string(page + 1) + "/" + std::to_string(pages + 1));

    const Page& shown = PAGES[page];
    // The profile is fetched each frame, so a badge earned while the page shows appears at once.
    std::shared_ptr<const Profile> prf = Config::profiles ? Config::profiles->getDefault() : nullptr;
    // The pointer to member picks this page's field of the profile. Without a profile nothing is
    // earned and the count is 0.
    const std::vector<int> earned = prf ? ((*prf).*shown.earned).values() : std::vector<int>{};
    // Hiding every badge first keeps badges shown for an earlier frame, page or profile from
    // staying visible.
    map = &cleanMap(*shown.badges);
    int count = 0;
    for (int v : earned) {
        // A value that names no badge of the page (a damaged or edited file) is skipped, also in the count,
        // and so is a badge listed twice: the title never claims more than the page shows.
        auto badge = map->find(std::string(shown.prefix) + std::to_string(v));
        if (badge == map->end() || !badge->second || badge->second->isVisible) continue;
        badge->second->isVisible = true;
        count++;
    }
    // The title shows the count of badges made visible against the fixed total of the page.
    lTitle->setText(menus::text(shown.title) + " " + std::to_string(count) + "/" + std::to_string(shown.total));
    for (auto& [id, badge] : *map) {
        if (badge) badge->render(container, g);
    }
    lTitle->render(g);
    // While a badge is pointed at, the explanation replaces the page counter and both arrows.
    if (found) {
        lExp->render(g);
    } else {
        lPage->render(g);
        bLeft->render(container, g);
        bRight->render(container, g);
    }
    bOk->render(container, g);
    if (auto box = Config::curMsg) box->render(container, g);
}

void AchState::mouseMoved(int, int, int newx, int newy) {
    // found is cleared on every move, so the explanation goes once the pointer leaves all badges.
    found = false;
    if (!map) return;
    for (auto& [id, badge] : *map) {
        if (!badge || !badge->getImage()) continue;
        const int x = badge->getX(), y = badge->getY();
        const int w = badge->getImage()->getWidth(), h = badge->getImage()->getHeight();
        // Strict bounds, so a badge's edge pixels don't count. If badges overlap, every one hit
        // pulses, but the last in map order sets the text.
        if (newx > x && newx < x + w && newy > y && newy < y + h) {
            // The explanation key is the badge's text id with an underscore appended.
            lExp->setText(menus::text(badge->getTextId() + "_"));
            badge->pulse = true;
            found = true;
        }
    }
    // Reset runs on every badge only when none is under the pointer.
    if (!found) {
        lExp->setText("");
        for (auto& [id, badge] : *map) {
            if (badge) badge->Reset();
        }
    }
}

// The map button and Escape both end here.
void AchState::exit(tavix::GameContainer&, tavix::StateBasedGame& game) { menus::fadeTo(game, D::MAP_STATE, true); }

}  // namespace kx
