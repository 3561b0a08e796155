/*
 * Tests the D enumeration: 283 constants with ordinals 0 to 282 in declaration order, each with a
 * name that valueOf finds, and an idx field. The idx values follow series rules and may be shared
 * between constants. Equality, hashing and ordering go by the constant, ordered by ordinal, and
 * not by idx, so constants sharing an idx stay apart as map keys. values() returns a new vector on
 * each call, and the constants are constexpr, so they work in static_assert and in case labels.
 */
#include "kx/data/enums/D.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace kx {
namespace {

TEST(DTest, AllConstantsInOrdinalOrderAndFoundByTheirNames) {
    std::vector<D> all = D::values();
    // The count 283 matches D::COUNT, which is also asserted at compile time below.
    ASSERT_EQ(all.size(), 283u);
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        EXPECT_EQ(all[i].ordinal(), i);
        // valueOf on each name returns that same constant, so no two constants share a name.
        EXPECT_EQ(D::valueOf(all[i].name()), all[i]) << all[i].name();
    }
    EXPECT_EQ(all.front(), D::NULL_);
    EXPECT_EQ(all.back(), D::ZONE6);
}

TEST(DTest, IrregularAndBoundaryConstants) {
    struct Case {
        D constant;
        const char* name;
        int ordinal;
        int idx;
    };
    // Constants at series edges or with irregular values. NULL_ is named "NULL", without the
    // underscore, and PROFILE and PROFILES share idx 105.
    const Case cases[] = {
        {D::NULL_, "NULL", 0, -1},
        {D::LEFT_ALIGNMENT, "LEFT_ALIGNMENT", 1, 0},
        {D::UP, "UP", 6, 0},
        {D::RANDOM, "RANDOM", 10, -1},
        {D::LOCKS, "LOCKS", 11, -3},
        {D::GREEN, "GREEN", 12, 1},
        {D::SHUFFLETAB, "SHUFFLETAB", 28, 65536},
        {D::WALL1, "WALL1", 29, 301},
        {D::WALL15, "WALL15", 43, 315},
        {D::SLOTH, "SLOTH", 44, 0},
        {D::ACH_ZONE0, "ACH_ZONE0", 52, 0},
        {D::SCORE, "SCORE", 59, 0},
        {D::SPLASHSCREEN, "SPLASHSCREEN", 65, 100},
        {D::SCORES, "SCORES", 68, 103},
        {D::PROFILE, "PROFILE", 69, 105},
        {D::PROFILES, "PROFILES", 70, 105},
        {D::ZONE_STATE, "ZONE_STATE", 86, 121},
        {D::LEVEL0, "LEVEL0", 87, 0},
        {D::LEVEL69, "LEVEL69", 156, 69},
        {D::ACHM, "ACHM", 157, 0},
        {D::CONV_INTRO_MATCH3, "CONV_INTRO_MATCH3", 168, 0},
        {D::CONV_STORY26, "CONV_STORY26", 194, 26},
        {D::CONV_STORY30, "CONV_STORY30", 195, 36},
        {D::CONV_STORY66, "CONV_STORY66", 222, 63},
        {D::TUTOR_M3_0, "TUTOR_M3_0", 223, 0},
        {D::TUTOR_M3_16, "TUTOR_M3_16", 239, 30},
        {D::TUTOR_PZ_0, "TUTOR_PZ_0", 240, 16},
        {D::TUTOR_ED_5, "TUTOR_ED_5", 253, 29},
        {D::SPECIAL_BOM, "SPECIAL_BOM", 254, 0},
        {D::EMO_CHAR, "EMO_CHAR", 261, -1},
        {D::EMO_CHAR0, "EMO_CHAR0", 262, 0},
        {D::EMO_CRAZY, "EMO_CRAZY", 269, 0},
        {D::ZONE0, "ZONE0", 276, 0},
        {D::ZONE6, "ZONE6", 282, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.constant.name(), c.name);
        EXPECT_EQ(c.constant.ordinal(), c.ordinal) << c.name;
        EXPECT_EQ(c.constant.idx, c.idx) << c.name;
    }
}

