/*
 * Tests the SoundStore against a loopback OpenAL device that renders into memory, checking both
 * the measured output and the OpenAL source state. Each LoopbackStore test writes a one-second
 * mono 440 Hz tone to a temporary directory and plays it through Sound, Music or the store's own
 * calls. The tests cover how effect volume scales, how effects are given sources, how decoded data
 * is cached, volume clamping, switching music off and on, deferred loading through LoadingList,
 * and how decode failures are reported. The final test runs in a child process so that a bogus
 * driver list is set before OpenAL first starts.
 */
#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/efx.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "org/brenlo/tavix/Music.h"
#include "org/brenlo/tavix/Sound.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/openal/DeferredSound.h"
#include "org/brenlo/tavix/openal/NullAudio.h"
#include "org/brenlo/tavix/openal/OpenALDevice.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "org/brenlo/tavix/util/IOException.h"
#include "org/brenlo/tavix/util/LoadingList.h"
#include "support/DefaultsGuard.h"
#include "support/LoopbackAudio.h"
#include "support/OggFixture.h"
#include "support/RecordingLog.h"
#include "support/TempDir.h"

namespace tavix {
namespace {

// Members are built in declaration order, so the loopback audio exists before the temporary
// directory and the tone path, and it is destroyed after them.
class LoopbackStore : public ::testing::Test {
protected:
    void SetUp() override {
        // The tone is 1.0 s of a 440 Hz sine at 44100 Hz, one channel, amplitude 0.5. Its path is
        // kept so each test can load it again by name.
        tone = dir.write("tone.ogg", kxtest::encodeOgg(kxtest::sineWave(1.0, 44100, 1, 440, 0.5f), 1, 44100)).string();
    }
    SoundStore& store() { return SoundStore::get(); }

