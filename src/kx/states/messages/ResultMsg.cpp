/*
 * Builds the result boxes shown when a level ends. The constructor fixes six rows of captions and
 * values from the statistics and the default profile's total. update makes the button from the
 * stored text id and advances the fade. The subclasses choose the title, the button text, the
 * stars and what closing does.
 */
#include "kx/states/messages/ResultMsg.h"

#include "kx/data/Config.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "kx/data/Statistics.h"
#include "kx/states/layout/Screen.h"
#include "kx/utils/NumberFormat.h"

namespace kx {

namespace {

std::shared_ptr<tavix::Font> font(const std::string& id) { return Config::getInstance().getFont(id); }

// The rows' places: five from 230, 50 apart, and the total 90 below the score.
constexpr int ROW_X = 315, VALUE_X = 565, FIRST_ROW_Y = 230, ROW_STEP = 50, TOTAL_GAP = 90;

}  // namespace

// Always six rows: play time, then two rows for the mode (moves allowed and used in the puzzle,
// tiles and biggest cascade otherwise), then specials, the level's score and the profile's total.
std::vector<std::pair<std::string, std::string>> ResultMsg::rowsFor(bool puzzle) {
    const Statistics& s = Statistics::getInstance();
    // The total is copied now: a profile is not kept across a re-read of the profiles.
    std::shared_ptr<const Profile> profile = Config::profiles ? Config::profiles->getDefault() : nullptr;
    // With no profiles or no default profile, the total is 0.
    long long total = profile ? profile->score : 0;
    std::vector<std::pair<std::string, std::string>> rows{{"stat_time", Config::FormatTime(int(s.playTime))}};
    if (puzzle) {
        rows.emplace_back("stat_moves_max", std::to_string(s.movesMax));
        rows.emplace_back("stat_moves_used", std::to_string(s.movesUsed));
    } else {
        rows.emplace_back("stat_tiles", std::to_string(s.tilesBroken));
        rows.emplace_back("stat_cascade", std::to_string(s.biggestCascade));
    }
    rows.emplace_back("stat_special", std::to_string(s.specialsUsed));
    rows.emplace_back("stat_score", NumberFormat::grouped(s.score));
    rows.emplace_back("stat_total", NumberFormat::grouped(total));
    return rows;
}

ResultMsg::ResultMsg(D type, D key, const std::string& titleId, bool puzzle, std::string buttonTextId,
                     bool withStars, Closing then)
    : MessageBox(type, key),
      txt1(text(titleId), font("fW45"), 264, 92, 510, 100, D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false),
      buttonTextId(std::move(buttonTextId)),
      stars(withStars ? Config::getInstance().getSystem("STARS_YELLOW") : nullptr),
      then(then),
      grid(sprite("GRID")),
      panel(sprite("PANEL1")),
      spacer(sprite("SPACER")) {
    auto rows = rowsFor(puzzle);
    auto fW21 = font("fW21");
    int y = FIRST_ROW_Y;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Only the total drops by the extra gap: the rows sit at 230, 280, 330, 380 and 430, then
        // the total at 480 + 40 = 520, which is 90 below the score.
        if (i + 1 == rows.size()) y += TOTAL_GAP - ROW_STEP;
        // Each row pairs a dictionary caption, with a space appended, with its value.
        lbls.emplace_back(
            TextLabel(text(rows[i].first) + " ", fW21, ROW_X, y, 230, 45, D::LEFT_ALIGNMENT, D::CENTER_ALIGNMENT,
                      false),
            TextLabel(rows[i].second, fW21, VALUE_X, y, 170, 45, D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false));
        y += ROW_STEP;
    }
}

void ResultMsg::update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) {
    // Made here: these boxes are built without the container.
    if (!button) makeButton(container, buttonTextId);
    // Null when the box was made without stars.
    if (stars) stars->update(delta);
    // Kept last, since the box may be destroyed at the end of the fade-out.
    fade(game, delta);
}

void ResultMsg::render(tavix::GameContainer& container, tavix::Graphics& g) {
    grid->draw(0, 0, color);
    panel->draw(246, 23, color);
    txt1.render(g, color);
    spacer->draw(290, 185, color);
    spacer->draw(290, 490, color);
    if (stars) stars->render(Screen::CENTRE_X, Screen::CENTRE_Y);
    for (auto& [caption, value] : lbls) {
        caption.render(g, color);
        value.render(g, color);
    }
    if (button) button->render(container, g, color);
}

// The puzzle rows follow the mode at the time the box is made, and closing loads the next level.
LevelClearedMsg::LevelClearedMsg(D type, D key)
    : ResultMsg(type, key, "level_cleared", Config::MODUS == D::PUZZLE, "next", true, Closing::NEXT_LEVEL) {}

// Uses the endurance rows and no stars, and closing loads the same level again.
GameOverEndurMsg::GameOverEndurMsg(D type, D key)
    : ResultMsg(type, key, "game_over", false, "retry", false, Closing::SAME_LEVEL) {}

GameOverPuzzleMsg::GameOverPuzzleMsg(D type, D key)
    : ResultMsg(type, key, "game_over", true, "retry", false, Closing::SAME_LEVEL) {}

}  // namespace kx
