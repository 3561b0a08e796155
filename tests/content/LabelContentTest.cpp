// Every text the screens, message boxes and heads-up display draw in a fixed box, measured in the font it
// is drawn in: each dictionary text a label can show fits its box, and where the label lies on a dialog card
// or between pictures (arrows, torches), it stays inside them. Player names are measured at the field's limit
// in the widest letter a name may hold: they fit, or the label is one that cuts them with an ellipsis (the
// screens' own tests check the cut) and leaves room for a few letters of the name.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

#include "content/ContentFiles.h"
#include "kx/data/Dictionary.h"
#include "kx/states/menus/OptionsState.h"

using namespace content;

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n') out.emplace_back();
        else out.back() += c;
    }
    return out;
}

// The characters a nickname may hold (the new-profile screen's rule) and the widest of them in a font.
const std::string NAME_LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int NAME_LIMIT = 10;

std::string widestName(const std::string& fontId, int letters) {
    const LoadedFont& f = gameFont(fontId);
    char widest = 'W';
    for (char c : NAME_LETTERS)
        if (lineWidth(f.file, std::string(1, c)) > lineWidth(f.file, std::string(1, widest))) widest = c;
    return std::string(std::size_t(letters), widest);
}

// ---------------------------------------------------------------- places

enum class Align { CENTRE, LEFT, RIGHT };

// A horizontal band a text must keep inside: a card's inner edge, or the gap between pictures.
struct Band {
    int from, to;
    std::string what;
};

// A label of a screen: the texts it can show, the faces it is drawn in, its box and what lies around it.
struct Place {
    std::string where;
    std::vector<std::string> texts;
    std::vector<std::string> fonts;
    int x, y, width, height;
    Align align = Align::CENTRE;
    std::optional<Band> band = std::nullopt;
};

std::string text(const std::string& id) {
    auto t = kx::Dictionary::getInstance().get(id);
    if (!t) ADD_FAILURE() << "no text " << id;
    return t.value_or("");
}

std::vector<std::string> texts(std::initializer_list<std::string> ids) {
    std::vector<std::string> out;
    for (const auto& id : ids) out.push_back(text(id));
    return out;
}

