// The text files: they load through the game's dictionary, every identifier the game looks up
// resolves, conversations are well formed and their bubbles fit the story panel. (The other labels are
// measured in LabelContentTest.)
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "content/ContentFiles.h"
#include "kx/data/Dictionary.h"
#include "kx/levels/LevelDefinitions.h"
#include "kx/states/layout/LevelButton.h"
#include "kx/states/messages/AwardMsg.h"

using namespace content;

namespace {

// Identifiers as the screens, boxes and play modes look them up: a stem, optionally numbered from..to.
struct IdRange {
    std::string stem;
    int from = -1, to = -1;
    std::string suffix = {};
};

std::vector<std::string> expand(const std::vector<IdRange>& ranges) {
    std::vector<std::string> out;
    for (const auto& r : ranges) {
        if (r.from < 0) {
            out.push_back(r.stem + r.suffix);
            continue;
        }
        for (int i = r.from; i <= r.to; ++i) out.push_back(r.stem + std::to_string(i) + r.suffix);
    }
    return out;
}

const std::vector<IdRange> TEXT_IDS = {
    {"title"}, {"story"}, {"empty"}, {"retry"}, {"back"}, {"scores"}, {"played"}, {"puzzles"}, {"specials"},
    {"endur"}, {"name"}, {"score"}, {"clear"}, {"level_cleared"}, {"tiles_left"}, {"moves_left"}, {"close"},
    {"level"}, {"cancel"}, {"menu"}, {"options"}, {"profiles"}, {"rank"}, {"map"}, {"levels"}, {"tutorial"},
    {"page"}, {"credits"}, {"completed"}, {"achievements"}, {"achievements", 0, 6}, {"new"}, {"ok"}, {"play"},
    {"exit"}, {"sure_quit"}, {"delete"}, {"sure_delete"}, {"sure_clear"}, {"nickname"}, {"welcome"},
    {"user_change"}, {"user_new"}, {"music"}, {"sfx"}, {"window"}, {"cursors"}, {"validation", 1, 4}, {"start"},
    {"screen_scaled"}, {"screen_centred"}, {"window_scaled"}, {"window_instead"},
    {"profile"}, {"sure_map"}, {"quit_level"}, {"bonus"}, {"game_over"}, {"sellvl"}, {"selpuz"},
    {"ach_unlocked"}, {"spec_unlocked"}, {"game_unlocked"}, {"puzzle_txt"}, {"endur_txt"}, {"story_txt"},
    {"stat_special"}, {"stat_total"}, {"stat_score"}, {"stat_time"}, {"stat_tiles"}, {"stat_cascade"},
    {"stat_moves_max"}, {"stat_moves_used"}, {"!tutorial"}, {"next"},
    {"game", 0, 2}, {"game", 0, 2, "_"}, {"spec0"}, {"spec1"}, {"spec2"}, {"spec3"}, {"spec4"}, {"spec5"}, {"spec6"}, {"spec0_"}, {"spec1_"}, {"spec2_"}, {"spec3_"}, {"spec4_"}, {"spec5_"}, {"spec6_"}, {"sin", 0, 7}, {"sin", 0, 7, "_"},
    {"ach", 0, 6}, {"ach", 0, 6, "_"}, {"glo", 0, 5}, {"glo", 0, 5, "_"}, {"title", 0, 6}, {"block_", 0, 6},
    {"credits_txt"},
    {"tut", 1, 13},
    {"tutor_m3_", 0, 16}, {"tutor_pz_", 0, 4}, {"tutor_ji_", 0, 2}, {"tutor_ed_", 0, 5},
};

const std::vector<IdRange> CONVERSATION_IDS = {
    {"CONV_INTRO_MATCH3"}, {"CONV_INTRO_ENDUR"}, {"CONV_INTRO_PUZZLE"},
    {"CONV_END_MATCH3"},   {"CONV_END_ENDUR"},   {"CONV_END_PUZZLE"},
    {"CONV_STORY", 0, 6},  {"CONV_STORY", 10, 16}, {"CONV_STORY", 20, 26}, {"CONV_STORY", 30, 36},
    {"CONV_STORY", 40, 46}, {"CONV_STORY", 50, 56}, {"CONV_STORY", 60, 66},
};

const kx::Dictionary& dictionary() { return kx::Dictionary::getInstance(); }

// Each line's pixel width and the line count of a text in a font, as the font lays it out.
struct Extent {
    int widest = 0;
    int lines = 0;
    std::string widestLine;
};

Extent measure(const FontFile& font, const std::string& text) {
    Extent e;
    std::string line;
    auto finish = [&] {
        int width = lineWidth(font, line);
        if (width > e.widest) {
            e.widest = width;
            e.widestLine = line;
        }
        ++e.lines;
        line.clear();
    };
    for (char c : text) {
        if (c == '\n') finish();
        else line += c;
    }
    finish();
    return e;
}

// A text drawn in a box: it fits across, fits down, and every letter has a glyph.
void expectFits(const std::string& what, const std::string& text, const std::string& fontId, int width, int height) {
    SCOPED_TRACE(what + " in " + fontId);
    const LoadedFont& f = gameFont(fontId);
    ASSERT_GT(f.lineHeight, 0);
    for (int cp : codePoints(text)) {
        if (cp != '\n') { EXPECT_TRUE(f.file.glyphs.count(cp)) << "no glyph " << cp; }
    }
    Extent e = measure(f.file, text);
    EXPECT_LE(e.widest, width) << "too wide: \"" << e.widestLine << "\"";
    // A single line is centred on its box whatever its height; several lines must stay inside it.
    if (e.lines > 1) { EXPECT_LE(e.lines * f.lineHeight, height) << e.lines << " lines"; }
}

// A level a text names: its mode (none where the text names none) and the number the text gives it.
struct NamedLevel {
    std::optional<kx::D> mode;
    std::string number;
};

// The levels a text names, as "level 05", "Story level 65" or "Endure 35"; a mode the whole text names
// ("in Story mode", "of the endurance game") holds for the numbers that name none.
std::vector<NamedLevel> levelsNamedIn(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    const std::map<std::string, kx::D> modes = {
        {"Story", kx::D::MATCH3}, {"Endure", kx::D::ENDUR}, {"endurance", kx::D::ENDUR}};
    std::optional<kx::D> whole;
    std::smatch m;
    if (std::regex_search(text, m, std::regex("(Story|Endure) mode|the (endurance) game"))) {
        whole = modes.at(m[1].matched ? m[1].str() : m[2].str());
    }
    std::vector<NamedLevel> named;
    const std::regex level("(?:(Story|Endure) )?(?:level )?(\\d+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), level); it != std::sregex_iterator(); ++it) {
        const std::smatch& x = *it;
        named.push_back({x[1].matched ? std::optional<kx::D>(modes.at(x[1].str())) : whole, x[2].str()});
    }
    return named;
}

// Whether a level grants `what`: a sin as it is played, a bonus special or a game mode when it is won.
bool grants(const kx::LevelDefinition& level, kx::D what) {
    return (level.NEW_SINS && std::ranges::find(*level.NEW_SINS, what) != level.NEW_SINS->end()) ||
           level.NEW_SPECIAL == what || level.NEW_GAME == what;
}

}  // namespace

