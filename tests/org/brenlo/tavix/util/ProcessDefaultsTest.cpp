#include "org/brenlo/tavix/util/ProcessDefaults.h"

#include <gtest/gtest.h>

#include <memory>

#include "org/brenlo/tavix/AppGameContainer.h"
#include "org/brenlo/tavix/Music.h"
#include "org/brenlo/tavix/openal/OpenALDevice.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "org/brenlo/tavix/particles/ParticleRandom.h"
#include "org/brenlo/tavix/util/Clock.h"
#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/SystemProperties.h"
#include "support/FakeClock.h"
#include "support/RecordingLog.h"

namespace tavix {
namespace {

using Names = std::vector<std::string>;

TEST(ProcessDefaults, NamesWhatATestChangedAndPutsItBack) {
    const ProcessDefaults::Snapshot saved = ProcessDefaults::save();
    EXPECT_EQ(ProcessDefaults::changed(saved), Names{});
    const auto log = Log::getLogSystem();
    const auto clock = Clock::getDefault();

    auto fake = std::make_shared<kxtest::FakeClock>();
    Clock::setDefault(fake);
    auto recorder = std::make_unique<kxtest::RecordingLog>();
    ParticleRandom::setSource([] { return 0.5f; });
    SystemProperties::set("kx.test.property", "on");
    EXPECT_EQ(ProcessDefaults::changed(saved),
              (Names{"clock", "log", "particle random source", "system properties"}));

    ProcessDefaults::restore(saved);
    EXPECT_EQ(ProcessDefaults::changed(saved), Names{});
    EXPECT_EQ(Log::getLogSystem(), log);
    EXPECT_EQ(Clock::getDefault(), clock);
    EXPECT_FALSE(ParticleRandom::getSource());
    EXPECT_FALSE(SystemProperties::get("kx.test.property"));
    recorder.reset();  // its own restore finds the log as it was
    EXPECT_EQ(Log::getLogSystem(), log);
}

TEST(ProcessDefaults, TheExitHookAndTheCurrentMusicAreListed) {
    const ProcessDefaults::Snapshot saved = ProcessDefaults::save();
    Music* const music = Music::currentMusic;
    AppGameContainer::setExitHook([](int) {});
    alignas(Music) unsigned char place[sizeof(Music)];  // never played: only its address is compared
    Music::currentMusic = reinterpret_cast<Music*>(place);
    EXPECT_EQ(ProcessDefaults::changed(saved), (Names{"exit hook", "current music"}));

    ProcessDefaults::restore(saved);
    EXPECT_EQ(ProcessDefaults::changed(saved), Names{});
    EXPECT_EQ(Music::currentMusic, music);
}

TEST(ProcessDefaults, AFreshSystemObjectInPlaceOfTheSavedOneIsNoChange) {
    const ProcessDefaults::Snapshot saved = ProcessDefaults::save();
    {
        kxtest::ScopedFakeClock fake;  // installs a fake, then null brings new system clocks back
        EXPECT_EQ(ProcessDefaults::changed(saved), (Names{"clock", "wall clock"}));
    }
    EXPECT_EQ(ProcessDefaults::changed(saved), Names{});
}

// A container closes the sound device as it ends and leaves a fresh store. The store saved before holds names
// of that gone device: putting it back would make every later sound call fail, so a fresh store stands for it.
TEST(ProcessDefaults, ASoundStoreWhoseDeviceWasClosedComesBackFresh) {
    SoundStore::get().init();
    const auto before = SoundStore::shared();
    ASSERT_TRUE(before->soundWorks()) << "the null driver opens a device";
    const ProcessDefaults::Snapshot saved = ProcessDefaults::save();

    OpenALDevice::destroy();
    SoundStore::get().clear();
    EXPECT_EQ(ProcessDefaults::changed(saved), Names{}) << "a fresh store in place of a dead one is no change";

    SoundStore::get().init();
    EXPECT_EQ(ProcessDefaults::changed(saved), Names{"sound store"});
    ProcessDefaults::restore(saved);
    EXPECT_NE(SoundStore::shared(), before);
    EXPECT_EQ(ProcessDefaults::changed(saved), Names{});
    SoundStore::get().init();
    EXPECT_TRUE(SoundStore::get().soundWorks());
    EXPECT_NO_THROW(SoundStore::get().setMusicVolume(0.5f));

    // As a container leaves it, also for the run's own check after this test.
    OpenALDevice::destroy();
    SoundStore::get().clear();
}

TEST(ProcessDefaults, TheGameAddsItsOwn) {
    static int setting = 1;
    ProcessDefaults::add(ProcessDefaults::value("game setting", [] { return setting; }, [](int v) { setting = v; }));
    const ProcessDefaults::Snapshot saved = ProcessDefaults::save();
    setting = 2;
    EXPECT_EQ(ProcessDefaults::changed(saved), Names{"game setting"});
    ProcessDefaults::restore(saved);
    EXPECT_EQ(setting, 1);
}

}  // namespace
}  // namespace tavix
