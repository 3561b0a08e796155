// Decoding speed of our Ogg decoder against the reference decoder's ov_read, in multiples of real time,
// and the cost of the per-frame streaming update of a playing music.
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <sstream>

#include "org/brenlo/tavix/Music.h"
#include "org/brenlo/tavix/openal/OggDecoder.h"
#include "org/brenlo/tavix/util/Log.h"
#include "support/LoopbackAudio.h"
#include "support/OggFixture.h"
#include "support/TempDir.h"

namespace {

// SECONDS is the fixture's length in seconds, and it is also the value that x_realtime divides by
// each iteration's time: decoding 60 s of audio in 0.5 s reads as 120.
constexpr double SECONDS = 60.0;
constexpr int RATE = 44100;

/// A minute of stereo music-like signal: a few drifting tones and a little noise, so the codec has work to do.
const std::string& minute() {
    // Built and encoded once, on the first call from whichever benchmark runs first, so both
    // decoders read the same bytes and encoding is never inside a timed loop.
    static const std::string ogg = [] {
        long frames = static_cast<long>(SECONDS * RATE);
        // Interleaved stereo: frame i is left at 2i and right at 2i+1, so 60 × 44100 = 2,646,000
        // frames need 5,292,000 floats.
        std::vector<float> samples(frames * 2);
        unsigned seed = 12345;
        for (long i = 0; i < frames; i++) {
            double t = double(i) / RATE;
            // The first tone drifts between 200 and 240 Hz as sin(t*0.5) swings, and the second
            // swells and fades with sin(t*3); the peak is 0.2+0.15+0.1 = 0.45, so adding the noise
            // keeps every sample well inside ±1.
            double chord = 0.2 * std::sin(2 * M_PI * (220 + 20 * std::sin(t * 0.5)) * t) +
                           0.15 * std::sin(2 * M_PI * 330 * t) * std::sin(t * 3) + 0.1 * std::sin(2 * M_PI * 523 * t);
            // A linear congruential generator with a fixed seed gives the same noise, and so the
            // same file, on every run.
            seed = seed * 1664525u + 1013904223u;
            // The top 23 bits scaled to [0,1) and centred give noise in [-0.025, 0.025).
            double noise = ((seed >> 9) / double(1u << 23) - 0.5) * 0.05;
            samples[2 * i] = float(chord + noise);
            // The right channel is a scaled chord with the noise negated, so the two channels
            // differ.
            samples[2 * i + 1] = float(0.8 * chord - noise);
        }
        return kxtest::encodeOgg(samples, 2, RATE, 1, 0.5f);
    }();
    return ogg;
}

void OurDecoder(benchmark::State& state) {
    tavix::Log::setVerbose(false);
    const std::string& ogg = minute();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A new decoder and stream each iteration, so each decode starts at the first byte; the
        // istringstream copies the string, so that copy is timed too.
        tavix::OggData data = tavix::OggDecoder().getData(std::make_unique<std::istringstream>(ogg));
        bytes = data.data.size();
        benchmark::DoNotOptimize(data.data.data());
    }
    // kIsIterationInvariantRate multiplies by the iteration count and divides by elapsed time,
    // giving seconds of audio per second of decoding.
    state.counters["x_realtime"] = benchmark::Counter(SECONDS, benchmark::Counter::kIsIterationInvariantRate);
    // The PCM size of the last decode, for checking that both decoders produced the same amount.
    state.counters["pcm_bytes"] = double(bytes);
}

// Read cursor handed to vorbisfile's read callback; it points at the shared fixture and does not
// own it.
struct Memory {
    const std::string* data;
    std::size_t at = 0;
};

std::size_t readMemory(void* out, std::size_t size, std::size_t count, void* source) {
    auto* m = static_cast<Memory*>(source);
    // Clamped to what is left, so at the end n is 0 and the callback reports end of data.
    std::size_t n = std::min(size * count, m->data->size() - m->at);
    std::memcpy(out, m->data->data() + m->at, n);
    m->at += n;
    // fread-style: returns whole elements, and the size check avoids dividing by zero.
    return size ? n / size : 0;
}

void ReferenceOvRead(benchmark::State& state) {
    const std::string& ogg = minute();
    std::vector<char> buffer(4096);
    std::size_t bytes = 0;
    for (auto _ : state) {
        Memory memory{&ogg};
        OggVorbis_File file;
        // Only a read callback: no seek, close or tell callbacks are given.
        ov_callbacks callbacks{readMemory, nullptr, nullptr, nullptr};
        if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) {
            state.SkipWithError("ov_open failed");
            return;
        }
        std::vector<char> out;
        int section = 0;
        long n;
        // 16-bit signed little-endian output (bigendian 0, word 2, sgned 1); the loop stops at 0
        // for end of stream or at a negative error code.
        while ((n = ov_read(&file, buffer.data(), int(buffer.size()), 0, 2, 1, &section)) > 0) {
            out.insert(out.end(), buffer.begin(), buffer.begin() + n);
        }
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
        // Releases the decoder's state every iteration, so each open starts fresh.
        ov_clear(&file);
    }
    state.counters["x_realtime"] = benchmark::Counter(SECONDS, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pcm_bytes"] = double(bytes);
}

/// One 60 Hz frame of a looping streamed music: the loopback device plays 1/60 s (not timed), then the
/// frame's music poll refills the buffers that have played (timed).
void StreamingUpdatePerFrame(benchmark::State& state) {
    tavix::Log::setVerbose(false);
    kxtest::LoopbackAudio audio;
    kxtest::TempDir dir{"bench"};
    // Music takes a path, so the fixture is written to a temporary file first.
    std::string path = dir.write("minute.ogg", minute()).string();
    tavix::Music music(path, true);
    // Looping keeps the stream busy for all 3600 frames.
    music.loop();
    double worst = 0;
    for (auto _ : state) {
        // 44100 / 60 = 735 sample frames, one frame's worth, are played without timing.
        audio.render(RATE / 60);
        auto start = std::chrono::steady_clock::now();
        tavix::Music::poll(16);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The mean hides spikes, so the slowest single poll is kept apart.
        worst = std::max(worst, seconds);
        // With UseManualTime only the poll's measured time counts toward the result.
        state.SetIterationTime(seconds);
    }
    state.counters["worst_ms"] = worst * 1000;
}

}  // namespace

BENCHMARK(OurDecoder)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(ReferenceOvRead)->Unit(benchmark::kMillisecond)->MinTime(3);
// 3600 iterations at 60 a second walk through the whole minute once.
BENCHMARK(StreamingUpdatePerFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3600);

int main(int argc, char** argv) {
    // Overwrite flag 0: OpenAL Soft's null backend is chosen only if the caller has not already
    // set a driver.
    setenv("ALSOFT_DRIVERS", "null", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