std::vector<std::string> numbered(const std::string& stem, int from, int to, const std::string& suffix = "") {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(text(stem + std::to_string(i) + suffix));
    return out;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The special tiles' badges (match-three's and endurance's, which share most) label themselves with the
// dictionary ids the shipped resources give them.
std::vector<std::string> specialTileLabels(const std::string& suffix = "") {
    std::set<std::string> ids;
    for (const auto& item : resourceItems())
        if (item.type == "achSpecMatch3" || item.type == "achSpecEndur") ids.insert(item.attrs.at("lbl"));
    EXPECT_EQ(ids.size(), 7u) << "the resources label seven special tile badges";
    std::vector<std::string> out;
    for (const auto& id : ids) out.push_back(text(id + suffix));
    return out;
}

// The badges' names and explanations, as the awards page and the award boxes show them (their dictionary
// ids: sins, achievements, global awards, then the special tiles').
std::vector<std::string> badgeNames() {
    return numbered("sin", 0, 7) + numbered("ach", 0, 6) + numbered("glo", 0, 5) + specialTileLabels();
}
std::vector<std::string> badgeExplanations() {
    return numbered("sin", 0, 7, "_") + numbered("ach", 0, 6, "_") + numbered("glo", 0, 5, "_") +
           specialTileLabels("_");
}

// A card of "ADVALVAS" drawn with its left edge at x: its inner edge, inside the rim and its stitching.
constexpr int CARD_RIM = 20;
Band card(const std::string& sprite, int x) {
    static const auto sprites = atlasSprites("advalvas");
    auto it = sprites.find(sprite);
    if (it == sprites.end()) {
        ADD_FAILURE() << "no sprite " << sprite;
        return {x, x, sprite};
    }
    return {x + CARD_RIM, x + it->second.width - CARD_RIM, sprite + " card at x " + std::to_string(x)};
}

// The columns of a grid sheet's cell (in the "sprites" atlas) that hold visible pixels: first and last.
std::pair<int, int> inkColumns(const std::string& sheet, int cell, int cellWidth) {
    static const Picture atlas = loadPicture("resources/images/sheets/sprites.png");
    static const auto sprites = atlasSprites("sprites");
    const Rect& r = sprites.at(sheet);
    int first = cellWidth, last = -1;
    for (int c = 0; c < cellWidth; ++c)
        if (atlas.visible(r.x + cell * cellWidth + c, r.y, 1, r.height)) {
            first = std::min(first, c);
            last = c;
        }
    return {first, last};
}

// The gap between a left arrow (cell `left`) drawn at x1 and a right arrow (cell `right`) drawn at x2.
Band betweenArrows(const std::string& sheet, int cellWidth, int left, int x1, int right, int x2,
                   const std::string& what) {
    return {x1 + inkColumns(sheet, left, cellWidth).second + 1, x2 + inkColumns(sheet, right, cellWidth).first, what};
}

// The awards page's torch flames (the screen's places) and the gap they leave around the explanation box:
// a flame whose foot stands within the box's rows, or up to a flame's height above them, closes the gap from
// its side, a flame's half width away.
constexpr int FLAME_HALF_WIDTH = 14, FLAME_HEIGHT = 40;
const std::vector<std::pair<int, int>> AWARD_FLAMES = {
    {951, 423}, {920, 405}, {896, 419}, {844, 405}, {804, 587}, {798, 634}, {777, 564}, {742, 594}, {292, 586},
    {261, 614}, {240, 583}, {208, 624}, {231, 517}, {211, 483}, {193, 522}, {164, 502}, {123, 602}, {109, 621},
    {70, 612},
};

Band betweenFlames(int x, int y, int width, int height) {
    int left = x, right = x + width, centre = x + width / 2;
    for (auto [fx, fy] : AWARD_FLAMES) {
        if (fy < y || fy - FLAME_HEIGHT > y + height) continue;
        if (fx < centre) left = std::max(left, fx + FLAME_HALF_WIDTH);
        else right = std::min(right, fx - FLAME_HALF_WIDTH);
    }
    return {left, right, "the torch flames"};
}

// The options screen's line on how the display was set up, at the longest sizes a screen may name, and its box.
std::vector<std::string> optionsDisplayNotes() {
    std::vector<std::string> out = {text("window_instead")};
    for (const char* size : {"800 x 600", "1920 x 1080", "2560 x 1600"})
        for (const char* id : {"screen_scaled", "screen_centred", "window_scaled"})
            out.push_back(kx::Dictionary::format(text(id), size));
    return out;
}
// Where the options screen puts its note.
const Rect OPTIONS_NOTE{kx::OptionsState::NOTE.x, kx::OptionsState::NOTE.y, kx::OptionsState::NOTE.width,
                        kx::OptionsState::NOTE.height};

std::vector<Place> places() {
    const std::vector<std::string> menuFace = {"fMOn50", "fMOff50"}, smallMenu = {"fMOn25", "fMOff25"},
                                    okFace = {"fMOn40", "fMOff40"};
    const Band dialog1 = card("DIALOG1", 242), dialog3 = card("DIALOG3", 226);
    const std::string tail = text("user_change"), none = text("user_new");
    std::vector<std::string> percentages;
    for (int p = 0; p <= 100; p += 10) percentages.push_back(std::to_string(p) + "%");
    std::vector<std::string> awardTitles, pages;
    for (int page = 0; page <= 6; ++page) awardTitles.push_back(text("achievements" + std::to_string(page)) + " 8/8");
    for (int page = 1; page <= 7; ++page) pages.push_back(text("page") + " " + std::to_string(page) + "/7");
    std::vector<std::string> statRows;
    const std::vector<std::string> displayNotes = optionsDisplayNotes();
    for (const char* id : {"stat_time", "stat_tiles", "stat_cascade", "stat_special", "stat_score", "stat_total",
                           "stat_moves_max", "stat_moves_used"})
        statRows.push_back(text(id) + " ");

    // Text buttons draw their label 10 pixels above the y they are given: the boxes below are the labels'.
    return {
        // Main menu. The welcome line names the profile, cut to fit; with no name, the comma follows at once.
        {"menu welcome", {text("welcome") + ", " + none, text("welcome") + ", " + tail}, smallMenu, 312, 30, 400, 40},
        {"menu completion", {"100% " + text("completed")}, {"fS15"}, 312, 60, 400, 40},
        {"menu buttons", texts({"levels", "options", "credits", "exit"}), menuFace, 350, 440, 300, 50},
        // Exit question and delete question, on the DIALOG1 card.
        {"exit title", texts({"exit"}), {"fMOff50"}, 212, 180, 600, 50, Align::CENTRE, dialog1},
        {"exit question", texts({"sure_quit"}), {"fM35"}, 212, 286, 600, 50, Align::CENTRE, dialog1},
        {"question ok", texts({"ok"}), okFace, 302, 370, 180, 50, Align::CENTRE, dialog1},
        {"question cancel", texts({"cancel"}), okFace, 522, 370, 180, 50, Align::CENTRE, dialog1},
        {"delete title", texts({"delete"}), {"fMOff50"}, 212, 180, 600, 50, Align::CENTRE, dialog1},
        // The question puts the name on a second line: the two lines hang below the 50 px box, down to the
        // buttons' labels at y 370.
        {"delete question (longest name)",
         {kx::Dictionary::format(text("sure_delete"), widestName("fM35", NAME_LIMIT))},
         {"fM35"}, 212, 270, 600, 100, Align::CENTRE, dialog1},
        // Options, on the DIALOG3 card; the percentages stand between their arrows.
        {"options title", texts({"options"}), {"fMOff50"}, 212, 70, 600, 50},
        {"options sound effects", texts({"sfx"}), {"fB35"}, 298, 177, 180, 55, Align::CENTRE, dialog3},
        {"options music", texts({"music"}), {"fB35"}, 555, 177, 180, 55, Align::CENTRE, dialog3},
        {"options effect volume", percentages, {"fB30a"}, 298, 220, 180, 55, Align::CENTRE,
         betweenArrows("ARROWS_SMALL", 53, 0, 275, 3, 445, "the effect volume's arrows")},
        {"options music volume", percentages, {"fB30a"}, 555, 220, 180, 55, Align::CENTRE,
         betweenArrows("ARROWS_SMALL", 53, 0, 528, 3, 698, "the music volume's arrows")},
        {"options check boxes", texts({"cursors", "window"}), {"fB30a"}, 298, 325, 430, 45, Align::CENTRE, dialog3},
        {"options ok", texts({"ok"}), okFace, 422, 545, 170, 50, Align::CENTRE, dialog3},
        {"options display note", displayNotes, {"fB18"}, OPTIONS_NOTE.x, OPTIONS_NOTE.y, OPTIONS_NOTE.width,
         OPTIONS_NOTE.height, Align::CENTRE, dialog3},
        // Credits, on the DIALOG3 card.
        {"credits title", texts({"credits"}), {"fMOff50"}, 212, 70, 600, 50},
        {"credits text", texts({"credits_txt"}), {"fM22"}, 212, 155, 600, 400, Align::CENTRE, dialog3},
        {"credits ok", texts({"ok"}), okFace, 422, 545, 180, 50, Align::CENTRE, dialog3},
        // Profile list and new profile, on the DIALOG3 card.
        {"profile titles", texts({"profiles", "profile"}), {"fMOff50"}, 212, 70, 600, 50},
        {"profile list new", texts({"new"}), okFace, 422, 545, 180, 50, Align::CENTRE, dialog3},
        {"profile play", texts({"play"}), okFace, 422, 555, 180, 50, Align::CENTRE, dialog3},
        {"profile cancel", texts({"cancel"}), smallMenu, 422, 620, 180, 40, Align::CENTRE, dialog3},
        {"profile validation", numbered("validation", 1, 4), {"fMOn25"}, 212, 465, 600, 40, Align::CENTRE, dialog3},
        // Profile list rows: a play time of up to 99 hours (all digits are equally wide) and a completion,
        // between the name box and the play button.
        {"profile list time", {"99:59.59", "100%"}, {"fMOn25"}, 530, 0, 130, 30, Align::LEFT,
         Band{530, 670, "the name box and the play button"}},
        {"profile nickname field (longest name)", {widestName("fMOn25", NAME_LIMIT)}, {"fMOn25"}, 374 + 2, 515,
         300 - 4, 40, Align::LEFT},
        // Mode choice.
        {"mode names", texts({"puzzles", "story", "endur"}), {"fMOff50"}, 91, 320, 250, 50},
        {"mode texts", texts({"puzzle_txt", "story_txt", "endur_txt"}), {"fB18"}, 91, 380, 250, 120},
        {"mode menu", texts({"menu"}), menuFace, 387, 590, 250, 50},
        // World map and zone map.
        {"map title", texts({"story", "puzzles", "endur"}), {"fW45"}, 120, 0, 400, 50},
        {"map buttons", texts({"scores", "achievements", "tutorial", "menu"}), {"fMOn30", "fMOff30"}, 0, 0,
         atlasSprites("advalvas").at("BUTTON_OFF").width, atlasSprites("advalvas").at("BUTTON_OFF").height},
        {"zone title", numbered("title", 0, 6), {"fW60"}, 350, 170, 450, 100},
        {"zone subtitle", texts({"sellvl", "selpuz"}), {"fW21"}, 350, 260, 450, 50},
        {"loading land", numbered("title", 0, 6), {"fW70"}, 262, 284, 500, 100},
        // Scores: the captions beside their values.
        {"scores title", texts({"scores"}), {"fMOff50"}, 212, 70, 600, 50},
        {"scores captions", texts({"score", "played"}), {"fW22"}, 101, 492, 103, 29, Align::RIGHT},
        // Awards: the title with its count, the page counter between its arrows, the explanation between
        // the torches.
        {"awards title", awardTitles, {"fMOff50"}, 212, 40, 600, 50},
        {"awards page", pages, {"fMOff35"}, 362, 570, 300, 50, Align::CENTRE,
         betweenArrows("ARROWS_LARGE", 65, 0, 355, 3, 610, "the page arrows")},
        {"awards explanation", badgeExplanations(), {"fMOff35"}, 212, 550, 600, 100, Align::CENTRE,
         betweenFlames(212, 550, 600, 100)},
        // Help pages.
        {"help title", texts({"tutorial"}), {"fMOff50"}, 228, 10, 600, 50},
        {"help headings", texts({"puzzles", "story", "endur", "specials", "achievements"}), {"fMOff50"}, 230, 360,
         250, 50},
        {"help columns", numbered("tut", 1, 13), {"fS15"}, 178, 110, 322, 479, Align::LEFT},
        // Message boxes.
        {"box titles", texts({"level_cleared", "game_over"}) + numbered("game", 0, 2) + badgeNames(), {"fW45"}, 264,
         92, 510, 100},
        {"box award lines", texts({"ach_unlocked", "spec_unlocked", "game_unlocked"}), {"fW21"}, 264, 193, 510, 60},
        {"box explanations", numbered("game", 0, 2, "_") + badgeExplanations(), {"fW21"}, 264, 490, 510, 120},
        {"box statistics", statRows, {"fW21"}, 315, 230, 230, 45, Align::LEFT},
        {"box buttons", texts({"next", "retry", "ok"}), {"fMOn35", "fMOff35"}, 372, 585, 300, 50},
        {"hint pages", numbered("tutor_m3_", 0, 16) + numbered("tutor_pz_", 0, 4) + numbered("tutor_ji_", 0, 2) +
                           numbered("tutor_ed_", 0, 5),
         {"fW19"}, 0, 0, 450, 160},
        {"hint ok", texts({"ok"}), smallMenu, 0, 0, 300, 50},
        // Heads-up display captions.
        {"hud captions", texts({"bonus", "score", "level", "tiles_left", "moves_left"}), {"fW15"}, 0, 0, 100, 30,
         Align::LEFT},
    };
}

int leftOf(const Place& p, int width) {
    if (p.align == Align::LEFT) return p.x;
    if (p.align == Align::RIGHT) return p.x + p.width - width;
    return p.x + p.width / 2 - width / 2;
}

std::string describe(const Place& p) {
    std::ostringstream out;
    out << p.where << " (box " << p.x << "," << p.y << " " << p.width << "x" << p.height << ")";
    return out.str();
}

// Each line of the text fits the box across (and the band, where there is one); several lines fit down.
void expectFits(const Place& p, const std::string& text, const std::string& fontId) {
    const LoadedFont& f = gameFont(fontId);
    ASSERT_GT(f.lineHeight, 0) << fontId;
    for (int cp : codePoints(text))
        if (cp != '\n') {
            EXPECT_TRUE(f.file.glyphs.count(cp)) << describe(p) << ": no glyph " << cp << " in " << fontId;
        }
    auto all = lines(text);
    for (const auto& line : all) {
        int width = lineWidth(f.file, line);
        EXPECT_LE(width, p.width) << describe(p) << ": \"" << line << "\" in " << fontId << " is " << width
                                  << " px wide, the box " << p.width;
        if (p.band) {
            int left = leftOf(p, width), right = left + width;
            EXPECT_TRUE(left >= p.band->from && right <= p.band->to)
                << describe(p) << ": \"" << line << "\" in " << fontId << " (" << width << " px) spans x " << left
                << " to " << right << ", outside " << p.band->what << " (" << p.band->from << " to " << p.band->to
                << ")";
        }
    }
    // A single line is centred on its box whatever its height; several lines must stay inside it.
    if (all.size() > 1) {
        EXPECT_LE(int(all.size()) * f.lineHeight, p.height)
            << describe(p) << ": " << all.size() << " lines of \"" << text << "\" in " << fontId << " are "
            << all.size() * f.lineHeight << " px high, the box " << p.height;
    }
}

}  // namespace

