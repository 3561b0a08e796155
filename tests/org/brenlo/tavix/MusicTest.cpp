/*
 * Plays real Ogg and AIFF files through a loopback audio device and checks Music and Sound. It
 * covers swapping of the single current music with its listener events, a start position set
 * before play, fades with and without a stop, and volume clamping. It also covers behaviour while
 * music is switched off, the file endings each class accepts, and which URL schemes they read,
 * with the messages and causes they raise. The fixture writes a three-second tone to a temporary
 * directory before each test. musicGain reads the gain of SoundStore's music source, which only
 * the current music changes.
 */
#include <gtest/gtest.h>

#include <AL/al.h>

#include "org/brenlo/tavix/Music.h"
#include "org/brenlo/tavix/Sound.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "support/LoopbackAudio.h"
#include "support/OggFixture.h"
#include "support/TempDir.h"

namespace tavix {
namespace {

// Logs musicEnded and musicSwapped, using name to turn each Music pointer into a label.
struct Recorder : MusicListener {
    std::vector<std::string> events;
    void musicEnded(Music* m) override { events.push_back("ended " + name(m)); }
    void musicSwapped(Music* m, Music* n) override { events.push_back("swapped " + name(m) + " " + name(n)); }
    std::function<std::string(Music*)> name;
};

class MusicHandle : public ::testing::Test {
protected:
    void SetUp() override {
        // A 3 s, 44100 Hz, two-channel 440 Hz sine, long enough for the 1.5 s position and the 500
        // ms fades below.
        tone = dir.write("tone.ogg", kxtest::encodeOgg(kxtest::sineWave(3.0, 44100, 2, 440, 0.5f), 2, 44100)).string();
    }
    float musicGain() {
        ALfloat gain = -1;
        alGetSourcef(SoundStore::get().getMusicSource(), AL_GAIN, &gain);
        return gain;
    }

