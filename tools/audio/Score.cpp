/*
 * Turns two small text formats into audio buffers. Effect files list named effects, each made of
 * timed notes plus optional reverb. Track files describe tempo, bar layout, key, a section form
 * with chord progressions, and voices driven by step patterns. Both parsers cut # comments, split
 * lines into tokens with double quotes grouping, and prefix any error with its line number.
 * renderTrack relies on parseTrack's checks that each form letter has a progression and that the
 * bars divide evenly into the form; it resolves chords per bar and seeds each note from a counter
 * derived from the track seed.
 */
#include "Score.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace synth {

namespace {

// Splits on spaces and tabs outside double quotes, and drops the quotes themselves, so `text="a b"
// x` gives the tokens text=a b and x. Empty tokens never appear.
std::vector<std::string> tokens(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t')) {
            if (!cur.empty()) out.push_back(cur), cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// Everything from the first # onward is cut, even inside quotes. Emptied lines are kept, so the
// callers' line counts match the text.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) {
        auto hash = l.find('#');
        if (hash != std::string::npos) l.resize(hash);
        out.push_back(l);
    }
    return out;
}

// Unlike plain stod, trailing characters are rejected: "1.5" gives 1.5 while "1.5s" throws. stod
// itself throws on empty or non-numeric text.
double number(const std::string& s) {
    std::size_t used = 0;
    double v = std::stod(s, &used);
    if (used != s.size()) throw std::runtime_error("not a number: " + s);
    return v;
}

// Parses "from>to", or a single value used for both ends. With pitch set, a part starting with a
// letter is a note name, so "c4>c5" becomes midiToHz(60) to midiToHz(72); otherwise each part is a
// plain number.
Sweep sweep(const std::string& s, bool pitch) {
    Sweep w;
    auto arrow = s.find('>');
    auto one = [&](const std::string& p) { return pitch && std::isalpha(static_cast<unsigned char>(p[0])) ? midiToHz(parsePitch(p)) : number(p); };
    w.from = one(s.substr(0, arrow));
    w.to = arrow == std::string::npos ? w.from : one(s.substr(arrow + 1));
    w.set = true;
    return w;
}

// Applies key=value settings shared by effect notes and music voices.
void applyNoteParam(NoteSpec& n, const std::string& key, const std::string& value) {
    // Each key sets one field, and an unknown key throws, so a typo fails the parse instead of
    // being ignored.
    if (key == "wave") n.wave = waveFromName(value);
    else if (key == "freq") n.freq = sweep(value, true);
    else if (key == "dur") n.duration = number(value);
    else if (key == "attack") n.attack = number(value);
    else if (key == "decay") n.decay = number(value);
    else if (key == "sustain") n.sustain = number(value);
    else if (key == "release") n.release = number(value);
    else if (key == "gain") n.gain = number(value);
    else if (key == "pan") n.pan = number(value);
    else if (key == "lp") n.lowpass = sweep(value, false);
    else if (key == "hp") n.highpass = sweep(value, false);
    else if (key == "q") n.resonance = number(value);
    else if (key == "detune") n.detune = number(value);
    else if (key == "fmratio") n.fmRatio = number(value);
    else if (key == "fmindex") n.fmIndex = sweep(value, false);
    else if (key == "pw") n.pulseWidth = number(value);
    else if (key == "seed") n.seed = uint64_t(number(value));
    else if (key == "vib") {
        // Split at the first colon: "5:0.3" sets rate 5 and depth 0.3.
        auto colon = value.find(':');
        if (colon == std::string::npos) throw std::runtime_error("vib needs rate:depth");
        n.vibratoRate = number(value.substr(0, colon));
        n.vibratoDepth = number(value.substr(colon + 1));
    } else {
        throw std::runtime_error("unknown setting: " + key);
    }
}

// Splits at the first '=', so the value may itself contain '='; a token without one throws.
std::pair<std::string, std::string> keyValue(const std::string& tok) {
    auto eq = tok.find('=');
    if (eq == std::string::npos) throw std::runtime_error("expected key=value: " + tok);
    return {tok.substr(0, eq), tok.substr(eq + 1)};
}

