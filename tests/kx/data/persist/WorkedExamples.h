#pragma once
// The four saved files (default options, default scores, no profiles, one new profile), assembled record by
// record from their byte layout.
#include <vector>

#include "kx/data/persist/StreamBytes.h"

namespace kxtest {

inline constexpr const char* GAME_SERIAL = "00 00 8F CA 7F 1E A6 4C";

/// "options.dat" with the default options (139 bytes).
inline std::vector<uint8_t> defaultOptionsFile() {
    StreamBytes b;
    b.hex("AC ED 00 05 73 72").utf("kx.data.persist.options.Option").hex(GAME_SERIAL).hex("02 00 05");
    b.hex("5A").utf("customCursors").hex("49").utf("defaultProfile").hex("46").utf("volume_music");
    b.hex("46").utf("volume_sfx").hex("5A").utf("windowMode").hex("78 70");
    b.hex("00 FF FF FF FF 3F 33 33 33 3F 33 33 33 00");
    return b.bytes();
}

/// The list descriptor and a list of `size` with capacity 10, up to its first element.
inline StreamBytes listHead(int size) {
    StreamBytes b;
    b.hex("AC ED 00 05 73 72").utf("java.util.ArrayList").hex("78 81 D2 1D 99 C7 61 9D 03 00 01 49").utf("size");
    b.hex("78 70").i32(size).hex("77 04 00 00 00 0A");
    return b;
}

/// "scores.dat" with the three default entries (267 bytes).
inline std::vector<uint8_t> defaultScoresFile() {
    StreamBytes b = listHead(3);
    b.hex("73 72").utf("kx.data.persist.scores.Score").hex(GAME_SERIAL).hex("02 00 04");
    b.hex("49").utf("character").hex("49").utf("score");
    b.hex("4C").utf("name").hex("74").utf("Ljava/lang/String;");
    b.hex("4C").utf("play_time").hex("71 00 7E 00 03 78 70");
    b.hex("00 00 00 05 00 0B 71 B0 74").utf("Tobbel").hex("74").utf("07:35:08");
    b.hex("73 71 00 7E 00 02 00 00 00 01 00 07 A1 20 74").utf("Crumpet").hex("74").utf("05:15:16");
    b.hex("73 71 00 7E 00 02 00 00 00 06 00 03 D0 90 74").utf("Fizzwick").hex("74").utf("03:20:45");
    b.hex("78");
    return b.bytes();
}

/// "profiles.dat" with no profile (58 bytes).
inline std::vector<uint8_t> emptyProfilesFile() { return listHead(0).hex("78").bytes(); }

/// "profiles.dat" with one new profile "Pip", avatar 3 (1333 bytes). With `separateIntegers`, every
/// later 0 is a new number record instead of a reference to the first, as another writer may store it.
inline std::vector<uint8_t> newProfileFile(bool separateIntegers = false) {
    StreamBytes b = listHead(1);
    b.hex("73 72").utf("kx.data.persist.profiles.Profile").hex(GAME_SERIAL).hex("02 00 19");
    for (const char* name : {"biggestCascade", "character", "id"}) b.hex("49").utf(name);
    b.hex("44").utf("playTime");
    for (const char* name : {"score", "specialsUsed", "tilesBroken", "tilesLeft"}) b.hex("49").utf(name);
    b.hex("4C").utf("achEndur").hex("74").utf("Ljava/util/Vector;");
    for (const char* name : {"achGlobal", "achMatch3", "achPuzzle", "achSins", "achSpecEndur", "achSpecMatch3", "games",
                             "lvlEndur", "lvlMatch3", "lvlPuzzle"})
        b.hex("4C").utf(name).hex("71 00 7E 00 03");
    b.hex("4C").utf("name").hex("74").utf("Ljava/lang/String;");
    for (const char* name : {"story", "tutor", "zonEndur", "zonMatch3", "zonPuzzle"})
        b.hex("4C").utf(name).hex("71 00 7E 00 03");
    b.hex("78 70");
    b.i32(0).i32(3).i32(0).hex("00 00 00 00 00 00 00 00").i32(0).i32(0).i32(0).i32(0);
    // achEndur brings the vector and array descriptors.
    b.hex("73 72").utf("java.util.Vector").hex("D9 97 7D 5B 80 3B AF 01 03 00 03");
    b.hex("49").utf("capacityIncrement").hex("49").utf("elementCount");
    b.hex("5B").utf("elementData").hex("74").utf("[Ljava/lang/Object;").hex("78 70");
    b.i32(0).i32(0);
    b.hex("75 72").utf("[Ljava.lang.Object;").hex("90 CE 58 9F 10 73 29 6C 02 00 00 78 70").i32(10);
    b.repeat("70", 10).hex("78");
    auto emptyVector = [&] { b.hex("73 71 00 7E 00 06").i32(0).i32(0).hex("75 71 00 7E 00 09").i32(10).repeat("70", 10).hex("78"); };
    auto zeroVector = [&] {
        b.hex("73 71 00 7E 00 06").i32(0).i32(1).hex("75 71 00 7E 00 09").i32(10);
        if (separateIntegers) {
            b.hex("73 71 00 7E 00 1B").i32(0);
        } else {
            b.hex("71 00 7E 00 1D");
        }
        b.repeat("70", 9).hex("78");
    };
    for (int i = 0; i < 7; ++i) emptyVector();  // achGlobal .. games
    // lvlEndur brings the number descriptors and the first number.
    b.hex("73 71 00 7E 00 06").i32(0).i32(1).hex("75 71 00 7E 00 09").i32(10);
    b.hex("73 72").utf("java.lang.Integer").hex("12 E2 A0 A4 F7 81 87 38 02 00 01 49").utf("value");
    b.hex("78 72").utf("java.lang.Number").hex("86 AC 95 1D 0B 94 E0 8B 02 00 00 78 70").i32(0);
    b.repeat("70", 9).hex("78");
    zeroVector();  // lvlMatch3
    zeroVector();  // lvlPuzzle
    b.hex("74").utf("Pip");
    emptyVector();  // story
    emptyVector();  // tutor
    zeroVector();   // zonEndur
    zeroVector();   // zonMatch3
    zeroVector();   // zonPuzzle
    b.hex("78");
    return b.bytes();
}

}  // namespace kxtest
