// The sounds and music of the resource list: they decode through the engine's Ogg reader, the music
// streams and loops long enough, and the loudness is where the mix expects it, measured from the samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "content/ContentFiles.h"
#include "org/brenlo/tavix/Music.h"
#include "org/brenlo/tavix/openal/OggDecoder.h"
#include "org/brenlo/tavix/openal/OggInputStream.h"
#include "support/LoopbackAudio.h"

using namespace content;

namespace {

std::vector<std::string> filesOf(const std::string& type, const std::string& folder) {
    std::vector<std::string> out;
    for (auto& it : resourceItems())
        if (it.type == type && std::find(out.begin(), out.end(), folder + it.text) == out.end())
            out.push_back(folder + it.text);
    return out;
}

// Peak of 16-bit machine-order samples in dB below full scale.
double peakDbfs(const unsigned char* bytes, size_t size) {
    int peak = 0;
    for (size_t i = 0; i + 1 < size; i += 2) {
        int16_t s;
        std::memcpy(&s, bytes + i, 2);
        peak = std::max(peak, std::abs(int(s)));
    }
    return peak == 0 ? -INFINITY : 20.0 * std::log10(peak / 32767.0);
}

struct Decoded {
    double peak = -INFINITY;
    double seconds = 0;
    int rate = 0;
};

// Reads a music file the way the stream player does: piece by piece, never the whole at once.
Decoded stream(const std::string& path) {
    tavix::OggInputStream in(tavix::ResourceLoader::getResourceAsStream(path));
    std::vector<unsigned char> buffer(4096 * 8);
    size_t total = 0;
    Decoded d;
    while (!in.atEnd()) {
        int n = in.read(buffer.data(), 0, int(buffer.size()));
        if (n <= 0) break;
        total += size_t(n);
        d.peak = std::max(d.peak, peakDbfs(buffer.data(), size_t(n)));
    }
    d.rate = in.getRate();
    d.seconds = double(total) / 2.0 / in.getChannels() / in.getRate();
    return d;
}

}  // namespace

TEST(AudioContentTest, EffectsDecodeWholeAndPeakBetweenSixAndOneDecibelsBelowFullScale) {
    auto sounds = filesOf("sound", "resources/sounds/");
    ASSERT_FALSE(sounds.empty());
    for (const auto& path : sounds) {
        SCOPED_TRACE(path);
        tavix::OggData data = tavix::OggDecoder().getData(tavix::ResourceLoader::getResourceAsStream(path));
        EXPECT_EQ(data.rate, 44100);
        ASSERT_GT(data.channels, 0);
        ASSERT_FALSE(data.data.empty());
        double peak = peakDbfs(data.data.data(), data.data.size());
        EXPECT_GE(peak, -6.0);
        EXPECT_LE(peak, -1.0);
    }
}

TEST(AudioContentTest, MusicStreamsForAMinuteAndSitsAboutSixDecibelsUnderTheEffects) {
    std::vector<double> effectPeaks;
    for (const auto& path : filesOf("sound", "resources/sounds/")) {
        tavix::OggData data = tavix::OggDecoder().getData(tavix::ResourceLoader::getResourceAsStream(path));
        effectPeaks.push_back(peakDbfs(data.data.data(), data.data.size()));
    }
    ASSERT_FALSE(effectPeaks.empty());
    std::sort(effectPeaks.begin(), effectPeaks.end());
    double effects = effectPeaks[effectPeaks.size() / 2];

    auto tracks = filesOf("music", "resources/music/");
    ASSERT_FALSE(tracks.empty());
    for (const auto& path : tracks) {
        SCOPED_TRACE(path);
        Decoded d = stream(path);
        EXPECT_EQ(d.rate, 44100);
        EXPECT_GE(d.seconds, 60.0);
        EXPECT_NEAR(effects - d.peak, 6.0, 2.0) << "music peak " << d.peak << " dBFS, effects " << effects;
    }
}

TEST(AudioContentTest, EveryTrackPlaysThroughTheStreamingMusic) {
    kxtest::LoopbackAudio audio;
    for (const auto& path : filesOf("music", "resources/music/")) {
        SCOPED_TRACE(path);
        tavix::Music music(path, true);
        music.loop();
        auto out = audio.playFor(500);
        EXPECT_TRUE(music.playing());
        // Some tracks open softly: listen to the second half of the half second.
        EXPECT_GT(kxtest::LoopbackAudio::leftRms(out, out.size() / 4), 1e-4);
        music.stop();
    }
}
