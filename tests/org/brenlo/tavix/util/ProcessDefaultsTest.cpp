#include "org/brenlo/tavix/util/ProcessDefaults.h"

#include <gtest/gtest.h>

#include <memory>

#include "org/brenlo/tavix/AppGameContainer.h"
#include "org/brenlo/tavix/Music.h"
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
