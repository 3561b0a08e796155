/*
 * Each stored class descriptor is built once as a function-local static, so every caller gets the
 * same object, and records are matched to a class by address (isObjectOf, dataOf). Fields are
 * listed primitives first, then object and array fields, each group ordered by name; the writers
 * emit values in this same order. The descriptor returned by integer() points to number() as its
 * superclass, so an Integer record carries data for both. all() gathers every descriptor, and
 * byName finds one by exact name.
 */
#include "kx/data/persist/StreamClass.h"

namespace kx {

namespace {
// The three game classes share one serial number.
constexpr uint64_t GAME_SERIAL = 0x00008FCA7F1EA64CULL;
// Type strings of object and array fields in the stream's form: L, the slash-separated class name
// and ; for a class, with a leading [ for an array.
constexpr const char* STRING_TYPE = "Ljava/lang/String;";
constexpr const char* VECTOR_TYPE = "Ljava/util/Vector;";
constexpr const char* OBJECT_ARRAY_TYPE = "[Ljava/lang/Object;";
}  // namespace

// Five primitive fields and no object fields, so an options record holds no references.
const StreamClass& StreamClass::option() {
    static const StreamClass c{"kx.data.persist.options.Option", GAME_SERIAL, SERIALIZABLE,
                               {{'Z', "customCursors", ""},
                                {'I', "defaultProfile", ""},
                                {'F', "volume_music", ""},
                                {'F', "volume_sfx", ""},
                                {'Z', "windowMode", ""}},
                               nullptr};
    return c;
}

// Two ints, then the two string fields, which hold references to string records.
const StreamClass& StreamClass::score() {
    static const StreamClass c{"kx.data.persist.scores.Score", GAME_SERIAL, SERIALIZABLE,
                               {{'I', "character", ""},
                                {'I', "score", ""},
                                {'L', "name", STRING_TYPE},
                                {'L', "play_time", STRING_TYPE}},
                               nullptr};
    return c;
}

// Eight primitive fields, then seventeen object fields ordered by name, so the name string sits
// among the sixteen lists; writeProfile walks these fields for that reason.
const StreamClass& StreamClass::profile() {
    static const StreamClass c{"kx.data.persist.profiles.Profile", GAME_SERIAL, SERIALIZABLE,
                               {{'I', "biggestCascade", ""},
                                {'I', "character", ""},
                                {'I', "id", ""},
                                {'D', "playTime", ""},
                                {'I', "score", ""},
                                {'I', "specialsUsed", ""},
                                {'I', "tilesBroken", ""},
                                {'I', "tilesLeft", ""},
                                {'L', "achEndur", VECTOR_TYPE},
                                {'L', "achGlobal", VECTOR_TYPE},
                                {'L', "achMatch3", VECTOR_TYPE},
                                {'L', "achPuzzle", VECTOR_TYPE},
                                {'L', "achSins", VECTOR_TYPE},
                                {'L', "achSpecEndur", VECTOR_TYPE},
                                {'L', "achSpecMatch3", VECTOR_TYPE},
                                {'L', "games", VECTOR_TYPE},
                                {'L', "lvlEndur", VECTOR_TYPE},
                                {'L', "lvlMatch3", VECTOR_TYPE},
                                {'L', "lvlPuzzle", VECTOR_TYPE},
                                {'L', "name", STRING_TYPE},
                                {'L', "story", VECTOR_TYPE},
                                {'L', "tutor", VECTOR_TYPE},
                                {'L', "zonEndur", VECTOR_TYPE},
                                {'L', "zonMatch3", VECTOR_TYPE},
                                {'L', "zonPuzzle", VECTOR_TYPE}},
                               nullptr};
    return c;
}

// Flagged WRITES_EXTRA: after its single size field, the stream holds extra data that ends with an
// end-of-block tag, read through ExtraDataCursor.
const StreamClass& StreamClass::arrayList() {
    static const StreamClass c{"java.util.ArrayList", 0x7881D21D99C7619DULL, WRITES_EXTRA, {{'I', "size", ""}}, nullptr};
    return c;
}

// Also WRITES_EXTRA; its third field is an array of objects, whose length is the capacity a
// SavedVector keeps.
const StreamClass& StreamClass::vector() {
    static const StreamClass c{"java.util.Vector", 0xD9977D5B803BAF01ULL, WRITES_EXTRA,
                               {{'I', "capacityIncrement", ""},
                                {'I', "elementCount", ""},
                                {'[', "elementData", OBJECT_ARRAY_TYPE}},
                               nullptr};
    return c;
}

// The array class keeps the stream's dotted name with a leading [, which makes isArray true; it
// has no fields.
const StreamClass& StreamClass::objectArray() {
    static const StreamClass c{"[Ljava.lang.Object;", 0x90CE589F1073296CULL, SERIALIZABLE, {}, nullptr};
    return c;
}

// No fields of its own; it appears only as the superclass of integer().
const StreamClass& StreamClass::number() {
    static const StreamClass c{"java.lang.Number", 0x86AC951D0B94E08BULL, SERIALIZABLE, {}, nullptr};
    return c;
}

// The superclass link makes an Integer's class chain two deep, so its data lists Number's empty
// data before its own value field.
const StreamClass& StreamClass::integer() {
    static const StreamClass c{"java.lang.Integer", 0x12E2A0A4F7818738ULL, SERIALIZABLE, {{'I', "value", ""}},
                               &number()};
    return c;
}

// Each name here occurs once, so the order of this list never changes what byName returns.
const std::vector<const StreamClass*>& StreamClass::all() {
    static const std::vector<const StreamClass*> list{&option(),      &score(),   &profile(), &arrayList(),
                                                      &vector(),      &objectArray(), &integer(), &number()};
    return list;
}

// A linear, case-sensitive search; a name the game never stores gives null.
const StreamClass* StreamClass::byName(const std::string& name) {
    for (auto* c : all()) {
        if (c->name == name) return c;
    }
    return nullptr;
}

}  // namespace kx