TEST(TextContentTest, EveryIdentifierTheGameLooksUpResolves) {
    for (const auto& id : expand(TEXT_IDS)) {
        auto text = dictionary().get(id);
        ASSERT_TRUE(text.has_value()) << id;
        EXPECT_NE(text->find_first_not_of(" \t\r\n"), std::string::npos) << id << " is blank";
        EXPECT_EQ(dictionary().getConversation(id), nullptr) << id;
    }
    for (const auto& id : expand(CONVERSATION_IDS)) {
        EXPECT_NE(dictionary().getConversation(id), nullptr) << id;
        EXPECT_FALSE(dictionary().get(id).has_value()) << id;
    }
    // The heads-up display looks "left" up and relies on finding nothing.
    EXPECT_FALSE(dictionary().get("left").has_value());
}

TEST(TextContentTest, EachFileHoldsItsOwnIdentifiersOnce) {
    const std::vector<std::pair<std::string, std::vector<IdRange>>> files = {
        {"help", {{"tut", 1, 13}}},
        {"tutor", {{"tutor_m3_", 0, 16}, {"tutor_pz_", 0, 4}, {"tutor_ji_", 0, 2}, {"tutor_ed_", 0, 5}}},
        {"story_endur", {{"CONV_INTRO_ENDUR"}, {"CONV_END_ENDUR"}}},
        {"story_puzzle", {{"CONV_INTRO_PUZZLE"}, {"CONV_END_PUZZLE"}}},
        {"story_zone0", {{"CONV_INTRO_MATCH3"}, {"CONV_STORY", 0, 6}}},
        {"story_zone1", {{"CONV_STORY", 10, 16}}},
        {"story_zone2", {{"CONV_STORY", 20, 26}}},
        {"story_zone3", {{"CONV_STORY", 30, 36}}},
        {"story_zone4", {{"CONV_STORY", 40, 46}}},
        {"story_zone5", {{"CONV_STORY", 50, 56}}},
        {"story_zone6", {{"CONV_STORY", 60, 66}, {"CONV_END_MATCH3"}}},
    };
    std::set<std::string> seen;
    auto idsOf = [&](const std::string& base) {
        XmlDoc d = loadXml(std::string(kx::Dictionary::FOLDER) + base + ".xml");
        EXPECT_STREQ(reinterpret_cast<const char*>(d.root()->name), "dictionary") << base;
        std::vector<xmlNodePtr> items;
        collect(d.root(), "item", items);
        std::vector<std::string> ids;
        for (xmlNodePtr n : items) {
            ids.push_back(attr(n, "id"));
            EXPECT_TRUE(seen.insert(ids.back()).second) << ids.back() << " defined twice";
        }
        return ids;
    };
    for (const auto& [base, ranges] : files) EXPECT_EQ(idsOf(base), expand(ranges)) << base;
    // The dictionary file holds the remaining labels, nothing from the other files.
    std::vector<std::string> labels = idsOf("dictionary");
    std::set<std::string> expected;
    for (const auto& id : expand(TEXT_IDS)) expected.insert(id);
    for (const auto& id : expand(files[0].second)) expected.erase(id);
    for (const auto& id : expand(files[1].second)) expected.erase(id);
    EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()), expected);
}