// Semitone offsets from the root for each mode name, built once on first use.
const std::map<std::string, std::vector<int>>& scales() {
    static const std::map<std::string, std::vector<int>> s{
        {"major", {0, 2, 4, 5, 7, 9, 11}},      {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},     {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
        {"lydian", {0, 2, 4, 6, 7, 9, 11}},     {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"harmonic", {0, 2, 3, 5, 7, 8, 11}},
    };
    return s;
}

}  // namespace

// Returns a MIDI note number. Text starting with a digit is the number itself. Otherwise it is a
// letter, an optional '#' or lowercase 'b', then the octave, with c4 at 60: "a4" gives 5*12+9=69
// and "bb3" gives 4*12+10=58.
int parsePitch(const std::string& text) {
    if (text.empty()) throw std::runtime_error("empty pitch");
    if (std::isdigit(static_cast<unsigned char>(text[0]))) return int(number(text));
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    char letter = char(std::tolower(static_cast<unsigned char>(text[0])));
    if (letter < 'a' || letter > 'g') throw std::runtime_error("bad pitch: " + text);
    int semis = base[letter - 'a'];
    std::size_t i = 1;
    if (i < text.size() && text[i] == '#') semis++, i++;
    else if (i < text.size() && text[i] == 'b') semis--, i++;
    // number() rejects anything after the octave digits, and an empty octave makes stod throw.
    int octave = int(number(text.substr(i)));
    return (octave + 1) * 12 + semis;
}

// Reads `effect NAME` … `end` blocks, accepting reverb and note lines only between them. cur is
// reset to the newest effect each time one is pushed.
std::vector<Effect> parseEffects(const std::string& text) {
    std::vector<Effect> out;
    Effect* cur = nullptr;
    int lineNo = 0;
    for (auto& l : lines(text)) {
        ++lineNo;
        auto t = tokens(l);
        if (t.empty()) continue;
        try {
            if (t[0] == "effect") {
                if (t.size() != 2) throw std::runtime_error("effect needs a name");
                out.push_back(Effect{t[1], {}, 0.0});
                cur = &out.back();
            } else if (t[0] == "end") {
                cur = nullptr;
            } else if (!cur) {
                throw std::runtime_error("outside an effect");
            } else if (t[0] == "reverb") {
                cur->reverbMix = number(t.at(1));
            } else if (t[0] == "note") {
                NoteSpec n;
                // These keys only control the repeat expansion; every other key goes into the
                // note.
                double at = 0, step = 0, transpose = 0, gainStep = 1;
                int repeat = 1;
                for (std::size_t i = 1; i < t.size(); ++i) {
                    auto [k, v] = keyValue(t[i]);
                    if (k == "at") at = number(v);
                    else if (k == "repeat") repeat = int(number(v));
                    else if (k == "step") step = number(v);
                    else if (k == "transpose") transpose = number(v);
                    else if (k == "gainstep") gainStep = number(v);
                    else applyNoteParam(n, k, v);
                }
                // Copy r starts at at+step*r, is raised by transpose*r semitones, has its gain
                // scaled by gainstep^r, and gets its own seed. With transpose=12 and gainstep=0.5,
                // copy 2 sounds two octaves up at a quarter of the gain. A repeat below 1 adds no
                // notes.
                for (int r = 0; r < repeat; ++r) {
                    NoteSpec copy = n;
                    double k = std::pow(2.0, transpose * r / 12.0);
                    copy.freq.from *= k;
                    copy.freq.to *= k;
                    copy.gain *= std::pow(gainStep, r);
                    copy.seed = n.seed + uint64_t(r) * 7919;
                    cur->notes.emplace_back(at + step * r, copy);
                }
            } else {
                throw std::runtime_error("unknown line: " + t[0]);
            }
        } catch (const std::exception& e) {
            // Every error, including out_of_range from t.at(1), is rethrown with the effects line
            // number.
            throw std::runtime_error("effects line " + std::to_string(lineNo) + ": " + e.what());
        }
    }
    return out;
}

