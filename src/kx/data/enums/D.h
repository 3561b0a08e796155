#pragma once
// The game's one enumeration. Each constant has a name, an ordinal and an integer idx; constants compare,
// order and hash by identity (the ordinal), never by idx, since some constants share an idx (PROFILE and
// PROFILES are both 105). Stored profiles hold idx values, so the list below is a file format: never reorder it
// or change a value.
//
// Used both by the game and by the engine's state machine, so the constants, name() and the hash are inline
// here; only the whole-list operations live in D.cpp.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

// Every constant in ordinal order: X(identifier, idx). An identifier that C++ cannot take carries a trailing
// underscore, which the constant's name drops.
#define KX_D_CONSTANTS(X) \
    /* nothing */ \
    X(NULL_, -1) \
    /* alignments of a text in its box */ \
    X(LEFT_ALIGNMENT, 0) \
    X(RIGHT_ALIGNMENT, 1) \
    X(CENTER_ALIGNMENT, 2) \
    X(TOP_ALIGNMENT, 3) \
    X(BOTTOM_ALIGNMENT, 4) \
    /* directions; RANDOM and LOCKS mark level data */ \
    X(UP, 0) \
    X(RIGHT, 1) \
    X(DOWN, 2) \
    X(LEFT, 3) \
    X(RANDOM, -1) \
    X(LOCKS, -3) \
    /* tile kinds, bit values */ \
    X(GREEN, 1) \
    X(ORANGE, 2) \
    X(BLUE, 4) \
    X(WHITE, 8) \
    X(PURPLE, 16) \
    X(YELLOW, 32) \
    X(BLACK, 64) \
    X(EMPTY, 128) \
    X(LIGHTNING, 256) \
    X(TORL, 512) \
    X(BOM, 1024) \
    X(SHUFFLE, 2048) \
    X(SOLVE, 4096) \
    X(CLUSTER, 8192) \
    X(SWAPS, 16384) \
    X(USED, 32768) \
    X(SHUFFLETAB, 65536) \
    /* wall pieces */ \
    X(WALL1, 301) \
    X(WALL2, 302) \
    X(WALL3, 303) \
    X(WALL4, 304) \
    X(WALL5, 305) \
    X(WALL6, 306) \
    X(WALL7, 307) \
    X(WALL8, 308) \
    X(WALL9, 309) \
    X(WALL10, 310) \
    X(WALL11, 311) \
    X(WALL12, 312) \
    X(WALL13, 313) \
    X(WALL14, 314) \
    X(WALL15, 315) \
    /* sins */ \
    X(SLOTH, 0) \
    X(ANGER, 1) \
    X(ENVY, 2) \
    X(GLUTTONY, 3) \
    X(LUST, 4) \
    X(PRIDE, 5) \
    X(GREED, 6) \
    X(LOCKED, 7) \
    /* zone achievements */ \
    X(ACH_ZONE0, 0) \
    X(ACH_ZONE1, 1) \
    X(ACH_ZONE2, 2) \
    X(ACH_ZONE3, 3) \
    X(ACH_ZONE4, 4) \
    X(ACH_ZONE5, 5) \
    X(ACH_ZONE6, 6) \
    /* global statistics */ \
    X(SCORE, 0) \
    X(TILES_BROKEN, 1) \
    X(SPECIALS_USED, 2) \
    X(HIGHSCORE, 3) \
    X(TIME_PLAYED, 4) \
    X(SPIDER, 5) \
    /* game states (no state has 104) */ \
    X(SPLASHSCREEN, 100) \
    X(MENU, 101) \
    X(SUBMENU, 102) \
    X(SCORES, 103) \
    X(PROFILE, 105) \
    X(PROFILES, 105) \
    X(ACHIEVEMENTS, 106) \
    X(OPTIONS, 107) \
    X(CREDITS, 108) \
    X(EXIT, 109) \
    X(QUIT, 110) \
    X(DELETE, 111) \
    X(LOADING, 112) \
    X(JIGSAW, 113) \
    X(MATCH3, 114) \
    X(PUZZLE, 115) \
    X(ENDUR, 116) \
    X(EDITOR, 117) \
    X(PAUSED, 118) \
    X(TUTORIAL, 119) \
    X(MAP_STATE, 120) \
    X(ZONE_STATE, 121) \
    /* level numbers */ \
    X(LEVEL0, 0) \
    X(LEVEL1, 1) \
    X(LEVEL2, 2) \
    X(LEVEL3, 3) \
    X(LEVEL4, 4) \
    X(LEVEL5, 5) \
    X(LEVEL6, 6) \
    X(LEVEL7, 7) \
    X(LEVEL8, 8) \
    X(LEVEL9, 9) \
    X(LEVEL10, 10) \
    X(LEVEL11, 11) \
    X(LEVEL12, 12) \
    X(LEVEL13, 13) \
    X(LEVEL14, 14) \
    X(LEVEL15, 15) \
    X(LEVEL16, 16) \
    X(LEVEL17, 17) \
    X(LEVEL18, 18) \
    X(LEVEL19, 19) \
    X(LEVEL20, 20) \
    X(LEVEL21, 21) \
    X(LEVEL22, 22) \
    X(LEVEL23, 23) \
    X(LEVEL24, 24) \
    X(LEVEL25, 25) \
    X(LEVEL26, 26) \
    X(LEVEL27, 27) \
    X(LEVEL28, 28) \
    X(LEVEL29, 29) \
    X(LEVEL30, 30) \
    X(LEVEL31, 31) \
    X(LEVEL32, 32) \
    X(LEVEL33, 33) \
    X(LEVEL34, 34) \
    X(LEVEL35, 35) \
    X(LEVEL36, 36) \
    X(LEVEL37, 37) \
    X(LEVEL38, 38) \
    X(LEVEL39, 39) \
    X(LEVEL40, 40) \
    X(LEVEL41, 41) \
    X(LEVEL42, 42) \
    X(LEVEL43, 43) \
    X(LEVEL44, 44) \
    X(LEVEL45, 45) \
    X(LEVEL46, 46) \
    X(LEVEL47, 47) \
    X(LEVEL48, 48) \
    X(LEVEL49, 49) \
    X(LEVEL50, 50) \
    X(LEVEL51, 51) \
    X(LEVEL52, 52) \
    X(LEVEL53, 53) \
    X(LEVEL54, 54) \
    X(LEVEL55, 55) \
    X(LEVEL56, 56) \
    X(LEVEL57, 57) \
    X(LEVEL58, 58) \
    X(LEVEL59, 59) \
    X(LEVEL60, 60) \
    X(LEVEL61, 61) \
    X(LEVEL62, 62) \
    X(LEVEL63, 63) \
    X(LEVEL64, 64) \
    X(LEVEL65, 65) \
    X(LEVEL66, 66) \
    X(LEVEL67, 67) \
    X(LEVEL68, 68) \
    X(LEVEL69, 69) \
    /* kinds of queued messages */ \
    X(ACHM, 0) \
    X(ACHP, 1) \
    X(GLOB, 2) \
    X(STRY, 3) \
    X(TUTOR, 4) \
    X(LOCK, 5) \
    X(CLEAR, 6) \
    X(SINS, 7) \
    X(GAMES, 8) \
    X(GAME_OVER_ENDUR, 9) \
    X(GAME_OVER_PUZZLE, 10) \
    /* conversations (27 to 35 are unused) */ \
    X(CONV_INTRO_MATCH3, 0) \
    X(CONV_END_MATCH3, 1) \
    X(CONV_INTRO_PUZZLE, 2) \
    X(CONV_END_PUZZLE, 3) \
    X(CONV_INTRO_ENDUR, 4) \
    X(CONV_END_ENDUR, 5) \
    X(CONV_STORY0, 6) \
    X(CONV_STORY1, 7) \
    X(CONV_STORY2, 8) \
    X(CONV_STORY3, 9) \
    X(CONV_STORY4, 10) \
    X(CONV_STORY5, 11) \
    X(CONV_STORY6, 12) \
    X(CONV_STORY10, 13) \
    X(CONV_STORY11, 14) \
    X(CONV_STORY12, 15) \
    X(CONV_STORY13, 16) \
    X(CONV_STORY14, 17) \
    X(CONV_STORY15, 18) \
    X(CONV_STORY16, 19) \
    X(CONV_STORY20, 20) \
    X(CONV_STORY21, 21) \
    X(CONV_STORY22, 22) \
    X(CONV_STORY23, 23) \
    X(CONV_STORY24, 24) \
    X(CONV_STORY25, 25) \
    X(CONV_STORY26, 26) \
    X(CONV_STORY30, 36) \
    X(CONV_STORY31, 37) \
    X(CONV_STORY32, 38) \
    X(CONV_STORY33, 39) \
    X(CONV_STORY34, 40) \
    X(CONV_STORY35, 41) \
    X(CONV_STORY36, 42) \
    X(CONV_STORY40, 43) \
    X(CONV_STORY41, 44) \
    X(CONV_STORY42, 45) \
    X(CONV_STORY43, 46) \
    X(CONV_STORY44, 47) \
    X(CONV_STORY45, 48) \
    X(CONV_STORY46, 49) \
    X(CONV_STORY50, 50) \
    X(CONV_STORY51, 51) \
    X(CONV_STORY52, 52) \
    X(CONV_STORY53, 53) \
    X(CONV_STORY54, 54) \
    X(CONV_STORY55, 55) \
    X(CONV_STORY56, 56) \
    X(CONV_STORY60, 57) \
    X(CONV_STORY61, 58) \
    X(CONV_STORY62, 59) \
    X(CONV_STORY63, 60) \
    X(CONV_STORY64, 61) \
    X(CONV_STORY65, 62) \
    X(CONV_STORY66, 63) \
    /* tutorial pages */ \
    X(TUTOR_M3_0, 0) \
    X(TUTOR_M3_1, 1) \
    X(TUTOR_M3_2, 2) \
    X(TUTOR_M3_3, 3) \
    X(TUTOR_M3_4, 4) \
    X(TUTOR_M3_5, 5) \
    X(TUTOR_M3_6, 6) \
    X(TUTOR_M3_7, 7) \
    X(TUTOR_M3_8, 8) \
    X(TUTOR_M3_9, 9) \
    X(TUTOR_M3_10, 10) \
    X(TUTOR_M3_11, 11) \
    X(TUTOR_M3_12, 12) \
    X(TUTOR_M3_13, 13) \
    X(TUTOR_M3_14, 14) \
    X(TUTOR_M3_15, 15) \
    X(TUTOR_M3_16, 30) \
    X(TUTOR_PZ_0, 16) \
    X(TUTOR_PZ_1, 17) \
    X(TUTOR_PZ_2, 18) \
    X(TUTOR_PZ_3, 19) \
    X(TUTOR_PZ_4, 20) \
    X(TUTOR_JI_0, 21) \
    X(TUTOR_JI_1, 22) \
    X(TUTOR_JI_2, 23) \
    X(TUTOR_ED_0, 24) \
    X(TUTOR_ED_1, 25) \
    X(TUTOR_ED_2, 26) \
    X(TUTOR_ED_3, 27) \
    X(TUTOR_ED_4, 28) \
    X(TUTOR_ED_5, 29) \
    /* specials (bonuses) */ \
    X(SPECIAL_BOM, 0) \
    X(DEVILS_POTION, 1) \
    X(GODS_HAND, 2) \
    X(DEMONS_CROSS, 3) \
    X(FRAG_GRENADE, 4) \
    X(HOLY_GRAIL, 5) \
    X(SPECIAL_SWAPS, 6) \
    /* conversation speakers */ \
    X(EMO_CHAR, -1) \
    X(EMO_CHAR0, 0) \
    X(EMO_CHAR1, 1) \
    X(EMO_CHAR2, 2) \
    X(EMO_CHAR3, 3) \
    X(EMO_CHAR4, 4) \
    X(EMO_CHAR5, 5) \
    X(EMO_CHAR6, 6) \
    /* conversation emotions */ \
    X(EMO_CRAZY, 0) \
    X(EMO_CRY, 1) \
    X(EMO_BLUSH, 2) \
    X(EMO_LAUGH, 3) \
    X(EMO_TALK, 4) \
    X(EMO_WINK, 5) \
    X(EMO_STRESSED, 6) \
    /* zones */ \
    X(ZONE0, 0) \
    X(ZONE1, 1) \
    X(ZONE2, 2) \
    X(ZONE3, 3) \
    X(ZONE4, 4) \
    X(ZONE5, 5) \
    X(ZONE6, 6)