TEST(TextContentTest, TextsQuotedByTheScreensAreExact) {
    for (auto [id, text] : std::vector<std::pair<std::string, std::string>>{
             {"validation1", "The name is already in use"},
             {"validation2", "Please choose a name first"},
             {"title", "Ember&Frost"}}) {
        EXPECT_EQ(dictionary().get(id), text) << id;
    }
    // The delete question puts the name on its own line; the platform formatting it goes through
    // treats apostrophes as quotes, so there must be none.
    std::string del = *dictionary().get("sure_delete");
    EXPECT_NE(del.find("{0}"), std::string::npos);
    EXPECT_NE(del.find('\n'), std::string::npos);
    EXPECT_EQ(del.find('\''), std::string::npos);
    EXPECT_EQ(kx::Dictionary::format(del, "Robin"), "Delete the profile\nRobin?");
    // The options screen's line on the display takes the screen's size the same way.
    for (const auto& id : expand(TEXT_IDS)) {
        if (id != "sure_delete" && id != "screen_scaled" && id != "screen_centred" && id != "window_scaled") {
            EXPECT_EQ(dictionary().get(id)->find('{'), std::string::npos) << id;
        }
    }
}

TEST(TextContentTest, ConversationsHaveOneToFiveBubblesWithKnownSpeakersAndFaces) {
    const std::set<std::string> speakers = {"CHAR", "CHAR0", "CHAR1", "CHAR2", "CHAR3", "CHAR4", "CHAR5", "CHAR6"};
    const std::set<std::string> faces = {"CRAZY", "CRY", "BLUSH", "LAUGH", "TALK", "WINK", "STRESSED"};
    for (const auto& id : expand(CONVERSATION_IDS)) {
        SCOPED_TRACE(id);
        const kx::Conversation& c = *dictionary().getConversation(id);
        ASSERT_GE(c.size(), 1u);
        ASSERT_LE(c.size(), 5u);
        for (const auto& bubble : c) {
            EXPECT_TRUE(speakers.count(bubble.chr)) << bubble.chr;
            EXPECT_TRUE(faces.count(bubble.emo)) << bubble.emo;
            EXPECT_FALSE(bubble.text.empty());
        }
    }
    for (const char* single : {"CONV_INTRO_ENDUR", "CONV_END_ENDUR", "CONV_INTRO_PUZZLE", "CONV_END_PUZZLE",
                               "CONV_END_MATCH3"}) {
        EXPECT_EQ(dictionary().getConversation(single)->size(), 1u) << single;
    }
    std::vector<std::string> first;
    for (const auto& bubble : *dictionary().getConversation("CONV_STORY0")) first.push_back(bubble.chr);
    EXPECT_EQ(first, (std::vector<std::string>{"CHAR", "CHAR0", "CHAR", "CHAR0", "CHAR"}));
}

TEST(TextContentTest, ConversationBubblesFitTheStoryPanel) {
    // Each bubble is a label 480 wide and 80 high in "fS19"; the bubbles stack down a band of 510
    // pixels, 48 per bubble plus 23 per line break beyond the first.
    for (const auto& id : expand(CONVERSATION_IDS)) {
        int band = 0;
        for (const auto& bubble : *dictionary().getConversation(id)) {
            expectFits(id, bubble.text, "fS19", 480, 80);
            int breaks = int(std::count(bubble.text.begin(), bubble.text.end(), '\n'));
            band += breaks >= 2 ? 48 + 23 * (breaks - 1) : 48;
        }
        EXPECT_LE(band, 510) << id;
    }
}

