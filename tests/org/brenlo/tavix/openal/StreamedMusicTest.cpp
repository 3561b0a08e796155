/*
 * Tests streamed Music on a loopback device, moving time forward by rendering audio in 10 ms
 * slices of 441 frames at 44100 Hz. Music::poll is called between slices so that the stream can
 * refill its queue. Playing position, listener events and measured RMS show whether looping is
 * seamless, whether short or undecodable files end, and whether seeking, switching streams and
 * pausing behave.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "org/brenlo/tavix/Music.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "support/LoopbackAudio.h"
#include "support/OggFixture.h"
#include "support/RecordingLog.h"
#include "support/TempDir.h"

namespace tavix {
namespace {

class StreamedMusic : public ::testing::Test {
protected:
    // Writes a 440 Hz sine at 44100 Hz with the given length, channel count and amplitude as an
    // Ogg file, and returns its path.
    std::string toneFile(const std::string& name, double seconds, int channels, float amplitude) {
        auto samples = kxtest::sineWave(seconds, 44100, channels, 440, amplitude);
        return dir.write(name, kxtest::encodeOgg(samples, channels, 44100)).string();
    }

    kxtest::LoopbackAudio audio;
    kxtest::TempDir dir{"stream"};
};

TEST_F(StreamedMusic, ALoopingStreamKeepsSoundingAndItsPositionFallsBackAtEachLoop) {
    Music music(toneFile("loop.ogg", 1.0, 2, 0.5f), true);
    music.loop();
    std::vector<float> positions;
    std::vector<float> out;
    // 320 steps of 10 ms cover 3.2 s, so a 1 s loop should wrap about three times.
    for (int ms = 0; ms < 3200; ms += 10) {
        auto part = audio.render(441);
        out.insert(out.end(), part.begin(), part.end());
        Music::poll(10);
        positions.push_back(music.getPosition());
    }
    int fallsBack = 0;
    for (std::size_t i = 1; i < positions.size(); i++) {
        EXPECT_LT(positions[i], 1.5f);
        // A drop of more than 0.3 s counts as a wrap. Each wrap must land in the first half
        // second, and no position may reach 1.5 s of the 1 s file.
        if (positions[i] < positions[i - 1] - 0.3f) {
            fallsBack++;
            EXPECT_LT(positions[i], 0.5f);
        }
    }
    EXPECT_GE(fallsBack, 2);
    // No gap anywhere after the start: every 50 ms window holds the tone.
    for (std::size_t frame = 2205; frame + 2205 <= out.size() / 2; frame += 2205) {
        EXPECT_GT(kxtest::LoopbackAudio::leftRms(out, frame, frame + 2205), 0.05) << "silent at frame " << frame;
    }
    EXPECT_TRUE(music.playing());
}

TEST_F(StreamedMusic, AShortFilePlaysToItsEndAndEnds) {
    Music music(toneFile("short.ogg", 0.3, 1, 0.5f), true);
    auto ends = std::make_shared<kxtest::MusicEvents>();
    music.addListener(ends);
    music.play();
    std::vector<float> out;
    int endedAt = -1;
    // The loop stops at the first slice after the end is reported. For a 0.3 s file that must
    // happen between 290 and 500 ms.
    for (int ms = 0; ms < 1500 && endedAt < 0; ms += 10) {
        auto part = audio.render(441);
        out.insert(out.end(), part.begin(), part.end());
        Music::poll(10);
        if (ends->ended) endedAt = ms;
    }
    // Measured from frame 1024 up to frame 11025, which is 0.25 s, so the window lies within the
    // tone.
    EXPECT_GT(kxtest::LoopbackAudio::leftRms(out, 1024, 44100 * 25 / 100), 0.1);
    EXPECT_GE(endedAt, 290);
    EXPECT_LE(endedAt, 500);
    EXPECT_EQ(Music::currentMusic, nullptr);
    EXPECT_FALSE(music.playing());
}

TEST_F(StreamedMusic, ALoopingStreamThatDecodesToNothingEndsInsteadOfSpinning) {
    kxtest::RecordingLog log;
    // 6000 bytes of one repeated letter decode to no audio. Even when looped, the music must
    // report its end exactly once within 50 ms.
    Music music(dir.write("empty.ogg", std::string(6000, 'e')).string(), true);
    auto ends = std::make_shared<kxtest::MusicEvents>();
    music.addListener(ends);
    music.loop();
    audio.playFor(50);
    EXPECT_EQ(ends->ended, 1);
}

TEST_F(StreamedMusic, SeekingWhilePlayingRestartsAtTheSectionOfThePosition) {
    Music music(toneFile("long.ogg", 3.0, 2, 0.5f), true);
    music.play();
    audio.playFor(200);
    EXPECT_TRUE(music.setPosition(2.0f));
    EXPECT_GE(music.getPosition(), 2.0f);
    // The position after a seek may lie up to 0.47 s past the target, since playback restarts at
    // the start of the section that holds it.
    EXPECT_LT(music.getPosition(), 2.0f + 0.47f);
    // Only what is left after the position plays before the end.
    auto ends = std::make_shared<kxtest::MusicEvents>();
    music.addListener(ends);
    auto out = audio.playFor(500);
    EXPECT_GT(kxtest::LoopbackAudio::leftRms(out, 2048), 0.1);
    // About 1 s of the 3 s file is left after the seek. The 500 ms and 1000 ms that follow cover
    // it, so the end must have been reported once.
    audio.playFor(1000);
    EXPECT_EQ(ends->ended, 1);

    Music again(toneFile("again.ogg", 1.0, 2, 0.5f), true);
    again.play();
    // A position past the 1 s file's end is refused with false, and shortly afterwards nothing is
    // the current music.
    EXPECT_FALSE(again.setPosition(5.0f));
    audio.playFor(50);
    EXPECT_EQ(Music::currentMusic, nullptr);
}

TEST_F(StreamedMusic, ANewStreamStartsWithNothingOfTheOldOneQueued) {
    Music loud(toneFile("loud.ogg", 3.0, 2, 0.8f), true);
    Music quiet(toneFile("quiet.ogg", 3.0, 2, 0.1f), true);
    loud.loop();
    audio.playFor(300);
    loud.stop();
    quiet.loop();
    auto out = audio.playFor(1200);
    // 0.1/√2, about 0.071, is the RMS of the quiet stereo tone alone. A leftover buffer from the
    // 0.8 tone would raise it well beyond the 0.02 tolerance.
    EXPECT_NEAR(kxtest::LoopbackAudio::leftRms(out, 2048), 0.1 / std::sqrt(2.0), 0.02);
}

TEST_F(StreamedMusic, APausedStreamIsNotRefilledAndGoesOnWhenResumed) {
    Music music(toneFile("pause.ogg", 3.0, 2, 0.5f), true);
    music.loop();
    audio.playFor(300);
    float before = music.getPosition();
    // While paused, polling does not refill or advance the stream. The output stays silent, the
    // position holds within 0.02 s, and the music stays current, so restartLoop can go on from
    // there.
    SoundStore::get().pauseLoop();
    auto quiet = audio.playFor(2000);
    EXPECT_LT(kxtest::LoopbackAudio::leftRms(quiet, 1024), 0.01);
    EXPECT_NEAR(music.getPosition(), before, 0.02);
    EXPECT_EQ(Music::currentMusic, &music);
    SoundStore::get().restartLoop();
    auto resumed = audio.playFor(500);
    EXPECT_GT(kxtest::LoopbackAudio::leftRms(resumed, 2048), 0.1);
}

}  // namespace
}  // namespace tavix
