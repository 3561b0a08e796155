/*
 * Builds each level's definition on demand from fixed rule tables plus one board text file. The
 * constructor registers an Entry under key() for every mode, zone and level number. find looks a
 * key up and calls define, which derives the links, type, colours, specials, unlocks and stories
 * from the zone z and the place k within it. It reads the board through the BoardSource on every
 * call. getInstance builds one shared registry over the packed resources on its first call.
 */
#include "kx/levels/LevelDefinitions.h"

#include <cctype>
#include <utility>

#include "kx/levels/BoardFile.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"

namespace kx {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Looks a constant up by name: constant("LEVEL", 33) asks for LEVEL33.
D constant(const std::string& prefix, int n) { return D::valueOf(prefix + std::to_string(n)); }

// The colour each level of zones 4 to 6 leaves out of ORANGE, GREEN, YELLOW, BLUE, PURPLE, WHITE, BLACK.
const D LEFT_OUT[3][9] = {
    {D::GREEN, D::ORANGE, D::BLACK, D::WHITE, D::PURPLE, D::PURPLE, D::BLUE, D::GREEN, D::YELLOW},
    {D::YELLOW, D::GREEN, D::BLACK, D::WHITE, D::BLUE, D::BLUE, D::BLACK, D::WHITE, D::PURPLE},
    {D::YELLOW, D::ORANGE, D::BLUE, D::GREEN, D::GREEN, D::GREEN, D::YELLOW, D::GREEN, D::ORANGE},
};

// Zones up to 1 use the first four colours, and zones 2 and 3 one more each. From zone 4 on, each
// level uses six of the seven, dropping LEFT_OUT[zone - 4][k], so k must be 0 to 8.
std::vector<D> colours(int zone, int k) {
    std::vector<D> all = {D::ORANGE, D::GREEN, D::YELLOW, D::BLUE, D::PURPLE, D::WHITE, D::BLACK};
    if (zone <= 1) return {all.begin(), all.begin() + 4};
    if (zone == 2) return {all.begin(), all.begin() + 5};
    if (zone == 3) return {all.begin(), all.begin() + 6};
    std::vector<D> out;
    for (D c : all)
        if (c != LEFT_OUT[zone - 4][k]) out.push_back(c);
    return out;
}

// Specials a board may create: [zone][mode][from 10z + 5], mode 0 match-three, 1 endurance.
std::vector<D> specials(D mode, int zone, int k) {
    const D B = D::BOM, T = D::TORL, L = D::LIGHTNING, SH = D::SHUFFLE, C = D::CLUSTER, S = D::SOLVE, W = D::SWAPS;
    static const std::vector<D> TABLE[7][2][2] = {
        {{{}, {B}}, {{}, {B}}},
        {{{B}, {B, T}}, {{B}, {B, T}}},
        {{{B, T}, {B, T, L}}, {{B, T}, {B, T}}},
        {{{B, T, L}, {B, T, L}}, {{B, T}, {B, T, SH}}},
        {{{B, T, L}, {B, T, L, C}}, {{B, T, SH}, {B, T, SH, C}}},
        {{{B, T, L, C}, {B, T, L, C, S}}, {{B, T, SH, C}, {B, T, SH, C, W}}},
        {{{B, T, L, C, S}, {B, T, L, SH, C, S}}, {{B, T, SH, C, W}, {B, T, S, SH, C, W}}},
    };
    // Any mode but MATCH3 takes the endurance column; puzzle boards never get here, as define
    // returns before.
    int m = mode == D::MATCH3 ? 0 : 1;
    // Endurance 57 keeps the list of the zone's first half.
    bool late = k >= 5 && !(mode == D::ENDUR && zone == 5 && k == 7);
    return TABLE[zone][m][late];
}

std::optional<D> newSpecial(D mode, int zone) {
    static const std::optional<D> TABLE[7][2] = {
        {D::SPECIAL_BOM, D::SPECIAL_BOM},   {D::DEMONS_CROSS, D::DEMONS_CROSS}, {D::GODS_HAND, std::nullopt},
        {std::nullopt, D::DEVILS_POTION},   {D::FRAG_GRENADE, D::FRAG_GRENADE}, {D::HOLY_GRAIL, D::SPECIAL_SWAPS},
        {D::DEVILS_POTION, D::HOLY_GRAIL},
    };
    // An empty entry leaves NEW_SPECIAL absent, as for endurance in zone 2 and match-three in zone
    // 3.
    return TABLE[zone][mode == D::MATCH3 ? 0 : 1];
}

std::vector<D> newSins(D mode, int zone) {
    switch (zone) {
        case 0: return {D::SLOTH, D::ANGER, D::ENVY, D::PRIDE};
        case 1: return {D::PRIDE};
        case 2: return mode == D::MATCH3 ? std::vector<D>{D::LUST, D::LOCKED} : std::vector<D>{D::LUST};
        case 3: return {D::GLUTTONY};
        case 4: return {D::GREED};
        default: return {};
    }
}

const int PUZZLE_MOVES[7][9] = {
    {1, 2, 1, 2, 1, 3, 4, 1, 2}, {3, 5, 4, 3, 4, 2, 3, 3, 5}, {3, 4, 4, 4, 6, 3, 4, 3, 4},
    {4, 2, 3, 4, 3, 3, 6, 5, 3}, {4, 4, 3, 4, 3, 3, 3, 4, 4}, {4, 5, 3, 4, 4, 6, 4, 4, 6},
    {5, 4, 3, 4, 4, 3, 6, 6, 6},
};

}  // namespace