// Mixes the notes at their start frames and, when reverb is set, adds half a second of room for
// its tail before applying it. Then it trims and fades the end.
Buffer renderEffect(const Effect& effect) {
    Buffer buf;
    for (auto& [at, note] : effect.notes) renderNote(note, buf, std::size_t(at * RATE));
    if (effect.reverbMix > 0) {
        buf.ensure(buf.frames() + RATE / 2);
        reverb(buf, effect.reverbMix, 0.3, false);
    }
    // Trim the silent end so short effects stay short.
    std::size_t last = 0;
    // The kept end is the last frame where either channel exceeds 0.1% of the peak; with a peak of
    // 0.8 the threshold is 0.0008. A silent or empty buffer keeps one frame.
    float peak = 0;
    for (float v : buf.data) peak = std::max(peak, std::fabs(v));
    for (std::size_t i = 0; i < buf.frames(); ++i)
        if (std::fabs(buf.data[i * 2]) > peak * 0.001f || std::fabs(buf.data[i * 2 + 1]) > peak * 0.001f) last = i;
    buf.data.resize((last + 1) * 2);
    // A short fade keeps the cut end click-free.
    std::size_t fade = std::min<std::size_t>(441, buf.frames());
    // Linear fade over the final 441 frames, or fewer in a shorter buffer. The last frame is
    // scaled by 0, and the 441st from the end by 440/441.
    for (std::size_t i = 0; i < fade; ++i) {
        float k = float(i) / float(fade);
        std::size_t f = buf.frames() - 1 - i;
        buf.data[f * 2] *= k;
        buf.data[f * 2 + 1] *= k;
    }
    return buf;
}

// Reads track settings line by line. The scale defaults to major; other defaults come from Track.
// Errors carry the track name and line number.
Track parseTrack(const std::string& name, const std::string& text) {
    Track tr;
    tr.name = name;
    tr.scale = scales().at("major");
    int lineNo = 0;
    for (auto& l : lines(text)) {
        ++lineNo;
        auto t = tokens(l);
        if (t.empty()) continue;
        try {
            const std::string& k = t[0];
            if (k == "tempo") tr.tempo = number(t.at(1));
            else if (k == "beats") tr.beats = int(number(t.at(1)));
            else if (k == "steps") tr.steps = int(number(t.at(1)));
            else if (k == "bars") tr.bars = int(number(t.at(1)));
            else if (k == "root") tr.root = parsePitch(t.at(1));
            else if (k == "scale") tr.scale = scales().at(t.at(1));
            else if (k == "seed") tr.seed = uint64_t(number(t.at(1)));
            else if (k == "form") tr.form.assign(t.begin() + 1, t.end());
            else if (k == "progression") tr.progressions[t.at(1)].assign(t.begin() + 2, t.end());
            else if (k == "reverb") {
                tr.reverbMix = number(t.at(1));
                // The optional third token sets the room size.
                if (t.size() > 2) tr.roomSize = number(t[2]);
            } else if (k == "voice") {
                Track::Voice v;
                v.kind = t.at(1);
                for (std::size_t i = 2; i < t.size(); ++i) v.params.insert(keyValue(t[i]));
                tr.voices.push_back(v);
            } else {
                throw std::runtime_error("unknown line: " + k);
            }
        } catch (const std::exception& e) {
            throw std::runtime_error(name + " line " + std::to_string(lineNo) + ": " + e.what());
        }
    }
    // A track without a form line plays section A throughout.
    if (tr.form.empty()) tr.form = {"A"};
    // Every letter in the form needs a progression, since chordForBar looks them up with at().
    for (auto& f : tr.form)
        if (!tr.progressions.count(f)) throw std::runtime_error(name + ": no progression for section " + f);
    // Every section gets the same number of bars: 8 bars with form A A B A gives 2 per section,
    // while 6 bars with that form is refused.
    if (tr.bars % int(tr.form.size()) != 0) throw std::runtime_error(name + ": bars must divide into the form");
    return tr;
}

