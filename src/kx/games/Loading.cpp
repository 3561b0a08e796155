#include "kx/games/Loading.h"

#include <cstdio>

#include "kx/data/Config.h"
#include "kx/data/Dictionary.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"
#include "org/brenlo/tavix/state/transition/GameInTransition.h"

namespace kx {

namespace {
constexpr int X = 262;
constexpr int Y = 284;
constexpr int WIDTH = 500;
constexpr int HEIGHT = 100;
}  // namespace

void Loading::init(tavix::GameContainer&, tavix::StateBasedGame&) {
    Config& config = Config::getInstance();
    if (Config::spritesheets.contains("ADVALVAS")) {
        imgs[0] = config.getImage("ADVALVAS", "BLOCK_LEFT");
        imgs[1] = config.getImage("ADVALVAS", "BLOCK_RIGHT");
    }
    lTitle1.emplace("", config.getFont("fW70"), X, Y, WIDTH, HEIGHT, D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false);
    lTitle2.emplace("", config.getFont("fW30"), X, Y + HEIGHT, WIDTH, HEIGHT, D::CENTER_ALIGNMENT,
                    D::CENTER_ALIGNMENT, false);
}

void Loading::enter(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    Config::getInstance().setCursor(container);
    // A level draws none of the menus' pictures; they come back when the menus are drawn again.
    Config::releaseMenuPictures();
    // A box's first frame would read its 2048 by 2048 atlas and its fonts' pages: read here while the card is up.
    unread = Config::boxPictures();
    lTitle1->setText(Dictionary::getInstance().get("title" + std::to_string(game.ZONE.idx)).value_or(""));
    char line[32];
    std::snprintf(line, sizeof line, "Level %02d", game.level.LEVEL.idx + 1);
    lTitle2->setText(line);
    delay = 2000;
}

void Loading::update(tavix::GameContainer&, tavix::StateBasedGame& game, int delta) {
    if (game.edit) {
        // The editor shows no boxes.
        delay = 0;
        unread.clear();
    }
    delay = delay - 40 - delta;
    if (delay > 0) {
        if (!unread.empty()) {
            Config::readPicture(unread.back());
            unread.pop_back();
        }
        return;
    }
    for (const auto& image : unread) Config::readPicture(image);
    unread.clear();
    // Dropped while another change runs; asked again next update until it is taken.
    if (game.edit)
        game.enterState(D::EDITOR);
    else
        game.enterState(Config::MODUS, nullptr, std::make_unique<tavix::GameInTransition>());
}

void Loading::render(tavix::GameContainer&, tavix::StateBasedGame&, tavix::Graphics& g) {
    lTitle1->render(g, std::nullopt);
    lTitle2->render(g, std::nullopt);
    if (imgs[0]) imgs[0]->draw(float(X - imgs[0]->getWidth()), float(Y + 30));
    if (imgs[1]) imgs[1]->draw(float(X + WIDTH), float(Y + 30));
}

}  // namespace kx