// Every mode gets all ten numbers of every zone, jigsaw 10z + 9 included, so each jigsaw has three
// keys: 3 × 7 × 10 = 210 entries.
LevelDefinitions::LevelDefinitions(BoardSource boards) : boards_(std::move(boards)) {
    for (D mode : modes())
        for (int z = 0; z < ZONES; ++z)
            for (int k = 0; k < LEVELS_PER_ZONE; ++k) {
                D zone = constant("ZONE", z);
                int n = z * LEVELS_PER_ZONE + k;
                entries_[key(mode, zone, n)] = Entry{mode, zone, n};
            }
}

const LevelDefinitions& LevelDefinitions::getInstance() {
    static const LevelDefinitions instance(
        [](const std::string& path) {
            // A board is under 300 bytes; anything far larger is not one.
            auto bytes = tavix::ResourceLoader::getResourceBytes(path, 4096);
            return std::string(bytes.begin(), bytes.end());
        });
    return instance;
}

const std::vector<D>& LevelDefinitions::modes() {
    static const std::vector<D> MODES = {D::MATCH3, D::ENDUR, D::PUZZLE};
    return MODES;
}

std::string LevelDefinitions::key(D mode, D zone, int number) {
    return "kx.games." + lower(mode.name()) + ".levels." + lower(zone.name()) + ".Level" + std::to_string(number);
}

std::string LevelDefinitions::boardPath(D mode, D zone, int number) {
    return "kx/levels/" + lower(mode.name()) + "/" + lower(zone.name()) + "/Level" + std::to_string(number) + ".txt";
}

std::optional<LevelDefinition> LevelDefinitions::find(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    // Nothing is cached: each call derives the definition again and reads its board file anew.
    return define(it->second);
}

LevelDefinition LevelDefinitions::define(const Entry& e) const {
    // Number 34 gives z = 3 and k = 4, so PREVIOUS is LEVEL33 and NEXT is LEVEL35; k 0 links back
    // to MAP_STATE and k 9 on to it.
    const int z = e.zone.idx, k = e.number % LEVELS_PER_ZONE, n = e.number;
    const bool match3 = e.mode == D::MATCH3;
    LevelDefinition d;
    d.ZONE = e.zone;
    d.PREVIOUS = k == 0 ? D::MAP_STATE : constant("LEVEL", n - 1);
    d.NEXT = k == 9 ? D::MAP_STATE : constant("LEVEL", n + 1);
    // The jigsaw reads no board, so every mode's key for it works; only match-three attaches
    // stories 10z + 5 and 10z + 6.
    if (k == 9) {
        d.TYPE = D::JIGSAW;
        d.NEW_ACHIEVEMENT = constant("ACH_ZONE", z);
        if (match3) {
            d.STORY_BEFORE = constant("CONV_STORY", 10 * z + 5);
            d.STORY_AFTER = constant("CONV_STORY", 10 * z + 6);
        }
        return d;
    }
    d.TYPE = e.mode;
    std::string path = boardPath(e.mode, e.zone, n);
    // Throws whatever the source or read throws; puzzle levels then take a fixed seven colours and
    // their move budget, and skip the rest.
    d.DATA = BoardFile::read(boards_(path), path);
    if (e.mode == D::PUZZLE) {
        d.BLOCKS = {D::GREEN, D::YELLOW, D::BLUE, D::PURPLE, D::WHITE, D::BLACK, D::ORANGE};
        d.MOVES = PUZZLE_MOVES[z][k];
        return d;
    }
    d.BLOCKS = colours(z, k);
    d.SPECIALS = specials(e.mode, z, k);
    d.DOUBLE_TILED = z >= 2;
    if (k == 4) d.NEW_SPECIAL = newSpecial(e.mode, z);
    if (k == 0) {
        auto sins = newSins(e.mode, z);
        // An empty list leaves NEW_SINS absent, as in zones 5 and 6.
        if (!sins.empty()) d.NEW_SINS = sins;
    }
    if (match3 && n == 34) d.NEW_GAME = D::ENDUR;
    if (e.mode == D::ENDUR && n == 24) d.NEW_GAME = D::PUZZLE;
    // Even places open with stories 10z to 10z + 4: level 26 has z = 2, k = 6, so CONV_STORY23.
    if (match3 && k % 2 == 0) d.STORY_BEFORE = constant("CONV_STORY", 10 * z + k / 2);
    return d;
}

}  // namespace kx
