/*
 * Shows the help as a table of pages. Each page is either a picture with its heading and a text,
 * or two texts. The members page and pages, together with the state id, are passed to
 * menus::turnPage for both arrows. enter wraps page when it falls outside 0 to pages, then loads
 * the three texts. render draws the picture or the left column according to the page's kind. exit
 * resumes the paused screen with fades when a pause exists, and otherwise fades to the world map.
 */
#include "kx/states/menus/TutorialState.h"

#include "kx/data/Config.h"
#include "kx/states/menus/GMenuContext.h"
#include "kx/states/menus/MenuScreen.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"
#include "org/brenlo/tavix/state/transition/FadeInTransition.h"
#include "org/brenlo/tavix/state/transition/FadeOutTransition.h"

namespace kx {

namespace {

// A picture page has a picture, its heading and a text on the right; a text page has two texts.
struct HelpPage {
    // A null picture marks a text page.
    const char* picture;
    // The heading is set only on picture pages and is drawn only with the picture.
    const char* heading;
    // The left text is used only on text pages, where it takes the picture's place.
    const char* left;
    const char* right;
};

// Pages alternate between picture and text, starting and ending with a picture page.
const HelpPage PAGES[9] = {
    {"PUZZLE_OFF", "puzzles", nullptr, "tut1"},
    {nullptr, nullptr, "tut2", "tut3"},
    {"STORY_OFF", "story", nullptr, "tut4"},
    {nullptr, nullptr, "tut5", "tut6"},
    {"ENDUR_OFF", "endur", nullptr, "tut7"},
    {nullptr, nullptr, "tut8", "tut9"},
    {"SPECIALS", "specials", nullptr, "tut10"},
    {nullptr, nullptr, "tut11", "tut12"},
    {"ACHIEVEMENTS", "achievements", nullptr, "tut13"},
};

// A null id gives an empty text, so labels the current page does not use are left blank.
std::string textOf(const char* id) { return id ? menus::text(id) : ""; }

}  // namespace

TutorialState::TutorialState() : arrow(Config::getInstance().getSpriteSheet("ARROWS_LARGE")) {}

void TutorialState::init(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    Config& config = Config::getInstance();
    background = config.getImage("BG_TUTORIAL_BOTTOM");
    lTitle = std::make_unique<TextLabel>(menus::text("tutorial"), config.getFont("fMOff50"), 228, 10, 600, 50,
                                         D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false);
    lHeading = std::make_unique<TextLabel>("", config.getFont("fMOff50"), 230, 360, 250, 50, D::CENTER_ALIGNMENT,
                                           D::CENTER_ALIGNMENT, false);
    auto column = [&](int x) {
        return std::make_unique<TextLabel>("", config.getFont("fS15"), x, 110, 322, 479, D::LEFT_ALIGNMENT,
                                           D::TOP_ALIGNMENT, false);
    };
    lLeft = column(178);
    lRight = column(520);
    // Both arrows are made by this one builder; they differ only in the step, -1 or 1.
    auto turn = [this, &game](int by) { return menus::turnPage(game, page, pages, D::TUTORIAL, by); };
    bLeft = std::make_unique<ImageButton>(container, 80, 320, menus::cell(arrow, 0), menus::cell(arrow, 1), "CLICK",
                                          turn(-1));
    bRight = std::make_unique<ImageButton>(container, 875, 320, menus::cell(arrow, 3), menus::cell(arrow, 2), "CLICK",
                                           turn(1));
    bTop = std::make_unique<ImageButton>(
        container, 794, 29, config.getImage("OTHER", "TUTORIAL_TOP_OFF"), config.getImage("OTHER", "TUTORIAL_TOP_ON"),
        "CLICK", menus::unlessMoving(game, [this, &container, &game] { exit(container, game); }));
}

void TutorialState::enter(tavix::GameContainer& container, tavix::StateBasedGame&) {
    Config& config = Config::getInstance();
    config.setCursor(container);
    config.playMusic("MAIN");
    // Below 0 wraps to index pages, and above pages wraps to 0, so page stays a valid index into
    // PAGES.
    if (page < 0) page = pages;
    if (page > pages) page = 0;
    const HelpPage& shown = PAGES[page];
    lHeading->setText(textOf(shown.heading));
    lLeft->setText(textOf(shown.left));
    lRight->setText(textOf(shown.right));
}

void TutorialState::update(tavix::GameContainer&, tavix::StateBasedGame&, int delta) { menus::updateBackdrop(delta); }

void TutorialState::render(tavix::GameContainer& container, tavix::StateBasedGame&, tavix::Graphics& g) {
    // The help is drawn over the backdrop alone: the sun of the other menu screens is not part of it.
    GMenuContext::getInstance().render(g);
    if (background) background->draw(0, 0);
    lTitle->render(g);
    const HelpPage& shown = PAGES[page];
    // A picture page draws the picture at 275,186 with its heading, and a text page draws the left
    // column instead; the right column is drawn in either case.
    if (shown.picture) {
        menus::drawSprite(shown.picture, 275, 186);
        lHeading->render(g);
    } else {
        lLeft->render(g);
    }
    lRight->render(g);
    bLeft->render(container, g);
    bRight->render(container, g);
    bTop->render(container, g);
}

void TutorialState::exit(tavix::GameContainer&, tavix::StateBasedGame& game) {
    // Both the fade out and the fade back in use opaque black, with 300 passed as their length.
    const tavix::Color black(0.0f, 0.0f, 0.0f, 1.0f);
    // Opened without a pause there is nothing to resume: the world map is the screen the help belongs to.
    if (game.getPauseId() == D::NULL_) {
        menus::fadeTo(game, D::MAP_STATE, true);
        return;
    }
    // The paused screen is resumed behind a fade out and a fade in instead of being entered
    // afresh.
    game.resumeState(std::make_unique<tavix::FadeOutTransition>(black, 300),
                     std::make_unique<tavix::FadeInTransition>(black, 300));
}

}  // namespace kx
