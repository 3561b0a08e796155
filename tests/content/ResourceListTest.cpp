// The resource list: its items in the order the game registers them, and the files it names.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "content/ContentFiles.h"

using namespace content;

namespace {

// Splits on runs of whitespace, so the long id strings below can wrap across source lines; an
// empty or all-blank string yields an empty vector.
std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The cast to unsigned char keeps std::tolower defined for bytes above 127.
std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The list as the game expects it: type and id of every item, in order.
std::vector<std::pair<std::string, std::string>> expectedOrder() {
    std::vector<std::pair<std::string, std::string>> out;
    // Each id in the string becomes one item of the given type, so both the order of ids within a
    // string and the order of the add calls set the expected registration order.
    auto add = [&](const std::string& type, const std::string& ids) {
        for (auto& id : words(ids)) out.push_back({type, id});
    };
    add("emitter", "CLUSTER BOMB BLOCK BONUS FUSE BUBBLE TORL MOUNT LIGHTNING ZONE0 ZONE0_SMALL ZONE1 ZONE1_SMALL ZONE2 "
                   "ZONE2_SMALL ZONE3 ZONE6 ZONE6_SMALL FLAME1 FLAME2 FLAME3 FLAME4 FLAME5 FLAME6 SCORE STARS_YELLOW "
                   "STARS_WHITE BUTTONS1 BUTTONS2 MESSAGE1 MESSAGE2");
    add("sheets_nearest", "JIGSAWS ZONES PARTICLES OTHER ADVALVAS SPRITES MESSAGES");
    add("sheets_linear", "EMO");
    add("image", "BG_MAP_BOTTOM BG_MAP_TOP BG_MENU_BOTTOM BG_MENU_TOP BG_ACHIEVEMENTS BG_SCORES BG_TUTORIAL_BOTTOM "
                 "SWAP_TOP SWAP_BOTTOM");
    add("sprites", "TILES TILES_EDIT WALLS SPECIALS ACHIEVEMENTS SINS GLOBALS CHARACTERS_LARGE CHARACTERS_SMALL "
                   "ARROWS_SMALL ARROWS_LARGE TICKETS_LOCK TICKETS_OFF TICKETS_ON BUTTONS_OFF BUTTONS_ON CONTROLS "
                   "EMO_CHAR EMO_CHAR0 EMO_CHAR1 EMO_CHAR2 EMO_CHAR3 EMO_CHAR4 EMO_CHAR5 EMO_CHAR6");
    add("anim", "CHECKBOX_CURSOR CHECKBOX_WINDOW BUTTONS_LOCKS LOCKS");
    add("font", "fMOn50 fMOff50 fMOn40 fMOff40 fMOff35 fMOn35 fMOff30 fMOn30 fMOn25 fMOff25 fM22 fM35 fS60 fS19 fS15 "
                "fB35 fB30a fB18 fB30b fW19 fW70 fW60 fW45 fW34 fW25 fW22 fW35 fW30 fW21 fW15 fW27");
    // The three achievement types each get ACH0 to ACH6 in turn, 21 items in all.
    for (auto type : {"achMatch3", "achPuzzle", "achEndur"}) add(type, "ACH0 ACH1 ACH2 ACH3 ACH4 ACH5 ACH6");
    add("achSins", "SIN0 SIN1 SIN2 SIN3 SIN4 SIN5 SIN6 SIN7");
    add("achSpecMatch3", "SPEC0 SPEC1 SPEC2 SPEC3 SPEC4 SPEC5");
    // Endurance lists SPEC6 third where match-three has SPEC2; together the two lists name seven
    // distinct ids, the count the label test expects.
    add("achSpecEndur", "SPEC0 SPEC1 SPEC6 SPEC3 SPEC4 SPEC5");
    add("achGlobal", "GLO0 GLO1 GLO2 GLO3 GLO4 GLO5");
    add("cursor", "CURSOR_SEEK CURSOR_DOWN CURSOR_POINT");
    add("music", "MAIN ZONE0 ZONE1 ZONE2 ZONE3 ZONE4 ZONE5 ZONE6");
    add("sound", "BOMB BONUS ENDUR BUTTON CHAIN1 CHAIN2 CHAIN3 CHAIN4 CHAIN5 DUMB MOUNT CANCEL SPECIAL TORL SOLVE "
                 "CLUSTER SHUFFLE SOLVE WHOLE JUMP CLICK");
    return out;
}

}  // namespace

TEST(ResourceListTest, HoldsEveryItemInRegistrationOrder) {
    auto items = resourceItems();
    auto expected = expectedOrder();
    // Checking the size first stops the loop below from indexing past the shorter vector.
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].type, expected[i].first) << "item " << i;
        EXPECT_EQ(items[i].id, expected[i].second) << "item " << i;
    }
}

