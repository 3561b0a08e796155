/*
 * A new profile is built with its six reached lists seeded, the completion share is worked out
 * from the badge lists, and the sixteen lists are named for the reader and writer, which find each
 * one by its stored field name.
 */
#include "kx/data/persist/profiles/Profile.h"

#include <cmath>

namespace kx {

Profile::Profile(int32_t id, std::string name, int32_t character)
    : id(id), name(std::move(name)), character(character) {
    // Each mode's level and zone lists start with index 0, so the first level and zone count as
    // reached. A profile read from file has these lists replaced by the stored ones.
    for (SavedVector* reached : {&lvlMatch3, &zonMatch3, &lvlPuzzle, &zonPuzzle, &lvlEndur, &zonEndur}) reached->add(0);
}

std::string Profile::completed() const {
    std::size_t n = achMatch3.size() + achSins.size() + achPuzzle.size() + achSpecMatch3.size() + achSpecEndur.size() +
                    achEndur.size() + achGlobal.size();
    // Single precision, as the share has always been worked out.
    float share = n == 0 ? 0.0f : float(n) / float(BADGES) * 100.0f;
    // Rounds half up: for example, 10 badges give 10 / 47 * 100 = 21.27, plus 0.5 is 21.77,
    // floored to "21%"; all 47 give "100%".
    return std::to_string(int(std::floor(share + 0.5f))) + "%";
}

// Both writeProfile and read look lists up by name, so the order of this table does not change the
// stream.
const std::vector<std::pair<const char*, SavedVector Profile::*>>& Profile::lists() {
    static const std::vector<std::pair<const char*, SavedVector Profile::*>> all{
        {"achEndur", &Profile::achEndur},   {"achGlobal", &Profile::achGlobal},
        {"achMatch3", &Profile::achMatch3}, {"achPuzzle", &Profile::achPuzzle},
        {"achSins", &Profile::achSins},     {"achSpecEndur", &Profile::achSpecEndur},
        {"achSpecMatch3", &Profile::achSpecMatch3}, {"games", &Profile::games},
        {"lvlEndur", &Profile::lvlEndur},   {"lvlMatch3", &Profile::lvlMatch3},
        {"lvlPuzzle", &Profile::lvlPuzzle}, {"story", &Profile::story},
        {"tutor", &Profile::tutor},         {"zonEndur", &Profile::zonEndur},
        {"zonMatch3", &Profile::zonMatch3}, {"zonPuzzle", &Profile::zonPuzzle},
    };
    return all;
}

}  // namespace kx
