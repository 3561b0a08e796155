#pragma once
// One player as "profiles.dat" stores them: name, avatar, totals and the lists of progress. The lists
// hold the idx numbers of constants of D.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kx/data/persist/SavedVector.h"

namespace kx {

class Profile {
public:
    /// Zero totals; every list empty except the six reached lists, which hold 0.
    Profile(int32_t id, std::string name, int32_t character);

    /// The share of the 47 badges earned, rounded half up, with "%".
    std::string completed() const;

    /// The badges a profile can earn across the seven badge lists.
    static constexpr int BADGES = 47;

    /// The index the profile had when added; never renumbered.
    int32_t id;
    std::string name;
    int32_t character;
    int32_t score = 0;
    int32_t tilesLeft = 0;
    int32_t tilesBroken = 0;
    /// A sum of each level's biggest cascade.
    int32_t biggestCascade = 0;
    int32_t specialsUsed = 0;
    /// Seconds.
    double playTime = 0;
    SavedVector lvlMatch3;
    SavedVector zonMatch3;
    SavedVector achMatch3;
    SavedVector achSpecMatch3;
    SavedVector lvlPuzzle;
    SavedVector zonPuzzle;
    SavedVector achPuzzle;
    SavedVector achSpecEndur;
    SavedVector lvlEndur;
    SavedVector zonEndur;
    SavedVector achEndur;
    SavedVector games;
    SavedVector achGlobal;
    SavedVector achSins;
    SavedVector story;
    SavedVector tutor;

    /// Every list by its stored field name.
    static const std::vector<std::pair<const char*, SavedVector Profile::*>>& lists();
};

}  // namespace kx