// The numbered series follow their rules: levels n, walls 300 + n, tile bits, state numbers without 104,
// conversation blocks of seven with the gap after 26.
TEST(DTest, NumberedSeries) {
    // LEVELn has idx n for n from 0 to 69.
    for (int n = 0; n < 70; ++n) EXPECT_EQ(D::valueOf("LEVEL" + std::to_string(n)).idx, n);
    // WALLn has idx 300 + n, so WALL15 gives 315.
    for (int n = 1; n <= 15; ++n) EXPECT_EQ(D::valueOf("WALL" + std::to_string(n)).idx, 300 + n);
    // The seventeen constants from GREEN (ordinal 12) to SHUFFLETAB (ordinal 28) each hold one
    // bit: GREEN has 1 and SHUFFLETAB has 1 << 16 = 65536.
    for (int bit = 0; bit <= 16; ++bit) EXPECT_EQ(D::values()[D::GREEN.ordinal() + bit].idx, 1 << bit);
    // The first idx of each zone's seven stories. Zone 3 starts at 36, not 27, which leaves the
    // gap after 26.
    const int storyStart[] = {6, 13, 20, 36, 43, 50, 57};
    for (int zone = 0; zone < 7; ++zone) {
        for (int k = 0; k < 7; ++k) {
            // Zone 0's names carry only k, as in CONV_STORY0 to CONV_STORY6. Other zones put the
            // zone digit first, so zone 3 with k 0 is CONV_STORY30, whose idx is 36.
            std::string name = "CONV_STORY" + std::string(zone == 0 ? "" : std::to_string(zone)) + std::to_string(k);
            EXPECT_EQ(D::valueOf(name).idx, storyStart[zone] + k) << name;
        }
    }
    // The idx of the 22 constants from SPLASHSCREEN (ordinal 65) onward: 100 to 121, with 104
    // skipped and 105 given twice, to PROFILE and PROFILES.
    const int stateNumbers[] = {100, 101, 102, 103, 105, 105, 106, 107, 108, 109, 110,
                                111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121};
    std::vector<D> all = D::values();
    for (int i = 0; i < 22; ++i) EXPECT_EQ(all[D::SPLASHSCREEN.ordinal() + i].idx, stateNumbers[i]) << i;
}

TEST(DTest, ConstantsSharingAnIdxStayDistinctKeys) {
    EXPECT_NE(D::PROFILE, D::PROFILES);
    EXPECT_EQ(D::PROFILE.idx, D::PROFILES.idx);
    std::unordered_map<D, std::string> hashed{{D::PROFILE, "one"}, {D::PROFILES, "many"}};
    // Both a hash map and an ordered map keep two entries, even though the two constants have the
    // same idx.
    std::map<D, std::string> ordered{{D::PROFILES, "many"}, {D::PROFILE, "one"}};
    EXPECT_EQ(hashed.at(D::PROFILE), "one");
    EXPECT_EQ(hashed.at(D::PROFILES), "many");
    EXPECT_EQ(ordered.begin()->first, D::PROFILE);  // ordered by ordinal
    EXPECT_EQ(ordered.size(), 2u);
    EXPECT_NE(D::NULL_, D::RANDOM);  // same idx -1
    EXPECT_LT(D::MENU, D::SUBMENU);
}

TEST(DTest, ValueOfIsCaseExactAndRejectsUnknownNames) {
    EXPECT_EQ(D::valueOf("ZONE0"), D::ZONE0);
    EXPECT_EQ(D::valueOf("NULL"), D::NULL_);
    // Refused are wrong case, an empty name, the C++ spelling NULL_, surrounding spaces, and names
    // just outside a series: ZONE7, LEVEL70 and WALL0.
    for (const char* bad : {"zone0", "Zone0", "", "NULL_", "ZONE0 ", " ZONE0", "ZONE7", "LEVEL70", "WALL0"}) {
        EXPECT_THROW(D::valueOf(bad), std::invalid_argument) << '"' << bad << '"';
    }
}

TEST(DTest, ValuesIsAFreshCopy) {
    std::vector<D> first = D::values();
    first[0] = D::ZONE6;
    first.pop_back();
    // Changes made to the earlier result do not reach the next call.
    std::vector<D> second = D::values();
    EXPECT_EQ(second.size(), 283u);
    EXPECT_EQ(second[0], D::NULL_);
}

TEST(DTest, UsableInConstantExpressions) {
    // ordinal() and idx are constant expressions, so these facts hold at compile time.
    static_assert(D::MATCH3.ordinal() == 79 && D::MATCH3.idx == 114);
    static_assert(D::COUNT == 283);
    constexpr D mode = D::ENDUR;
    // A case label needs a constant expression, so an ordinal used here shows that constants work
    // at compile time.
    switch (mode.ordinal()) {
        case D::ENDUR.ordinal(): SUCCEED(); break;
        default: FAIL() << "constants are not usable as case labels";
    }
}

}  // namespace
}  // namespace kx