    kxtest::LoopbackAudio audio;
    kxtest::TempDir dir{"music"};
    std::string tone;
};

TEST_F(MusicHandle, StartingTheCurrentMusicAgainSwapsItWithItself) {
    Music a(tone, true), b(tone, true);
    auto recorder = std::make_shared<Recorder>();
    recorder->name = [&](Music* m) { return m == &a ? std::string("a") : m == &b ? std::string("b") : "?"; };
    a.addListener(recorder);
    b.addListener(recorder);
    // Looping the current music again reports a swap from a to a and keeps it playing. Looping b
    // then swaps a out, stops it and makes b current.
    a.loop();
    a.loop();
    EXPECT_EQ(recorder->events, std::vector<std::string>{"swapped a a"});
    EXPECT_TRUE(a.playing());
    b.loop();
    EXPECT_EQ(recorder->events.back(), "swapped a b");
    EXPECT_FALSE(a.playing());
    EXPECT_TRUE(b.playing());
    EXPECT_EQ(Music::currentMusic, &b);
    b.removeListener(recorder);
    b.stop();
    // With the listener removed and b stopped, advancing the audio clears currentMusic and adds no
    // event.
    audio.playFor(2000);
    EXPECT_EQ(Music::currentMusic, nullptr);
    EXPECT_EQ(recorder->events.size(), 2u);
}

TEST_F(MusicHandle, APositionSetBeforePlayIsAppliedAtTheStart) {
    Music music(tone, true);
    // setPosition returns false when the music is not playing, and the position is kept for the
    // next start.
    EXPECT_FALSE(music.setPosition(1.5f));
    music.loop();
    EXPECT_GE(music.getPosition(), 1.5f);
    EXPECT_LT(music.getPosition(), 1.5f + 0.47f);
    // Not applied again at the next start.
    music.loop();
    EXPECT_LT(music.getPosition(), 0.1f);
}

TEST_F(MusicHandle, AFadeWithStopAfterFadeStopsOnItsLastUpdate) {
    Music music(tone);
    music.loop();
    music.fade(500, 0.0f, true);
    // A 500 ms fade from 1 to 0 lowers the volume by 0.2 every 100 ms. The fifth update reaches
    // the end and, since stop was asked for, stops the music.
    const float expected[] = {0.8f, 0.6f, 0.4f, 0.2f};
    for (float volume : expected) {
        music.update(100);
        EXPECT_FLOAT_EQ(music.getVolume(), volume);
        EXPECT_FLOAT_EQ(musicGain(), volume);
        EXPECT_TRUE(SoundStore::get().isMusicPlaying());
    }
    music.update(100);
    EXPECT_FALSE(SoundStore::get().isMusicPlaying());
}

TEST_F(MusicHandle, AFadeWithoutStopEndsAtItsVolumeAndPlaysOn) {
    Music music(tone);
    music.loop();
    music.fade(500, 0.3f, false);
    // Seven updates run past the 500 ms, yet the volume holds at the target 0.3 and playback
    // continues.
    for (int i = 0; i < 7; i++) music.update(100);
    EXPECT_FLOAT_EQ(music.getVolume(), 0.3f);
    EXPECT_FLOAT_EQ(musicGain(), 0.3f);
    EXPECT_TRUE(SoundStore::get().isMusicPlaying());
}

TEST_F(MusicHandle, VolumesAreClampedAndOnlyTheCurrentMusicSetsTheSource) {
    Music current(tone), other(tone);
    current.loop();
    // Volumes are clamped to 0..1.
    current.setVolume(1.5f);
    EXPECT_EQ(current.getVolume(), 1.0f);
    current.setVolume(-0.2f);
    EXPECT_EQ(current.getVolume(), 0.0f);
    EXPECT_EQ(musicGain(), 0.0f);
    // other is not the current music, so its volume is stored but the source gain stays 0.
    other.setVolume(0.7f);
    EXPECT_EQ(other.getVolume(), 0.7f);
    EXPECT_EQ(musicGain(), 0.0f);
}

TEST_F(MusicHandle, MusicSwitchedOffIsNotEndedAndItsFadeGoesOn) {
    Music music(tone, true);
    auto recorder = std::make_shared<Recorder>();
    recorder->name = [](Music*) { return std::string("m"); };
    music.addListener(recorder);
    music.loop();
    music.fade(500, 0.0f, false);
    SoundStore::get().setMusicOn(false);
    // Two 100 ms polls move the fade from 1 to 0.6 even with music off, and no end is reported.
    Music::poll(100);
    Music::poll(100);
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_EQ(Music::currentMusic, &music);
    EXPECT_FLOAT_EQ(music.getVolume(), 0.6f);
}

TEST_F(MusicHandle, TheHandlesAcceptTheirEndingsInAnyCase) {
    std::string aiff;
    // Appends v as n big-endian bytes, used to build a small AIFF file in memory.
    auto be = [&](uint32_t v, int n) {
        for (int i = n - 1; i >= 0; i--) aiff += char((v >> (8 * i)) & 0xFF);
    };
    aiff = "FORM";
    be(4 + 26 + 8 + 8 + 4, 4);
    aiff += "AIFFCOMM";
    be(18, 4);
    be(1, 2), be(2, 4), be(16, 2);
    be(0x400E, 2), be(0xAC440000, 4), be(0, 4);  // 44100 as an extended float
    aiff += "SSND";
    be(12, 4), be(0, 4), be(0, 4), be(0x01000100, 4);
    struct Case {
        std::string name;
        bool sound, music;
    };
    // The cases show that Sound accepts .aif and .ogg in any case but not .aiff. Music accepts
    // .aiff as well, and both refuse .mp3.
    const Case cases[] = {{"a.aiff", false, true}, {"B.AIFF", false, true}, {"c.AiF", true, true},
                          {"d.OGG", true, true},   {"e.mp3", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path =
            dir.write(c.name, c.name.find(".OGG") != std::string::npos ? kxtest::encodeOgg(kxtest::sineWave(0.1, 8000, 1, 200, 0.2f), 1, 8000) : aiff)
                .string();
        if (c.sound) {
            EXPECT_NO_THROW(Sound{path});
        } else {
            try {
                Sound sound(path);
                ADD_FAILURE() << "accepted";
            } catch (const TavixException& e) {
                EXPECT_STREQ(e.what(), "Only .xm, .mod, .aif, .wav and .ogg are currently supported.");
            }
        }
        if (c.music) {
            EXPECT_NO_THROW(Music{path});
        } else {
            try {
                Music music(path);
                ADD_FAILURE() << "accepted";
            } catch (const TavixException& e) {
                EXPECT_STREQ(e.what(), "Only .xm, .mod, .ogg, and .aif/f are currently supported.");
            }
        }
    }
    try {
        // A supported ending with no file behind it fails with the path in the message.
        Sound missing(dir.path().string() + "/missing.wav");
        ADD_FAILURE() << "accepted";
    } catch (const TavixException& e) {
        EXPECT_EQ(std::string(e.what()), "Failed to load sound: " + dir.path().string() + "/missing.wav");
    }
}

TEST_F(MusicHandle, LocationsAreReadFromFileAndPackUrlsOnly) {
    // "file:" as a file-system location gives it, and the packed resources as the pack gives them.
    URL file("file:" + tone);
    // getFile returns the path after the file: prefix.
    EXPECT_EQ(file.getFile(), tone);
    EXPECT_NO_THROW(Sound{file});
    Music streamed(file, true);
    streamed.play();
    EXPECT_TRUE(streamed.playing());
    EXPECT_NO_THROW(Music{file});

    struct Case {
        std::string url;
        std::string soundMessage, musicMessage, cause;
    };
    // Each URL fails in both classes. Sound's message shows the part after the scheme and Music's
    // shows the whole URL, while both carry the same cause naming the URL.
    const Case cases[] = {
        {"http://example.com/tone.ogg", "Failed to load sound: //example.com/tone.ogg",
         "Failed to load sound: http://example.com/tone.ogg",
         "Unsupported URL: http://example.com/tone.ogg (only file: and pack: locations are read)"},
        {"file:" + dir.path().string() + "/none.ogg", "Failed to load sound: " + dir.path().string() + "/none.ogg",
         "Failed to load sound: file:" + dir.path().string() + "/none.ogg",
         "Unable to open: file:" + dir.path().string() + "/none.ogg"},
        {"pack:/no/such.wav", "Failed to load sound: /no/such.wav", "Failed to load sound: pack:/no/such.wav",
         "Unable to open: pack:/no/such.wav"},
    };
    // Rethrows the exception kept as the cause and returns its message.
    auto causeOf = [](const TavixException& e) {
        try {
            std::rethrow_exception(e.getCause());
        } catch (const std::exception& cause) {
            return std::string(cause.what());
        }
    };
    for (const Case& c : cases) {
        try {
            Sound sound{URL(c.url)};
            ADD_FAILURE() << "accepted " << c.url;
        } catch (const TavixException& e) {
            EXPECT_EQ(e.what(), c.soundMessage);
            EXPECT_EQ(causeOf(e), c.cause);
        }
        try {
            Music music(URL(c.url), true);
            ADD_FAILURE() << "accepted " << c.url;
        } catch (const TavixException& e) {
            EXPECT_EQ(e.what(), c.musicMessage);
            EXPECT_EQ(causeOf(e), c.cause);
        }
    }
}

}  // namespace
}  // namespace tavix