TEST(TextContentTest, TheOptionsDisplayLineFitsWithTheWidestScreenSize) {
    for (const char* id : {"screen_scaled", "screen_centred", "window_scaled", "window_instead"}) {
        expectFits(id, kx::Dictionary::format(*dictionary().get(id), "10240 x 10240"), "fB18", 544, 30);
    }
}

TEST(TextContentTest, EveryLevelTheHelpAndTheHintsNameGrantsWhatTheySay) {
    // What each text says a level gives: the help's puzzle page the puzzles, each badge's hint (its caption's
    // entry + "_", as the resource list names it) the sin or special whose number the badge carries.
    std::map<std::string, kx::D> claims = {{"tut1", kx::D::PUZZLE}};
    std::map<std::string, std::string> captions;
    for (auto& it : resourceItems()) captions[it.id] = it.attrs["lbl"];
    for (kx::D sin : {kx::D::SLOTH, kx::D::ANGER, kx::D::ENVY, kx::D::GLUTTONY, kx::D::LUST, kx::D::PRIDE,
                      kx::D::GREED, kx::D::LOCKED}) {
        claims.emplace(captions.at("SIN" + std::to_string(sin.idx)) + "_", sin);
    }
    for (kx::D special : {kx::D::SPECIAL_BOM, kx::D::DEVILS_POTION, kx::D::GODS_HAND, kx::D::DEMONS_CROSS,
                          kx::D::FRAG_GRENADE, kx::D::HOLY_GRAIL, kx::D::SPECIAL_SWAPS}) {
        claims.emplace(captions.at(std::string(kx::AwardMsg::SPECIAL_TILE_BADGES) + std::to_string(special.idx)) + "_",
                       special);
    }

    // Where the levels give them, read from the level definitions.
    const auto& definitions = kx::LevelDefinitions::getInstance();
    std::map<std::pair<std::string, std::string>, kx::LevelDefinition> byTicket;  // (mode, ticket) -> level
    std::map<std::string, std::set<std::string>> grantingModes;                   // thing -> modes
    for (const auto& [key, entry] : definitions.entries()) {
        const kx::LevelDefinition level = *definitions.find(key);
        byTicket[{entry.mode.name(), kx::LevelButton::ticketNumber(entry.number)}] = level;
        for (const auto& [id, what] : claims)
            if (grants(level, what)) grantingModes[what.name()].insert(entry.mode.name());
    }

    for (const auto& [id, what] : claims) {
        SCOPED_TRACE(id + " on " + what.name());
        const std::string text = dictionary().get(id).value_or("");
        const std::vector<NamedLevel> named = levelsNamedIn(text);
        ASSERT_FALSE(named.empty()) << text;
        const std::set<std::string>& modes = grantingModes[what.name()];
        ASSERT_FALSE(modes.empty()) << "no level gives it";
        std::optional<int> zone;
        for (int z = 0; z < kx::LevelDefinitions::ZONES; ++z)
            if (text.find(dictionary().get("ach" + std::to_string(z)).value_or("?")) != std::string::npos) zone = z;
        std::set<std::string> covered;
        for (const NamedLevel& level : named) {
            // A level named without a mode is that level in every mode that gives the thing at all.
            const std::set<std::string> in = level.mode ? std::set<std::string>{level.mode->name()} : modes;
            for (const std::string& mode : in) {
                covered.insert(mode);
                auto found = byTicket.find({mode, level.number});
                ASSERT_NE(found, byTicket.end()) << "no ticket " << level.number << ": " << text;
                EXPECT_TRUE(grants(found->second, what)) << "ticket " << level.number << " does not give it: " << text;
                if (zone) {
                    EXPECT_EQ(found->second.ZONE.idx, *zone) << "ticket " << level.number << ": " << text;
                }
            }
        }
        EXPECT_EQ(covered, modes) << "each mode that gives it has its level named: " << text;
    }

    // No other text names a level.
    for (const std::string& base : dictionary().XML_PATHS) {
        XmlDoc d = loadXml(std::string(kx::Dictionary::FOLDER) + base + ".xml");
        std::vector<xmlNodePtr> items;
        collect(d.root(), "item", items);
        for (xmlNodePtr item : items) {
            const std::string id = attr(item, "id");
            if (std::regex_search(textOf(item), std::regex("(level|Story|Endure) \\d"))) {
                EXPECT_TRUE(claims.contains(id)) << id << " names a level the check does not tie";
            }
        }
    }
}