namespace {

// Maps a roman numeral, in any case and with trailing 7s removed, to a zero-based degree: "V7"
// gives 4. Anything else throws.
int romanDegree(std::string r) {
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    while (!r.empty() && (r.back() == '7')) r.pop_back();
    static const char* names[] = {"i", "ii", "iii", "iv", "v", "vi", "vii"};
    for (int i = 0; i < 7; ++i)
        if (r == names[i]) return i;
    throw std::runtime_error("bad chord: " + r);
}

// Midi pitch of scale degree `deg` (may exceed 7 or go negative) above the root.
int scalePitch(const Track& tr, int deg) {
    // Floor division splits deg into octave and index, so negative degrees step down. In major
    // with root 60, degree 9 gives 60+12+4=76 and degree -1 gives 60-12+11=59.
    int n = int(tr.scale.size());
    int oct = deg >= 0 ? deg / n : -((-deg + n - 1) / n);
    int idx = deg - oct * n;
    return tr.root + oct * 12 + tr.scale[idx];
}

struct ChordAt {
    int degree;  // scale degree of the root
    bool seventh;
};

// Finds the section from the bar, then the chord from the bar's position in the section, cycling
// through the progression. With 8 bars, form A B and A as I IV V, bar 3 is in A at position 3, and
// 3 % 3 picks I.
ChordAt chordForBar(const Track& tr, int bar) {
    int sectionBars = tr.bars / int(tr.form.size());
    const std::string& letter = tr.form[bar / sectionBars];
    const auto& prog = tr.progressions.at(letter);
    const std::string& tok = prog[(bar % sectionBars) % prog.size()];
    return {romanDegree(tok), !tok.empty() && tok.back() == '7'};
}

// Starts from a 0.08 s release and applies the voice's settings, skipping the keys renderTrack
// reads itself; any other unknown key throws.
NoteSpec voiceNote(const Track::Voice& v) {
    NoteSpec n;
    n.release = 0.08;
    for (auto& [k, val] : v.params) {
        if (k == "pattern" || k == "octave" || k == "notes" || k == "range" || k == "velocity") continue;
        applyNoteParam(n, k, val);
    }
    return n;
}

int intParam(const Track::Voice& v, const std::string& key, int fallback) {
    auto it = v.params.find(key);
    return it == v.params.end() ? fallback : int(number(it->second));
}

// A voice without a pattern gets one bar of rests and plays nothing. An empty pattern becomes a
// single rest, so indexing by modulo never divides by zero.
std::string patternOf(const Track::Voice& v, int steps) {
    auto it = v.params.find("pattern");
    std::string p = it == v.params.end() ? std::string(steps, '.') : it->second;
    if (p.empty()) p = ".";
    return p;
}

// How many steps the note at `i` is held: its own step plus following '-' steps.
int holdLength(const std::string& p, int i, int limit) {
    // With pattern "x--." and i 0 the result is 3. Indices wrap round the pattern, and the count
    // stops at limit, which renderTrack sets to one bar.
    int len = 1;
    while (len < limit && p[(i + len) % p.size()] == '-') ++len;
    return len;
}

// One short percussive note; unset filters (0) stay open.
NoteSpec hit(Wave wave, Sweep freq, double duration, double release, double attack, double highpass,
             double lowpass, double gain, double pan, uint64_t seed) {
    // A filter value of 0 leaves that NoteSpec filter as it is; a positive value gives a fixed
    // cutoff, the same at both ends of the sweep.
    NoteSpec n;
    n.wave = wave;
    n.freq = freq;
    n.duration = duration;
    n.release = release;
    n.attack = attack;
    if (highpass > 0) n.highpass = {highpass, highpass, true};
    if (lowpass > 0) n.lowpass = {lowpass, lowpass, true};
    n.gain = gain;
    n.pan = pan;
    n.seed = seed;
    return n;
}

// The kick and the snare's tone use seed 1, so they sound identical on every hit; only the noise
// parts vary with seed. An unknown kind renders nothing.
void addDrum(const std::string& kind, Buffer& buf, std::size_t at, double gain, uint64_t seed) {
    const Sweep none{440, 440, true};
    if (kind == "kick") {
        renderNote(hit(Wave::Sine, {140, 42, true}, 0.09, 0.16, 0.001, 0, 0, 0.9 * gain, 0, 1), buf, at);
    } else if (kind == "snare") {
        renderNote(hit(Wave::Noise, none, 0.05, 0.14, 0.001, 1200, 7000, 0.45 * gain, 0, seed), buf, at);
        renderNote(hit(Wave::Triangle, {220, 160, true}, 0.03, 0.08, 0.001, 0, 0, 0.35 * gain, 0, 1), buf, at);
    } else if (kind == "hat") {
        renderNote(hit(Wave::Noise, none, 0.015, 0.05, 0.001, 7500, 0, 0.22 * gain, 0.3, seed), buf, at);
    } else if (kind == "shaker") {
        renderNote(hit(Wave::Noise, none, 0.03, 0.06, 0.01, 4500, 9000, 0.15 * gain, -0.35, seed), buf, at);
    }
}

}  // namespace

