/*
 * Builds a podium of up to three places from Config::scores on every entry. PODIUM gives each list
 * index its label positions, the avatar slot it draws into, and a draw scale. Each frame, update
 * polls for new messages and passes updates to the current message box, and render draws that box
 * last, over the podium. While a box is open, the map button does nothing.
 */
#include "kx/states/menus/ScoresState.h"

#include <algorithm>

#include "kx/data/Config.h"
#include "kx/data/persist/scores/Score.h"
#include "kx/states/menus/MenuScreen.h"
#include "kx/utils/NumberFormat.h"
#include "kx/utils/Strings.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/GameContainer.h"

namespace kx {

namespace {

// One block of the podium: where its labels and avatar go.
struct Place {
    // The index into chrs where this place's avatar is stored: 0 left, 1 middle, 2 right. List
    // index 1 uses slot 2 and list index 2 uses slot 1.
    int slot;
    int nameX, nameY;
    int captionX, valueX;
    int scoreY, timeY;
    int avatarX, avatarY;
    // The avatar's draw scale shrinks by place: 1.2 for first, 1.0 for second, 0.8 for third.
    float scale;
};

// By list index. The avatar sheet holds seven characters.
constexpr Place PODIUM[3] = {
    {0, 101, 426, 101, 208, 492, 524, 55, 66, 1.2f},
    {2, 679, 445, 679, 786, 511, 543, 658, 141, 1.0f},
    {1, 393, 580, 393, 500, 645, 678, 400, 326, 0.8f},
};
// Avatar numbers are clamped to 0 to 6 with this count before a sprite is requested.
constexpr int AVATARS = 7;

}  // namespace

ScoresState::ScoresState() : spr(Config::getInstance().getSpriteSheet("CHARACTERS_LARGE")) {}

void ScoresState::init(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    Config& config = Config::getInstance();
    background = config.getImage("BG_SCORES");
    lTitle = std::make_unique<TextLabel>(menus::text("scores"), config.getFont("fMOff50"), 212, 70, 600, 50,
                                         D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false);
    spider = std::make_unique<SpiderButton>();
    bOk = std::make_unique<ImageButton>(container, 900, 650, config.getImage("ADVALVAS", "MAP_OFF"),
                                        config.getImage("ADVALVAS", "MAP_ON"), "CLICK",
                                        menus::unlessMoving(game, [this, &container, &game] {
                                            // While Config::curMsg holds a box, the map button is
                                            // ignored, so the screen cannot be left with the box
                                            // still open.
                                            if (!Config::curMsg) exit(container, game);
                                        }));
}

void ScoresState::enter(tavix::GameContainer& container, tavix::StateBasedGame&) {
    spider->reset();
    Config::getInstance().setCursor(container);
    lbls.clear();
    // All three slots are reset to empty, so a place missing from the table draws no avatar left
    // over from an earlier visit.
    chrs = {};
    // With no score table loaded, the podium stays empty, but the title, spider and map button are
    // still drawn.
    if (!Config::scores) return;
    // A damaged table may hold fewer than three entries: show those there are.
    const std::vector<Score> list = Config::scores->getScores();
    for (int index : {0, 2, 1}) {
        // Entries past the third are ignored, and only indices below the list's size get a block.
        if (index < int(list.size())) buildBlock(index, list[std::size_t(index)]);
    }
}

void ScoresState::buildBlock(int index, const Score& score) {
    const Place& at = PODIUM[index];
    Config& config = Config::getInstance();
    auto name = config.getFont("fW34");
    auto small = config.getFont("fW22");
    // Each entry owns five keys starting at 5 * index; the second entry, index 1, uses keys 5 to
    // 9.
    const int k = 5 * index;
    // A long name is cut with an ellipsis rather than run off its step of the podium.
    std::string rank = std::to_string(index + 1) + ". " + score.getName();
    if (name) rank = Strings::fitWidth(*name, rank, NAME_WIDTH);
    lbls[k] = std::make_unique<TextLabel>(std::move(rank), name, at.nameX, at.nameY, NAME_WIDTH, 50,
                                          D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false);
    auto caption = [&](int key, const std::string& id, int y) {
        // Captions are right-aligned in a 103 px box so they end where the values begin.
        lbls[key] = std::make_unique<TextLabel>(menus::text(id), small, at.captionX, y, 103, 29, D::RIGHT_ALIGNMENT,
                                                D::RIGHT_ALIGNMENT, false);
    };
    auto value = [&](int key, std::string text, int y) {
        lbls[key] = std::make_unique<TextLabel>(std::move(text), small, at.valueX, y, 120, 29, D::LEFT_ALIGNMENT,
                                                D::LEFT_ALIGNMENT, false);
    };
    caption(k + 1, "score", at.scoreY);
    value(k + 2, NumberFormat::grouped(score.getScore()), at.scoreY);
    caption(k + 3, "played", at.timeY);
    value(k + 4, score.getPlayTime(), at.timeY);
    // An avatar number from a damaged file is shown as the nearest one there is.
    chrs[std::size_t(at.slot)] = spr ? spr->getSprite(std::clamp(score.getCharacter(), 0, AVATARS - 1), 0) : nullptr;
}

void ScoresState::update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) {
    spider->update();
    // New messages are looked for on every frame, so a box raised by touching the spider appears
    // at once.
    Config::checkNewMessages(&container);
    if (auto box = Config::curMsg) box->update(container, game, delta);
}

void ScoresState::render(tavix::GameContainer& container, tavix::StateBasedGame&, tavix::Graphics& g) {
    if (background) background->draw(0, 0);
    lTitle->render(g);
    for (const Place& at : PODIUM) {
        // Slots without an avatar are skipped.
        if (const auto& avatar = chrs[std::size_t(at.slot)])
            avatar->draw(float(at.avatarX), float(at.avatarY), at.scale);
    }
    for (auto& [key, label] : lbls) label->render(g);
    spider->render(g);
    bOk->render(container, g);
    // The message box is drawn last, so it covers everything else on the screen.
    if (auto box = Config::curMsg) box->render(container, g);
}

// Mouse movement is forwarded only to the spider, which uses it to react.
void ScoresState::mouseMoved(int oldx, int oldy, int newx, int newy) { spider->mouseMoved(oldx, oldy, newx, newy); }

void ScoresState::exit(tavix::GameContainer&, tavix::StateBasedGame& game) { menus::fadeTo(game, D::MAP_STATE, true); }

}  // namespace kx
