#pragma once
// Small deterministic synthesiser: oscillators, envelopes, filters and a reverb, all in float at 44.1 kHz.
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr int RATE = 44100;

/// Stereo float buffer, interleaved L/R.
struct Buffer {
    std::vector<float> data;
    std::size_t frames() const { return data.size() / 2; }
    void resize(std::size_t frames) { data.assign(frames * 2, 0.0f); }
    void ensure(std::size_t frames) {
        if (data.size() < frames * 2) data.resize(frames * 2, 0.0f);
    }
};

/// Deterministic generator (xorshift), so the same seed always gives the same audio.
class Random {
public:
    explicit Random(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return s_;
    }
    /// Uniform in [0, 1).
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    int below(int n) { return n <= 0 ? 0 : int(uniform() * n); }

private:
    uint64_t s_;
};

enum class Wave { Sine, Triangle, Saw, Square, Noise, FM, Pluck };

Wave waveFromName(const std::string& name);

/// A value that moves from `from` to `to` over a note, exponentially when both are positive.
struct Sweep {
    double from = 0, to = 0;
    bool set = false;
    double at(double t) const;  // t in [0, 1]
};

/// Everything one synthesised note needs.
struct NoteSpec {
    Wave wave = Wave::Sine;
    Sweep freq{440, 440, true};
    double duration = 0.2;   // seconds the note is held
    double attack = 0.005;   // seconds
    double decay = 0.0;      // seconds to fall to sustain after the attack (0: none)
    double sustain = 1.0;    // level after decay
    double release = 0.1;    // seconds after duration
    double gain = 0.5;
    double pan = 0.0;        // -1 left .. 1 right
    Sweep lowpass;           // Hz; unset = open
    Sweep highpass;          // Hz; unset = none
    double resonance = 0.7;  // filter Q
    double detune = 0.0;     // semitones between two unison oscillators (0: one oscillator)
    double vibratoRate = 0.0, vibratoDepth = 0.0;  // Hz, semitones
    double fmRatio = 2.0;
    Sweep fmIndex{2.0, 2.0, true};
    double pulseWidth = 0.5;
    uint64_t seed = 1;       // noise and pluck
};

/// Renders one note and mixes it into `out` starting at frame `start`; grows `out` as needed.
void renderNote(const NoteSpec& note, Buffer& out, std::size_t start);

/// Stereo reverb applied in place; `mix` 0..1. When `loop` is set the buffer is treated as one
/// cycle of a loop, so the tail wraps around to the start and the loop stays seamless.
void reverb(Buffer& buf, double mix, double roomSize, bool loop);

/// Folds everything past `frames` back onto the start (for seamless loops) and cuts to `frames`.
void wrapTail(Buffer& buf, std::size_t frames);

/// Scales so the highest absolute sample is `peak` (linear).
void normalisePeak(Buffer& buf, double peak);

double midiToHz(double midi);

}  // namespace synth