Buffer renderTrack(const Track& tr) {
    // Length of one pattern step: at tempo 120, with 4 beats and 16 steps per bar, 60/120*4/16 =
    // 0.125 s.
    const double stepSec = 60.0 / tr.tempo * tr.beats / tr.steps;
    const std::size_t loopFrames = std::size_t(std::llround(tr.loopSeconds() * RATE));
    // Each step's frame is rounded from its own time rather than accumulated, so rounding never
    // drifts over the loop.
    auto frameAt = [&](int globalStep) { return std::size_t(std::llround(globalStep * stepSec * RATE)); };
    Buffer buf;
    buf.resize(loopFrames);
    const int totalSteps = tr.bars * tr.steps;
    const int sectionBars = tr.bars / int(tr.form.size());
    // One counter seeds every note in rendering order, so adding or reordering voices changes the
    // seeds of later notes.
    uint64_t noteSeed = tr.seed * 1000;

    for (std::size_t vi = 0; vi < tr.voices.size(); ++vi) {
        const auto& v = tr.voices[vi];
        const std::string p = patternOf(v, tr.steps);
        if (v.kind == "kick" || v.kind == "snare" || v.kind == "hat" || v.kind == "shaker") {
            double gain = v.params.count("gain") ? number(v.params.at("gain")) : 1.0;
            for (int s = 0; s < totalSteps; ++s) {
                char c = p[s % p.size()];
                // 'x' plays, and 'X' plays 1.3 times louder; every other character is silent.
                if (c == 'x' || c == 'X') addDrum(v.kind, buf, frameAt(s), gain * (c == 'X' ? 1.3 : 1.0), ++noteSeed);
            }
            continue;
        }
        NoteSpec base = voiceNote(v);
        int octave = intParam(v, "octave", 0);
        if (v.kind == "chord" || v.kind == "bass" || v.kind == "arp") {
            int arpIndex = 0;
            for (int s = 0; s < totalSteps; ++s) {
                char c = p[s % p.size()];
                // '.' is a rest and '-' continues the previous note, so neither starts a note.
                if (c == '.' || c == '-') continue;
                ChordAt ch = chordForBar(tr, s / tr.steps);
                int hold = holdLength(p, s % int(p.size()), tr.steps);
                NoteSpec n = base;
                // The note lasts through its '-' steps and is cut to 95% of that time, leaving a
                // gap before the next step.
                n.duration = hold * stepSec * 0.95;
                n.seed = ++noteSeed;
                std::vector<int> tones;
                if (v.kind == "chord") {
                    // Stacks thirds upward from the chord degree: three tones, or four when the
                    // chord token ends in 7, unless notes= overrides.
                    int count = intParam(v, "notes", ch.seventh ? 4 : 3);
                    for (int k = 0; k < count; ++k) tones.push_back(scalePitch(tr, ch.degree + 2 * k) + 12 * octave);
                } else if (v.kind == "bass") {
                    // Digits name chord tones: 1 root, 3 third, 5 fifth, 7 seventh, 8 octave.
                    int d = c >= '1' && c <= '9' ? c - '1' : 0;
                    // Digit d adds d-1 scale degrees, so '5' gives the fifth; 'x' or any other
                    // non-digit plays the root.
                    tones.push_back(scalePitch(tr, ch.degree + d) + 12 * octave);
                } else {
                    // The cycle is root, third, fifth, octave, fifth, third. arpIndex keeps
                    // counting across bars and chords, so the cycle does not restart at each bar.
                    static const int order[] = {0, 2, 4, 7, 4, 2};
                    tones.push_back(scalePitch(tr, ch.degree + order[arpIndex++ % 6]) + 12 * octave);
                }
                for (std::size_t k = 0; k < tones.size(); ++k) {
                    NoteSpec one = n;
                    one.freq = {midiToHz(tones[k]), midiToHz(tones[k]), true};
                    // Chord tones are scaled by 1/sqrt(count) and spread around the voice's pan:
                    // three tones land at -0.3, 0 and +0.3 from it.
                    if (tones.size() > 1) {
                        one.gain = n.gain / std::sqrt(double(tones.size()));
                        one.pan = n.pan + (double(k) / double(tones.size() - 1) - 0.5) * 0.6;
                    }
                    renderNote(one, buf, frameAt(s));
                }
            }
        } else if (v.kind == "melody") {
            // One phrase per section letter, so repeated letters repeat their tune.
            int range = intParam(v, "range", 9);
            // Each distinct letter gets one phrase, generated once and reused wherever the letter
            // repeats. Its generator is seeded from the track seed, the voice index and the
            // letter's first character.
            std::map<std::string, std::vector<std::pair<int, int>>> phrases;  // step in section -> degree
            for (std::size_t f = 0; f < tr.form.size(); ++f) {
                const std::string& letter = tr.form[f];
                if (phrases.count(letter)) continue;
                Random rng(tr.seed * 131 + vi * 17 + uint64_t(letter[0]));
                std::vector<std::pair<int, int>> notes;
                // Each phrase starts from degree 4 above the root.
                int deg = 4;
                const int sectionSteps = sectionBars * tr.steps;
                for (int s = 0; s < sectionSteps; ++s) {
                    char c = p[s % p.size()];
                    if (c != 'x' && c != 'X') continue;
                    ChordAt ch = chordForBar(tr, int(f) * sectionBars + s / tr.steps);
                    // Strong steps are the first step of each beat: with 16 steps and 4 beats,
                    // every fourth step.
                    bool strong = s % (tr.steps / tr.beats) == 0;
                    // A note counts as last when it falls in the section's final bar and its
                    // pattern position does not come round again before the section ends.
                    bool last = s >= sectionSteps - tr.steps && s + int(p.size()) >= sectionSteps;
                    if (strong || last) {
                        // Strong beats land on the nearest chord tone.
                        int best = deg, bestDist = 99;
                        // Candidates are chord tones (root, third or fifth, by offset mod 7)
                        // within 14 degrees of the chord degree and inside 0..range. The one
                        // nearest the previous degree wins, with 1 added to a candidate's distance
                        // when rng.below(3) returns 0.
                        for (int o = -14; o <= 14; ++o) {
                            int cand = ch.degree + o;
                            int rel = ((cand - ch.degree) % 7 + 7) % 7;
                            if (rel != 0 && rel != 2 && rel != 4) continue;
                            if (cand < 0 || cand > range) continue;
                            int dist = std::abs(cand - deg) + (rng.below(3) == 0 ? 1 : 0);
                            if (dist < bestDist) best = cand, bestDist = dist;
                        }
                        deg = best;
                    } else {
                        // Otherwise the melody takes a random move between -3 and +3, one-degree
                        // moves being the likeliest, kept within 0..range.
                        static const int moves[] = {-2, -1, -1, 1, 1, 2, 0, 3, -3};
                        deg = std::clamp(deg + moves[rng.below(9)], 0, range);
                    }
                    notes.emplace_back(s, deg);
                }
                phrases[letter] = notes;
            }
            for (std::size_t f = 0; f < tr.form.size(); ++f) {
                for (auto& [s, deg] : phrases[tr.form[f]]) {
                    // Phrases hold steps within their section, so the section's start step is
                    // added back here.
                    int global = int(f) * sectionBars * tr.steps + s;
                    int hold = holdLength(p, s % int(p.size()), tr.steps);
                    NoteSpec n = base;
                    // Melody notes are cut to 90% of their held length.
                    n.duration = hold * stepSec * 0.9;
                    n.seed = ++noteSeed;
                    double hz = midiToHz(scalePitch(tr, deg) + 12 * octave);
                    n.freq = {hz, hz, true};
                    renderNote(n, buf, frameAt(global));
                }
            }
        } else {
            // parseTrack does not check voice kinds, so an unknown kind fails only here, at render
            // time.
            throw std::runtime_error(tr.name + ": unknown voice " + v.kind);
        }
    }
    wrapTail(buf, loopFrames);
    reverb(buf, tr.reverbMix, tr.roomSize, true);
    return buf;
}

}  // namespace synth
