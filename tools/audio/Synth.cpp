/*
 * Renders single notes sample by sample into interleaved stereo buffers, and post-processes
 * finished buffers in place. renderNote builds each sample from one of several sources: a
 * band-limited oscillator pair, noise, a two-operator FM pair or a plucked delay line. It shapes
 * that sample with an envelope, optional lowpass and highpass filters and equal-power panning,
 * then adds it to the buffer, so overlapping notes mix. reverb, wrapTail and normalisePeak each
 * work on a whole buffer. Noise and pluck randomness comes from a Random seeded by the note, so
 * the output depends only on the inputs.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace synth {

namespace {
constexpr double PI = 3.14159265358979323846;

// Band-limited step correction for saw and square edges.
double polyBlep(double t, double dt) {
    // Just after a wrap (phase within one step of 0), t is rescaled to 0..1; the correction is -1
    // at t=0 and rises to 0 at t=1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // Just before a wrap, t is mapped to -1..0 and the correction rises from 0 to 1 at the edge,
    // mirroring the branch above.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Resonant state-variable filter (Chamberlin form, oversampled twice for stability).
struct SVF {
    double low = 0, band = 0;
    double process(double in, double cutoff, double q, bool high) {
        // Cutoff is held between 20 Hz and a fifth of the rate (8820 Hz), which keeps the
        // coefficient f small.
        cutoff = std::clamp(cutoff, 20.0, RATE * 0.2);
        // Twice the rate appears here because the loop below runs two filter steps per input
        // sample.
        double f = 2.0 * std::sin(PI * cutoff / (2.0 * RATE));
        // Damping is 1/Q with Q floored at 0.5, so damping never exceeds 2.
        double damp = 1.0 / std::max(0.5, q);
        double hp = 0;
        for (int i = 0; i < 2; ++i) {
            low += f * band;
            hp = in - low - damp * band;
            band += f * hp;
        }
        // Both outputs come from the second step. low and band carry over between calls, so each
        // SVF must serve exactly one signal path.
        return high ? hp : low;
    }
};

// Phase stays in [0, 1) and advances by hz/RATE per call, so one Osc keeps a voice's phase
// continuous across samples.
struct Osc {
    double phase = 0;
    double next(Wave w, double hz, double pw) {
        double dt = hz / RATE;
        double v = 0;
        switch (w) {
            case Wave::Sine:
                v = std::sin(2 * PI * phase);
                break;
            case Wave::Triangle:
                // The triangle is -1 at phase 0 and 1, and +1 at phase 0.5.
                v = 1.0 - 4.0 * std::fabs(phase - 0.5);
                break;
            case Wave::Saw:
                // The ramp jumps down at each wrap; subtracting the correction rounds that edge
                // off.
                v = 2.0 * phase - 1.0 - polyBlep(phase, dt);
                break;
            case Wave::Square: {
                // The square is high while phase is below the pulse width. The rising edge at
                // phase 0 and the falling edge at pw each get a correction; the second shifts
                // phase so that pw lands on 0 (pw 0.25 at phase 0.25 gives shifted 0).
                v = phase < pw ? 1.0 : -1.0;
                v += polyBlep(phase, dt);
                double shifted = std::fmod(phase + 1.0 - pw, 1.0);
                v -= polyBlep(shifted, dt);
                break;
            }
            default:
                break;
        }
        phase += dt;
        // floor also copes with a step larger than one whole cycle.
        if (phase >= 1.0) phase -= std::floor(phase);
        return v;
    }
};
}  // namespace

// Both "tri" and "triangle" are accepted; any other name throws with the name in the message.
Wave waveFromName(const std::string& n) {
    if (n == "sine") return Wave::Sine;
    if (n == "tri" || n == "triangle") return Wave::Triangle;
    if (n == "saw") return Wave::Saw;
    if (n == "square") return Wave::Square;
    if (n == "noise") return Wave::Noise;
    if (n == "fm") return Wave::FM;
    if (n == "pluck") return Wave::Pluck;
    throw std::runtime_error("unknown wave: " + n);
}

double Sweep::at(double t) const {
    if (from == to) return from;
    // When both ends are positive the sweep is geometric, so 100 to 400 gives 200 at t=0.5. If
    // either end is zero or negative, it is a straight line.
    if (from > 0 && to > 0) return from * std::pow(to / from, t);
    return from + (to - from) * t;
}

// MIDI 69 is 440 Hz and every 12 steps doubles the frequency, so 57 gives 220 Hz.
double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

void renderNote(const NoteSpec& s, Buffer& out, std::size_t start) {
    const double total = s.duration + s.release;
    // The extra frame renders the final release sample, where the envelope reaches 0.
    const std::size_t frames = std::size_t(total * RATE) + 1;
    out.ensure(start + frames);
    Random rng(s.seed);
    Osc a, b;
    SVF lp[2], hp[2];
    double fmPhase = 0, carPhase = 0;
    // Karplus-Strong string for plucks: a noise burst in a delay line with a gentle lowpass.
    std::vector<double> ks;
    std::size_t ksPos = 0;
    if (s.wave == Wave::Pluck) {
        // The delay length sets the pitch: RATE/hz samples, with hz floored at 20 and the length
        // at 2, so 441 Hz gives 100 samples. Only freq.from is read, so frequency sweeps and
        // vibrato do not move a pluck's pitch.
        std::size_t len = std::max<std::size_t>(2, std::size_t(RATE / std::max(20.0, s.freq.from)));
        ks.resize(len);
        for (auto& v : ks) v = rng.uniform() * 2.0 - 1.0;
    }
    // Equal-power pan maps pan to an angle from 0 to PI/2. Pan 0 gives about 0.707 on both sides,
    // and -1 sends everything left.
    const double panL = std::cos((s.pan + 1) * PI / 4), panR = std::sin((s.pan + 1) * PI / 4);
    for (std::size_t i = 0; i < frames; ++i) {
        double t = double(i) / RATE;
        // held runs from 0 to 1 across the held part of the note and stays at 1 during release;
        // every Sweep is evaluated at it.
        double held = std::min(1.0, t / std::max(1e-9, s.duration));
        // Envelope: attack, decay to sustain, hold, exponential-ish release.
        double env;
        // A zero attack never takes this branch, so it never divides by zero. With decay 0 the
        // level stays at 1 and sustain is ignored.
        if (t < s.attack) env = t / s.attack;
        else if (s.decay > 0 && t < s.attack + s.decay) env = 1.0 - (1.0 - s.sustain) * (t - s.attack) / s.decay;
        else env = s.decay > 0 ? s.sustain : 1.0;
        if (t > s.duration) {
            // Release multiplies the level by (1 - r)^2 with r capped at 1, reaching 0 exactly at
            // duration + release. The max guards against a zero release.
            double r = (t - s.duration) / std::max(1e-9, s.release);
            env *= std::pow(1.0 - std::min(1.0, r), 2.0);
        }
        double hz = s.freq.at(held);
        // Vibrato bends the pitch by up to vibratoDepth semitones either side of hz, at
        // vibratoRate Hz.
        if (s.vibratoDepth > 0) hz *= std::pow(2.0, s.vibratoDepth / 12.0 * std::sin(2 * PI * s.vibratoRate * t));
        double v = 0;
        switch (s.wave) {
            case Wave::Noise:
                v = rng.uniform() * 2.0 - 1.0;
                break;
            case Wave::FM: {
                double idx = s.fmIndex.at(held);
                // The modulator runs at fmRatio times the carrier, and the index sweep sets how
                // far it pushes the carrier's phase.
                fmPhase += hz * s.fmRatio / RATE;
                carPhase += hz / RATE;
                v = std::sin(2 * PI * carPhase + idx * std::sin(2 * PI * fmPhase));
                break;
            }
            case Wave::Pluck: {
                std::size_t nextPos = (ksPos + 1) % ks.size();
                v = ks[ksPos];
                // Each sample read is replaced by a damped average of itself and the next sample,
                // which lowpasses the loop and makes it decay a little on every pass.
                ks[ksPos] = 0.5 * (ks[ksPos] + ks[nextPos]) * 0.996;
                ksPos = nextPos;
                break;
            }
            default:
                if (s.detune > 0) {
                    // Each oscillator moves half the detune up or down, so the two sit detune
                    // semitones apart; detune 0.2 gives a ratio of about 1.0058 each way.
                    double d = std::pow(2.0, s.detune / 24.0);
                    v = 0.5 * (a.next(s.wave, hz * d, s.pulseWidth) + b.next(s.wave, hz / d, s.pulseWidth));
                } else {
                    v = a.next(s.wave, hz, s.pulseWidth);
                }
        }
        double l = v, r = v;
        if (s.lowpass.set) {
            double c = s.lowpass.at(held);
            l = lp[0].process(l, c, s.resonance, false);
            r = lp[1].process(r, c, s.resonance, false);
        }
        if (s.highpass.set) {
            double c = s.highpass.at(held);
            // The highpass uses a fixed Q of 0.7; resonance applies to the lowpass only.
            l = hp[0].process(l, c, 0.7, true);
            r = hp[1].process(r, c, 0.7, true);
        }
        double g = env * s.gain;
        // Samples are added into the interleaved frames rather than written over them.
        out.data[(start + i) * 2] += float(l * g * panL);
        out.data[(start + i) * 2 + 1] += float(r * g * panR);
    }
}

namespace {
// Feedback comb with a one-pole lowpass (store) inside the loop; a higher damp keeps more of the
// previous store and darkens the tail. line must be sized before process is called.
struct Comb {
    std::vector<float> line;
    std::size_t pos = 0;
    float store = 0;
    float process(float in, float feedback, float damp) {
        float y = line[pos];
        store = y * (1 - damp) + store * damp;
        line[pos] = in + store * feedback;
        pos = (pos + 1) % line.size();
        return y;
    }
};
// Returns the delayed sample minus the input, and writes back the input plus half the delayed
// sample.
struct Allpass {
    std::vector<float> line;
    std::size_t pos = 0;
    float process(float in) {
        float y = line[pos];
        float outv = -in + y;
        line[pos] = in + y * 0.5f;
        pos = (pos + 1) % line.size();
        return outv;
    }
};
}  // namespace

void reverb(Buffer& buf, double mix, double roomSize, bool loop) {
    if (mix <= 0 || buf.frames() == 0) return;
    static const int combLen[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int apLen[] = {556, 441, 341, 225};
    Comb combs[2][8];
    Allpass aps[2][4];
    for (int ch = 0; ch < 2; ++ch) {
        // The right channel's lines are each 23 samples longer, so the two sides differ.
        for (int i = 0; i < 8; ++i) combs[ch][i].line.assign(combLen[i] + ch * 23, 0.0f);
        for (int i = 0; i < 4; ++i) aps[ch][i].line.assign(apLen[i] + ch * 23, 0.0f);
    }
    // roomSize 0..1 maps the comb feedback to 0.7..0.98.
    const float feedback = float(0.7 + 0.28 * roomSize), damp = 0.3f;
    const std::size_t n = buf.frames();
    // For loops, one silent-output pass primes the reverb with the loop's own end.
    const int passes = loop ? 2 : 1;
    // In loop mode, pass 0 runs over the whole buffer to fill the delay lines. Pass 1 then
    // overwrites its wet output, starting with the end's tail already ringing.
    std::vector<float> wet(n * 2);
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            // Both channels take the same mono input at a tenth of its level, since eight comb
            // outputs are summed.
            float in = (buf.data[i * 2] + buf.data[i * 2 + 1]) * 0.5f * 0.1f;
            for (int ch = 0; ch < 2; ++ch) {
                float acc = 0;
                for (auto& c : combs[ch]) acc += c.process(in, feedback, damp);
                for (auto& ap : aps[ch]) acc = ap.process(acc);
                wet[i * 2 + ch] = acc;
            }
        }
    }
    // Dry is cut by half the mix and wet is added at the full mix; mix 0.25 keeps 0.875 dry plus
    // 0.25 wet.
    for (std::size_t i = 0; i < n * 2; ++i) buf.data[i] = float(buf.data[i] * (1.0 - mix * 0.5) + wet[i] * mix);
}

void wrapTail(Buffer& buf, std::size_t frames) {
    buf.ensure(frames);
    // Each sample past the cut is added onto the same position modulo the loop. frames*2 is even,
    // so channels stay aligned: with frames 100, frame 130 lands on frame 30. A tail longer than
    // the loop wraps more than once.
    for (std::size_t i = frames * 2; i < buf.data.size(); ++i) buf.data[i % (frames * 2)] += buf.data[i];
    buf.data.resize(frames * 2);
}

void normalisePeak(Buffer& buf, double peak) {
    float m = 0;
    for (float v : buf.data) m = std::max(m, std::fabs(v));
    // A silent or empty buffer is left unchanged.
    if (m <= 0) return;
    // For example, a peak of 0.5 with a target of 0.7079 scales every sample by about 1.416.
    float k = float(peak / m);
    for (float& v : buf.data) v *= k;
}

}  // namespace synth
