#pragma once
// Text scores: sound effects as layered notes, music as a small pattern sequencer.
#include <map>
#include <string>
#include <vector>

#include "Synth.h"

namespace synth {

struct Effect {
    std::string name;
    std::vector<std::pair<double, NoteSpec>> notes;  // start time in seconds, note
    double reverbMix = 0.0;
};

/// Reads "effect NAME ... end" blocks; fails with the line number on anything it does not understand.
std::vector<Effect> parseEffects(const std::string& text);
Buffer renderEffect(const Effect& effect);

struct Track {
    std::string name;
    double tempo = 100;
    int beats = 4, steps = 16, bars = 16;
    int root = 57;  // midi
    std::vector<int> scale;  // semitone offsets
    std::vector<std::string> form;  // section letters in order
    std::map<std::string, std::vector<std::string>> progressions;  // per section letter
    double reverbMix = 0.25, roomSize = 0.5;
    uint64_t seed = 1;
    struct Voice {
        std::string kind;  // chord, bass, arp, melody, kick, snare, hat
        std::map<std::string, std::string> params;
    };
    std::vector<Voice> voices;

    double loopSeconds() const { return bars * beats * 60.0 / tempo; }
};

Track parseTrack(const std::string& name, const std::string& text);
/// One seamless cycle of the track.
Buffer renderTrack(const Track& track);

/// "C4" / "a#2" / "60" to a midi number.
int parsePitch(const std::string& text);

}  // namespace synth