TEST(LabelContentTest, EveryTextFitsItsBoxAndTheCardOrGapItLiesIn) {
    for (const Place& p : places())
        for (const auto& t : p.texts)
            for (const auto& fontId : p.fonts) expectFits(p, t, fontId);
}

namespace {

// The pixels a one-line text covers in a label that centres it both ways, as the labels draw it.
Rect inkOf(const std::string& text, const std::string& fontId, const Rect& box) {
    const FontFile& f = gameFont(fontId).file;
    int top = std::numeric_limits<int>::max(), bottom = 0;
    for (int cp : codePoints(text)) {
        auto g = f.glyphs.find(cp);
        if (cp == ' ' || g == f.glyphs.end()) continue;
        top = std::min(top, g->second.yoffset);
        bottom = std::max(bottom, g->second.yoffset + g->second.height);
    }
    const int width = lineWidth(f, text);
    const int x = int(box.x + box.width / 2.0f - width / 2.0f);
    const int y = int(std::max(float(box.y), box.y + box.height / 2.0f - bottom / 2.0f));
    return {x, y + top, width, bottom - top};
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string describe(const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

}  // namespace

TEST(LabelContentTest, TheOptionsDisplayNoteKeepsClearOfTheCheckBoxAndTheOkButton) {
    // The window check box's 64 by 64 picture, the ok button's label (drawn 10 pixels above the button's y) in
    // both its faces, and the card's inner edge below.
    std::vector<std::pair<std::string, Rect>> others = {
        {"the window check box", {kx::OptionsState::WINDOW_BOX_X, kx::OptionsState::WINDOW_BOX_Y, 64, 64}}};
    for (const char* face : {"fMOn40", "fMOff40"})
        others.push_back({std::string("\"ok\" in ") + face, inkOf(text("ok"), face, {422, 545, 170, 50})});
    const int cardInside = 104 + atlasSprites("advalvas").at("DIALOG3").height - CARD_RIM;
    for (const std::string& note : optionsDisplayNotes()) {
        const Rect ink = inkOf(note, "fB18", OPTIONS_NOTE);
        for (const auto& [what, other] : others)
            EXPECT_FALSE(overlap(ink, other)) << "\"" << note << "\" at " << describe(ink) << " touches " << what
                                              << " at " << describe(other);
        EXPECT_LE(ink.y + ink.height, cardInside) << "\"" << note << "\" reaches below the card";
    }
}

TEST(LabelContentTest, NamesFitOrLeaveRoomForAFewLettersBeforeTheirEllipsis) {
    // Where a name at the field's limit does not fit, the screen cuts it; the rest of the line must leave
    // room for three of the widest letters and the ellipsis.
    struct Named {
        std::string where;
        std::function<std::string(const std::string&)> line;
        std::vector<std::string> fonts;
        int width;
    };
    const std::string welcome = text("welcome"), tail = ", " + text("user_change");
    const std::vector<Named> named = {
        {"menu welcome", [&](const std::string& n) { return welcome + " " + n + tail; }, {"fMOn25", "fMOff25"}, 400},
        {"profile list name", [](const std::string& n) { return n; }, {"fMOn25"}, 140},
        {"scores podium name", [](const std::string& n) { return "1. " + n; }, {"fW34"}, 246},
    };
    for (const Named& n : named)
        for (const auto& fontId : n.fonts) {
            std::string whole = n.line(widestName(fontId, NAME_LIMIT));
            int width = lineWidth(gameFont(fontId).file, whole);
            if (width <= n.width) continue;
            std::string cut = n.line(widestName(fontId, 3) + "...");
            int cutWidth = lineWidth(gameFont(fontId).file, cut);
            EXPECT_LE(cutWidth, n.width) << n.where << ": \"" << cut << "\" in " << fontId << " is " << cutWidth
                                         << " px wide, the box " << n.width;
        }
}
