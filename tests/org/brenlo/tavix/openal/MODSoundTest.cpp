/*
 * Plays a module built in memory through Music and SoundStore on a loopback audio device. The
 * module must make sound, end when played and go on when looped, and refuse positioning and use as
 * a sound effect. Clearing the store must let the old store go, and a corrupt file must fail to
 * load and leave the umask as it was. The test drives time itself by rendering frames and then
 * polling, so the end of the song is measured in rendered milliseconds.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>

#include "org/brenlo/tavix/Music.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/openal/MODSound.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "support/LoopbackAudio.h"
#include "support/RecordingLog.h"
#include "support/TempDir.h"

namespace tavix {
namespace {

/// A four-channel module: one looping square-wave sample, one note on the first row, and a pattern break
/// after eight rows, so one pass lasts 8 rows x 6 ticks x 20 ms = 0.96 s.
std::string tinyModule() {
    // The module opens with a twenty-byte title, then 31 sample headers of 30 bytes each, in the
    // 31-sample layout that the "M.K." tag marks.
    std::string mod(20, '\0');
    // Writes a 16-bit value with the high byte first, the order in which the module stores its
    // numbers.
    auto word = [&](int v) {
        mod += char((v >> 8) & 0xFF);
        mod += char(v & 0xFF);
    };
    for (int s = 0; s < 31; s++) {
        mod += std::string(22, '\0');
        // Only the first sample holds data: 256 words at full volume 64, with a loop over all of
        // it, so the note sounds for as long as the pattern runs. The other samples have a loop
        // length of 1.
        bool used = s == 0;
        word(used ? 256 : 0);  // length in words
        mod += '\0';           // finetune
        mod += char(used ? 64 : 0);
        word(0);               // loop start
        word(used ? 256 : 1);  // loop length
    }
    mod += char(1);    // song length
    mod += char(127);  // restart
    // This is a 128-entry order table of zeros, and a song length of 1 plays only its first entry,
    // pattern 0.
    mod += std::string(128, '\0');
    mod += "M.K.";
    std::string pattern(64 * 4 * 4, '\0');
    // Each cell takes 4 bytes: the high nibble of the sample with the top bits of the period, the
    // low byte of the period, the low nibble of the sample with the effect, and the effect's
    // parameter.
    auto cell = [&](int row, int channel, int sample, int period, int effect, int param) {
        std::size_t at = std::size_t(row * 4 + channel) * 4;
        pattern[at] = char((sample & 0xF0) | (period >> 8));
        pattern[at + 1] = char(period & 0xFF);
        pattern[at + 2] = char(((sample & 0x0F) << 4) | effect);
        pattern[at + 3] = char(param);
    };
    // On row 0, sample 1 starts at period 428, and effect F with 6 sets 6 ticks per row. Effect D
    // on row 7 breaks to the next pattern, so only eight of the 64 rows play.
    cell(0, 0, 1, 428, 0xF, 6);
    cell(7, 1, 0, 0, 0xD, 0);
    mod += pattern;
    // The 512 signed sample bytes switch between 100 and -100 every 16 bytes, a square wave with a
    // 32-byte period.
    for (int i = 0; i < 512; i++) mod += char((i / 16) % 2 ? 100 : -100);
    return mod;
}

class ModuleMusic : public ::testing::Test {
protected:
    kxtest::LoopbackAudio audio;
    kxtest::TempDir dir{"module"};
};

TEST_F(ModuleMusic, ASyntheticModuleSoundsAndEndsWhenNotLooping) {
    Music music(dir.write("tiny.mod", tinyModule()).string());
    auto ends = std::make_shared<kxtest::MusicEvents>();
    music.addListener(ends);
    music.play();
    std::vector<float> out;
    int endedAt = -1;
    // Each step renders 441 frames, which is 10 ms at 44100 frames per second, then polls Music
    // with the same 10 ms. The loop stops when the end listener fires or after 4 s.
    for (int ms = 0; ms < 4000 && endedAt < 0; ms += 10) {
        auto part = audio.render(441);
        out.insert(out.end(), part.begin(), part.end());
        Music::poll(10);
        if (ends->ended) endedAt = ms;
    }
    EXPECT_GT(kxtest::LoopbackAudio::leftRms(out, 2048, 44100 / 2), 0.02);
    // One pass lasts 0.96 s, so the end may come no sooner than 900 ms and no later than 2 s.
    EXPECT_GE(endedAt, 900);
    EXPECT_LE(endedAt, 2000);
}

TEST_F(ModuleMusic, ALoopingModuleGoesOnPastItsEnd) {
    Music music(dir.write("loop.MOD", tinyModule()).string());
    auto ends = std::make_shared<kxtest::MusicEvents>();
    music.addListener(ends);
    music.loop();
    auto out = audio.playFor(3000);
    EXPECT_EQ(ends->ended, 0);
    // The sound is measured late in the 3 s of rendering, well past the point where a single pass
    // would have ended.
    EXPECT_GT(kxtest::LoopbackAudio::leftRms(out, 44100 * 5 / 2, 44100 * 3), 0.02);
    EXPECT_TRUE(music.playing());
}

TEST_F(ModuleMusic, ModulesRefusePositioningAndEffects) {
    SoundStore::get().init();
    auto module = SoundStore::get().getMOD(dir.write("m.mod", tinyModule()).string());
    EXPECT_EQ(module->playAsSoundEffect(1, 1, false), -1);
    // The unary plus turns each captureless lambda into a plain function pointer, so both have one
    // type and fit in the braced list.
    for (auto call : {+[](Audio& a) { a.getPosition(); }, +[](Audio& a) { a.setPosition(1); }}) {
        try {
            call(*module);
            ADD_FAILURE() << "positioned";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Positioning on modules is not currently supported");
        }
    }
}

TEST_F(ModuleMusic, ClearingTheStoreWhileAModulePlaysFreesTheOldStore) {
    // The weak pointer expires only if clearing the store drops it and nothing left behind by the
    // destroyed Music still holds it.
    std::weak_ptr<SoundStore> old = SoundStore::shared();
    {
        Music music(dir.write("playing.mod", tinyModule()).string());
        music.loop();
        audio.playFor(100);
        EXPECT_TRUE(music.playing());
    }
    SoundStore::get().clear();
    EXPECT_TRUE(old.expired());
}

TEST_F(ModuleMusic, ACorruptModuleFailsToLoadAndSoundGoesOn) {
    kxtest::RecordingLog log;
    // The module's header is 1084 bytes (20 + 31 × 30 + 2 + 128 + 4), so keeping 1100 bytes leaves
    // only 16 of the pattern's 1024.
    std::string cut = tinyModule().substr(0, 1100);
    const mode_t umaskBefore = ::umask(022);
    for (const std::string& bytes : {std::string("not a module"), cut}) {
        EXPECT_THROW(Music(dir.write("bad.mod", bytes).string()), TavixException);
        // Files the game makes afterwards keep the player's modes.
        const mode_t after = ::umask(022);
        // umask returns the mask it replaces, so reading 022 back shows the failed load left the
        // mask as the test set it.
        EXPECT_EQ(after, mode_t(022)) << "the umask after a module that did not load";
    }
    ::umask(umaskBefore);
    // A good module must still sound after the failed loads.
    Music good(dir.write("good.mod", tinyModule()).string());
    good.play();
    EXPECT_GT(kxtest::LoopbackAudio::leftRms(audio.playFor(500), 2048, 44100 / 2), 0.02);
}

}  // namespace
}  // namespace tavix