    kxtest::LoopbackAudio audio;
    kxtest::TempDir dir{"sound"};
    std::string tone;
};

TEST_F(LoopbackStore, AnEffectSoundsAtItsVolumeTimesTheSquareOfTheSoundVolume) {
    Sound effect(tone);
    store().setSoundVolume(1.0f);
    effect.play();
    // The second argument of leftRms is the frame to start from, as the three-argument form in the
    // streaming tests shows. Skipping the first 2048 frames leaves out the tone's start. A sine of
    // amplitude 0.5 has an RMS of 0.5/√2, about 0.354, and the even split gives about 0.25.
    double reference = kxtest::LoopbackAudio::leftRms(audio.render(8192), 2048);
    // A centred mono tone of amplitude 0.5 reaches each side with its power split between the two.
    EXPECT_NEAR(reference, 0.5 / std::sqrt(2.0) / std::sqrt(2.0), 0.05);
    effect.stop();
    // Rendering after stop lets the stop reach the device, so the next measurement starts from a
    // silent source.
    audio.render(1024);

    struct Case {
        float soundVolume, volume, ratio;
    };
    // The expected ratio is volume × soundVolume², traced per case: 0.5 × 1² = 0.5, 1 × 0.5² =
    // 0.25, 1 × 0.7² = 0.49 and 0.5 × 0.5² = 0.125.
    for (Case c : {Case{1.0f, 0.5f, 0.5f}, Case{0.5f, 1.0f, 0.25f}, Case{0.7f, 1.0f, 0.49f}, Case{0.5f, 0.5f, 0.125f}}) {
        SCOPED_TRACE(c.ratio);
        store().setSoundVolume(c.soundVolume);
        effect.play(1.0f, c.volume);
        EXPECT_NEAR(kxtest::LoopbackAudio::leftRms(audio.render(8192), 2048) / reference, c.ratio, 0.02);
        effect.stop();
        audio.render(1024);
    }
}

TEST_F(LoopbackStore, EffectsUseSourcesOneToSixtyTwoAndNeverInterruptOneThatSounds) {
    store().init();
    // Of the 64 sources, 62 are handed to effects, so the loop below fills every effect source in
    // order starting at index 1.
    ASSERT_EQ(store().getSourceCount(), 64);
    auto sound = store().getOgg(tone);
    for (int i = 1; i <= 62; i++) EXPECT_EQ(store().playAsSound(sound->getBufferID(), 1, 1, false), i);
    // When every effect source is still sounding, the store returns -1 rather than reusing one,
    // and the audio's own playAsSoundEffect reports the same -1.
    EXPECT_EQ(store().playAsSound(sound->getBufferID(), 1, 1, false), -1);
    EXPECT_EQ(sound->playAsSoundEffect(1, 1, false), -1);
    // Once the tone has played out its sources are free again.
    audio.render(44100 + 4096);
    // The render covers the tone's 44100 frames plus a margin. After it, allocation starts again
    // at index 1.
    EXPECT_EQ(store().playAsSound(sound->getBufferID(), 1, 1, false), 1);
}

TEST_F(LoopbackStore, WithTwoSourcesNoEffectPlaysButMusicDoes) {
    // With only two sources there is none left for an effect, so play does nothing. Music still
    // gets a source and is heard.
    store().setMaxSources(2);
    Sound effect(tone);
    Music music(tone);
    EXPECT_EQ(store().getSourceCount(), 2);
    effect.play();
    EXPECT_FALSE(effect.playing());
    music.play();
    EXPECT_GT(kxtest::LoopbackAudio::leftRms(audio.render(8192), 2048), 0.1);
    EXPECT_TRUE(store().isMusicPlaying());
}

TEST_F(LoopbackStore, OneResourceIsDecodedOnceButEachBareStreamOnItsOwn) {
    store().init();
    auto first = store().getOgg(tone);
    auto second = store().getOgg(tone);
    // Buffer 0 is the OpenAL "no buffer" name, so a nonzero ID shows that the file was decoded
    // into a real buffer.
    EXPECT_NE(first->getBufferID(), 0);
    EXPECT_EQ(first->getBufferID(), second->getBufferID());
    std::string bytes = kxtest::encodeOgg(kxtest::sineWave(0.2, 22050, 1, 300, 0.3f), 1, 22050);
    auto a = store().getOgg(std::make_unique<std::istringstream>(bytes));
    auto b = store().getOgg(std::make_unique<std::istringstream>(bytes));
    // Loading from a stream is never served from the cache, even when the bytes are identical. A
    // path is decoded once, and each later getOgg shares its buffer.
    EXPECT_NE(a->getBufferID(), b->getBufferID());
    EXPECT_NE(a->getBufferID(), first->getBufferID());
}

TEST_F(LoopbackStore, VolumesAreClampedAndASilentEffectStillPlays) {
    store().init();
    struct Case {
        float set, sound, music;
    };
    // Sound volume is clamped to [0, 2] and music volume to [0, 1]. For example, setting 2.0 gives
    // a sound volume of 2.0 but a music volume of 1.0, and setting -1.0 gives 0 for both.
    for (Case c : {Case{2.0f, 2.0f, 1.0f}, Case{-1.0f, 0.0f, 0.0f}, Case{0.25f, 0.25f, 0.25f}}) {
        store().setSoundVolume(c.set);
        store().setMusicVolume(c.set);
        EXPECT_EQ(store().getSoundVolume(), c.sound);
        EXPECT_EQ(store().getMusicVolume(), c.music);
    }
    store().setSoundVolume(0.0f);
    auto sound = store().getOgg(tone);
    int index = store().playAsSound(sound->getBufferID(), 1, 1, false);
    ASSERT_EQ(index, 1);
    ALfloat gain = 0;
    alGetSourcef(store().getSource(index), AL_GAIN, &gain);
    // At a sound volume of 0 the source gain is still 0.001, not 0, and the effect counts as
    // playing.
    EXPECT_FLOAT_EQ(gain, 0.001f);
    EXPECT_TRUE(store().isPlaying(index));
}

TEST_F(LoopbackStore, SwitchingMusicOffPausesTheMusicSourceAndOnPlaysItAgain) {
    Music music(tone);
    music.loop();
    store().setMusicVolume(0.5f);
    // Rendering first lets the looping music actually start before it is switched off.
    audio.render(4096);
    store().setMusicOn(false);
    ALint state = 0;
    alGetSourcei(store().getMusicSource(), AL_SOURCE_STATE, &state);
    // Switching music off pauses the music source rather than stopping it. Switching it back on
    // resumes it at the 0.5 music volume set earlier.
    EXPECT_EQ(state, AL_PAUSED);
    EXPECT_LT(kxtest::LoopbackAudio::leftRms(audio.render(4096), 1024), 0.01);
    store().setMusicOn(true);
    alGetSourcei(store().getMusicSource(), AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_PLAYING);
    ALfloat gain = 0;
    alGetSourcef(store().getMusicSource(), AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.5f);
}

TEST_F(LoopbackStore, DeferredSoundsWaitForTheLoadingList) {
    store().init();
    // With deferred loading on, both getOgg calls return placeholders and queue one LoadingList
    // entry each, giving two remaining resources.
    LoadingList::setDeferredLoading(true);
    auto deferred = store().getOgg(tone);
    std::string bytes = kxtest::encodeOgg(kxtest::sineWave(0.2, 22050, 1, 300, 0.3f), 1, 22050);
    auto fromStream = store().getOgg(std::make_unique<std::istringstream>(bytes));
    EXPECT_EQ(LoadingList::get()->getRemainingResources(), 2);
    try {
        deferred->playAsSoundEffect(1, 1, false);
        ADD_FAILURE() << "played before loading";
    } catch (const std::runtime_error& e) {
        // Using a placeholder before its entry has loaded throws this runtime_error, not an
        // IOException.
        EXPECT_STREQ(e.what(), "Attempt to use deferred sound before loading");
    }
    // Streamed music is never deferred.
    EXPECT_EQ(dynamic_cast<DeferredSound*>(store().getOggStream(tone).get()), nullptr);

    auto first = LoadingList::get()->getNext();
    // Entries are handed out in the order they were queued, so the path-based load comes first and
    // carries the path as its description.
    EXPECT_EQ(first->getDescription(), tone);
    first->load();
    LoadingList::get()->getNext()->load();
    EXPECT_TRUE(store().isDeferredLoading());
    EXPECT_GE(deferred->playAsSoundEffect(1, 1, false), 0);
    EXPECT_GE(fromStream->playAsSoundEffect(1, 1, false), 0);
    LoadingList::setDeferredLoading(false);
    // isDeferredLoading reflects the LoadingList flag in both directions.
    EXPECT_FALSE(store().isDeferredLoading());
}

TEST_F(LoopbackStore, UndecodableFilesFailWithTheirMessagesAndSoundGoesOn) {
    std::vector<std::pair<std::string, std::string>> alerts;
    // The hook collects every alert so the test can count them. It captures the local vector by
    // reference.
    SoundStore::setAlertHook([&](const std::string& title, const std::string& text) { alerts.emplace_back(title, text); });
    std::string junkOgg = dir.write("junk.ogg", std::string(5000, 'j')).string();
    std::string junkWav = dir.write("junk.wav", std::string(100, 'j')).string();
    kxtest::RecordingLog log;
    store().init();
    try {
        store().getOgg(junkOgg);
        ADD_FAILURE() << "junk accepted";
    } catch (const IOException& e) {
        // A bad Ogg file throws "Unable to load: <path>" and raises exactly one "Error" alert
        // whose text begins "Failed to load: <path> - " followed by the decoder's detail.
        EXPECT_EQ(std::string(e.what()), "Unable to load: " + junkOgg);
    }
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].first, "Error");
    EXPECT_EQ(alerts[0].second.rfind("Failed to load: " + junkOgg + " - ", 0), 0u) << alerts[0].second;
    try {
        store().getWAV(junkWav);
        ADD_FAILURE() << "junk accepted";
    } catch (const IOException& e) {
        // A bad WAV file throws "Failed to load: <path>" with the decoder's exception as its
        // cause, and it raises no alert, so the count stays at 1.
        EXPECT_EQ(std::string(e.what()), "Failed to load: " + junkWav);
        EXPECT_TRUE(e.getCause());
    }
    EXPECT_EQ(alerts.size(), 1u);
    // Sound wraps the failure as a TavixException. A good sound built afterwards still plays, so a
    // failed load does not disable the store.
    EXPECT_THROW(Sound{junkOgg}, TavixException);
    Sound good(tone);
    good.play();
    EXPECT_TRUE(good.playing());
    // Replacing the hook with a no-op stops later alerts from writing into the vector this test
    // captured, which no longer exists once the test returns.
    SoundStore::setAlertHook([](const std::string&, const std::string&) {});
}