namespace detail {
constexpr std::string_view constantName(std::string_view identifier) {
    if (!identifier.empty() && identifier.back() == '_') identifier.remove_suffix(1);
    return identifier;
}
}  // namespace detail

class D {
    enum Ordinal : std::int16_t {
#define KX_D_ORDINAL(id, value) ordinal_##id,
        KX_D_CONSTANTS(KX_D_ORDINAL)
#undef KX_D_ORDINAL
        ordinalCount
    };

public:
#define KX_D_DECLARE(id, value) static const D id;
    KX_D_CONSTANTS(KX_D_DECLARE)
#undef KX_D_DECLARE

    static constexpr int COUNT = ordinalCount;

    /// The constant's identifier as listed ("NULL" for D::NULL_).
    std::string name() const { return std::string(NAMES[ordinal_]); }
    constexpr int ordinal() const { return ordinal_; }

    /// All constants in ordinal order, in a new list the caller may change.
    static std::vector<D> values();
    /// The constant named exactly `name`; std::invalid_argument for any other text.
    static D valueOf(std::string_view name);

    friend constexpr bool operator==(D a, D b) { return a.ordinal_ == b.ordinal_; }
    friend constexpr std::strong_ordering operator<=>(D a, D b) { return a.ordinal_ <=> b.ordinal_; }

private:
    constexpr D(Ordinal ordinal, int value) : ordinal_(ordinal), idx(value) {}

    static constexpr std::string_view NAMES[] = {
#define KX_D_NAME(id, value) detail::constantName(#id),
        KX_D_CONSTANTS(KX_D_NAME)
#undef KX_D_NAME
    };

    std::int16_t ordinal_;

public:
    /// The group's number: a state number, a bit value, an index or a number stored in the profiles file.
    /// Read it freely; copies are compared by ordinal alone.
    std::int32_t idx;
};

#define KX_D_DEFINE(id, value) inline constexpr D D::id{ordinal_##id, value};
KX_D_CONSTANTS(KX_D_DEFINE)
#undef KX_D_DEFINE

}  // namespace kx

template <>
struct std::hash<kx::D> {
    std::size_t operator()(kx::D d) const noexcept { return static_cast<std::size_t>(d.ordinal()); }
};
