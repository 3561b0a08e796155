// Synthesises the game's sound effects and music from the text scores and encodes them to Ogg Vorbis.
//   kx_synth SCORE_DIR OUT_DIR
// Writes OUT_DIR/pack/resources/sounds/<id>.ogg and OUT_DIR/pack/resources/music/<track>.ogg.
#include <algorithm>
#include <functional>
#include <mutex>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <vector>

#include "../ParallelFor.h"
#include "OggWriter.h"
#include "Score.h"

namespace fs = std::filesystem;

namespace {

// Effects peak at -3 dBFS; music sits 6 dB lower so effects read clearly over it.
constexpr double EFFECT_PEAK = 0.7079;  // -3 dBFS
constexpr double MUSIC_PEAK = 0.3548;   // -9 dBFS

// main stops before rendering anything if effects.txt lacks any of these names; effects beyond
// this list are rendered too.
const std::vector<std::string> REQUIRED_SOUNDS = {
    "bomb", "bonus", "endur", "button", "chain1", "chain2", "chain3", "chain4", "chain5", "dumb",
    "mount", "cancel", "special", "torl", "solve", "cluster", "shuffle", "whole", "jump", "click"};
// Each track is read from SCORE_DIR/music/<name>.txt and must loop for at least 60 seconds.
const std::vector<std::string> REQUIRED_TRACKS = {"main", "zone0", "zone1", "zone2", "zone3", "zone4", "zone5", "zone6"};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // This throw reaches main's handler, which prints the message and exits with 1.
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

int main(int argc, char** argv) {
    // Exit codes are 2 for wrong usage, 1 for any error and 0 on success.
    if (argc != 3) {
        std::cerr << "usage: kx_synth SCORE_DIR OUT_DIR\n";
        return 2;
    }
    try {
        fs::path scores(argv[1]), out(argv[2]);
        fs::path soundDir = out / "pack" / "resources" / "sounds";
        fs::path musicDir = out / "pack" / "resources" / "music";
        fs::create_directories(soundDir);
        fs::create_directories(musicDir);

        auto effects = synth::parseEffects(readFile(scores / "effects.txt"));
        std::set<std::string> have;
        for (auto& e : effects) have.insert(e.name);
        for (auto& name : REQUIRED_SOUNDS)
            if (!have.count(name)) throw std::runtime_error("effects.txt lacks " + name);

        std::vector<synth::Track> tracks;
        for (auto& name : REQUIRED_TRACKS) {
            tracks.push_back(synth::parseTrack(name, readFile(scores / "music" / (name + ".txt"))));
            // loopSeconds is bars*beats*60/tempo, so the defaults of 16 bars, 4 beats and tempo
            // 100 give 38.4 s and would be refused here.
            if (tracks.back().loopSeconds() < 60.0)
                throw std::runtime_error(name + " loops after less than 60 seconds");
        }

        // Each job renders and encodes one file; jobs run on all cores.
        std::vector<std::function<void()>> jobs;
        // Each file gets its own number, starting at 1001, which is passed to writeOgg.
        int serial = 1000;
        for (auto& e : effects) {
            int s = ++serial;
            // The effect is captured by reference; neither effects nor tracks changes again before
            // the jobs finish.
            jobs.push_back([&e, s, soundDir] {
                auto buf = synth::renderEffect(e);
                synth::normalisePeak(buf, EFFECT_PEAK);
                synth::writeOgg(buf, (soundDir / (e.name + ".ogg")).string(), 0.5f, s);
            });
        }
        for (auto& t : tracks) {
            int s = ++serial;
            jobs.push_back([&t, s, musicDir] {
                auto buf = synth::renderTrack(t);
                synth::normalisePeak(buf, MUSIC_PEAK);
                synth::writeOgg(buf, (musicDir / (t.name + ".ogg")).string(), 0.3f, s);
            });
        }
        // Longest first, so the music tracks do not finish last on few cores.
        std::reverse(jobs.begin(), jobs.end());
        // Jobs record failures under this lock instead of throwing. When several fail, only the
        // last one written is reported.
        std::mutex failMutex;
        std::string failure;
        // Up to 8 workers run; the outer lambda builds the callable that runs job i.
        kxtools::parallelFor(jobs.size(), 8, [&] {
            return [&](std::size_t i) {
                try {
                    jobs[i]();
                } catch (const std::exception& e) {
                    std::lock_guard<std::mutex> lock(failMutex);
                    failure = e.what();
                }
            };
        });
        // The error is rethrown only after every job has run, so the other files are still
        // written.
        if (!failure.empty()) throw std::runtime_error(failure);
    } catch (const std::exception& e) {
        std::cerr << "kx_synth: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