TEST(SoundStoreDevice, OpensOnTheNullDriverAndLogsItsSources) {
    kxtest::DefaultsGuard defaults;  // the store made here goes again
    kxtest::RecordingLog log;
    // Clearing first makes init run the full start-up, so its four log lines appear in order.
    SoundStore::get().clear();
    SoundStore::get().init();
    EXPECT_TRUE(SoundStore::get().soundWorks());
    EXPECT_TRUE(SoundStore::get().soundsOn());
    EXPECT_TRUE(SoundStore::get().isMusicOn());
    std::vector<std::string> expected = {"INFO:Initialising sounds..", "INFO:- Sound works",
                                         "INFO:- 64 OpenAL source available", "INFO:- Sounds source generated"};
    EXPECT_EQ(log.lines(), expected);
    // The game plays no effects: a send would cost each of the library's voices memory.
    ALCint sends = -1;
    // The query reads the attribute from the device of the current context that init created.
    alcGetIntegerv(alcGetContextsDevice(alcGetCurrentContext()), ALC_MAX_AUXILIARY_SENDS, 1, &sends);
    EXPECT_EQ(sends, 0);
    SoundStore::get().clear();
    // Clearing the store and then destroying the device leaves no open device for the tests that
    // follow.
    OpenALDevice::destroy();
}