TEST(ResourceListTest, ItemsCarryTheFilesAndNumbersTheirTypesNeed) {
    // Item text is used untrimmed, so it must be exactly the file name.
    std::set<std::string> gridSizes;
    for (auto& it : resourceItems()) {
        SCOPED_TRACE(it.type + " " + it.id);
        // For example, ZONE0_SMALL must name "zone0_small.xml".
        if (it.type == "emitter") { EXPECT_EQ(it.text, lower(it.id) + ".xml"); }
        if (it.type == "sheets_nearest" || it.type == "sheets_linear") { EXPECT_EQ(it.text, lower(it.id)); }
        if (it.type == "image") { EXPECT_EQ(it.text, "back/" + lower(it.id) + ".png"); }
        if (it.type == "sound") { EXPECT_EQ(it.text, lower(it.id) + ".ogg"); }
        if (it.type == "music") { EXPECT_EQ(it.text, lower(it.id) + ".ogg"); }
        if (it.type == "cursor") { EXPECT_EQ(it.text, "mouse/" + lower(it.id) + ".png"); }
        if (it.type == "sprites") {
            // rfind with position 0 is a prefix test: EMO_CHAR3 must come from the EMO sheet,
            // TILES or CONTROLS from SPRITES.
            EXPECT_EQ(it.attrs["sheet"], it.id.rfind("EMO_", 0) == 0 ? "EMO" : "SPRITES");
            EXPECT_EQ(it.attrs["spacing"], "0");
            // Each grid is recorded as "id WxH" so the checks after the loop can look sizes up by
            // membership.
            gridSizes.insert(it.id + " " + it.attrs["width"] + "x" + it.attrs["height"]);
        }
        if (it.type.rfind("ach", 0) == 0) {
            // Takes everything from the first digit on: ACH3 gives "3", SIN7 gives "7", SPEC6
            // gives "6". Every expected achievement id holds a digit, so find_first_of finds one
            // here.
            std::string digits = it.id.substr(it.id.find_first_of("0123456789"));
            EXPECT_EQ(it.attrs["sprite"], digits);
            // The label is the lower-cased id, e.g. "ach3" or "spec6"; the label test adds "_" to
            // it for the explanation.
            EXPECT_EQ(it.attrs["lbl"], lower(it.id));
            EXPECT_FALSE(it.attrs["sx"].empty());
            EXPECT_FALSE(it.attrs["sy"].empty());
        }
    }
    // Only these grids are checked, not every sprites item.
    for (auto cell : {"TILES 50x50", "WALLS 50x50", "GLOBALS 130x130", "CHARACTERS_LARGE 281x288",
                      "CHARACTERS_SMALL 88x90", "ARROWS_SMALL 53x71", "ARROWS_LARGE 65x88", "TICKETS_ON 66x83",
                      "BUTTONS_OFF 70x70", "CONTROLS 40x40", "EMO_CHAR6 60x60"})
        EXPECT_TRUE(gridSizes.count(cell)) << cell;
}

TEST(ResourceListTest, ThePicturesFontsSoundsAndMusicItNamesArePacked) {
    for (auto& it : resourceItems()) {
        SCOPED_TRACE(it.type + " " + it.id);
        // Image texts already start with "back/", so BG_SCORES is looked for at
        // resources/images/back/bg_scores.png.
        if (it.type == "image" || it.type == "cursor") {
            EXPECT_TRUE(tavix::ResourceLoader::resourceExists("resources/images/" + it.text));
        }
        if (it.type == "sheets_nearest" || it.type == "sheets_linear") {
            // A sheet needs both its picture and its XML description, which live under a different
            // root.
            EXPECT_TRUE(tavix::ResourceLoader::resourceExists("resources/images/sheets/" + it.text + ".png"));
            EXPECT_TRUE(tavix::ResourceLoader::resourceExists("/kx/data/sheets/" + it.text + ".xml"));
        }
        if (it.type == "sound") { EXPECT_TRUE(tavix::ResourceLoader::resourceExists("resources/sounds/" + it.text)); }
        if (it.type == "music") { EXPECT_TRUE(tavix::ResourceLoader::resourceExists("resources/music/" + it.text)); }
        if (it.type == "font") {
            // Fonts are found by id, not by text: fMOn50 needs fMOn50.fnt and its first page
            // fMOn50_00.png.
            EXPECT_TRUE(tavix::ResourceLoader::resourceExists("resources/fonts/" + it.id + ".fnt"));
            EXPECT_TRUE(tavix::ResourceLoader::resourceExists("resources/fonts/" + it.id + "_00.png"));
        }
    }
}
