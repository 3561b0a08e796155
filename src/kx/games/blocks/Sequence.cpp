/*
 * Records each effect of a play step as a keyed list of board indices and counts specials.
 */
#include "kx/games/blocks/Sequence.h"

#include "kx/data/Statistics.h"

namespace kx {

// For key "4_12" this returns 4.
int Sequence::Entry::code() const { return std::stoi(key.substr(0, key.find('_'))); }

void Sequence::reset() {
    pk = 0;
    map.clear();
}

void Sequence::add(int code, const std::vector<int>& cells) {
    pk++;
    map.push_back({std::to_string(code) + "_" + std::to_string(pk), cells});
    if (code != MATCH && code != SHUFFLETAB) Statistics::getInstance().addSpecialsUsed();
}

}  // namespace kx