// In a fresh process: the driver list is read once, when OpenAL first starts.
void silentRunWithBogusDriver() {
    // ALSOFT_DRIVERS is the OpenAL Soft variable that picks backends. A name that matches none
    // makes initialisation fail, which is why it must be set before OpenAL first starts.
    setenv("ALSOFT_DRIVERS", "bogus", 1);
    kxtest::RecordingLog log;
    kxtest::TempDir dir{"silent"};
    std::string tone = dir.write("t.ogg", kxtest::encodeOgg(kxtest::sineWave(0.2, 22050, 1, 440, 0.5f), 1, 22050)).string();
    SoundStore& store = SoundStore::get();
    store.init();
    // Any failed check ends the child with code 1 and a message. The parent accepts only code 0
    // together with "SILENT OK" on stderr.
    auto fail = [](const char* what) {
        std::cerr << "FAILED: " << what << std::endl;
        std::exit(1);
    };
    if (store.soundWorks()) fail("sound works");
    if (!log.has("ERROR:Sound initialisation failure.")) fail("no failure line");
    // When sound does not work, both the buffered and the streamed loaders hand out NullAudio
    // instead of throwing, so Sound and Music objects can still be built and called.
    if (!dynamic_cast<NullAudio*>(store.getOgg(tone).get())) fail("no NullAudio");
    if (!dynamic_cast<NullAudio*>(store.getOggStream(tone).get())) fail("stream not NullAudio");
    Sound effect(tone);
    effect.play();
    effect.loop();
    if (effect.playing()) fail("effect plays");
    effect.stop();
    struct Ended : MusicListener {
        int ended = 0;
        void musicEnded(Music*) override { ended++; }
        void musicSwapped(Music*, Music*) override {}
    };
    auto listener = std::make_shared<Ended>();
    Music music(tone, true);
    music.addListener(listener);
    music.loop();
    music.setVolume(0.5f);
    music.fade(100, 0.0f, true);
    // On the silent path, one poll is enough for the listener to hear that the music ended, even
    // though a loop and a fade were requested.
    Music::poll(16);
    if (listener->ended != 1) fail("music did not end at once");
    store.setMusicOn(true);
    store.setSoundVolume(0.5f);
    // Once sound has failed, turning music on or setting a sound volume does not switch either on
    // again.
    if (store.isMusicOn() || store.soundsOn()) fail("switches turned on");
    std::cerr << "SILENT OK" << std::endl;
    std::exit(0);
}

TEST(SoundStoreDeathTest, SilentPathWithABogusDriverGivesNullAudioAndUsableHandles) {
    // The threadsafe style re-executes the test binary for the child, so OpenAL starts there with
    // the bogus driver list in force.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(silentRunWithBogusDriver(), ::testing::ExitedWithCode(0), "SILENT OK");
}

}  // namespace
}  // namespace tavix
