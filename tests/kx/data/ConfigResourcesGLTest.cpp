// Config as the registry of the resource list: what each item type registers, which failing item is
// skipped and which ends the loading, the getters, sounds and music at the option volumes, and loading as
// a whole.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "kx/KXFactory.h"
#include "kx/data/Config.h"
#include "kx/data/UserData.h"
#include "kx/states/layout/Achievement.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/Animation.h"
#include "org/brenlo/tavix/Music.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/XMLPackedSheet.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"
#include "org/brenlo/tavix/util/LoadingList.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "support/RecordingLog.h"
#include "support/LoopbackAudio.h"
#include "support/RecordingGameFactory.h"
#include "org/brenlo/tavix/platform/Platform.h"
#include "support/FakePlatform.h"
#include "support/TransitionStage.h"

namespace {

using kx::Config;
using kx::D;

// Tests Config's resource registry by feeding it XML resource lists and checking the static
// registries, the getters and the log. The fixture wires a recording game factory and a fake
// platform into the Config singleton before each test. Afterwards it clears the registries,
// deferred loading and the platform, so each test starts from empty registries while Config itself
// lives on. Lists are passed as byte spans over string literals. A failing item shows either in
// the returned skip count and the log's error lines, or in the exception that ends the loading.
// Later tests drive sounds and music through the sound store, the cursor option through a
// transition stage, and the whole start through the factory's recorded calls.
std::span<const unsigned char> bytes(const std::string& s) {
    return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

// The ids named by the error lines of a log: "ERROR:Failed to load resource <type> <id>".
std::vector<std::string> failedIds(const kxtest::RecordingLog& log) {
    std::vector<std::string> ids;
    const std::string prefix = "ERROR:Failed to load resource ";
    for (const auto& line : log.lines()) {
        // Only lines that begin with the prefix count; rfind at position 0 is a starts-with test.
        if (line.rfind(prefix, 0) != 0) continue;
        std::string rest = line.substr(prefix.size());
        // For "sound GONE: no file", rest is "sound GONE: no file", the text after its first space
        // is "GONE: no file", and cutting at the first space or colon leaves "GONE".
        std::string id = rest.substr(rest.find(' ') + 1);
        ids.push_back(id.substr(0, id.find_first_of(" :")));
    }
    return ids;
}

// Config is a singleton, so its static registries outlive a test; this fixture's TearDown empties
// them so no id carries over.
class ConfigResourcesTest : public ::testing::Test {
protected:
    // Cursors are made by the platform; the offscreen one makes none.
    void SetUp() override {
        // The factory must be in place before any badge item or init, since badges and states are
        // made through it.
        Config::setGameFactory(factory);
        tavix::Platform::setDefault(platform);
    }
    void TearDown() override {
        // Empties the registries so ids registered in one test cannot satisfy lookups in the next.
        kxtest::clearResources();
        // init switches deferred loading on, so it is reset here to keep later tests loading at
        // once.
        tavix::LoadingList::setDeferredLoading(false);
        tavix::Platform::setDefault(nullptr);
    }

    // Members are built before SetUp runs, so this platform exists when SetUp installs it as the
    // default.
    std::shared_ptr<kxtest::FakePlatform> platform = std::make_shared<kxtest::FakePlatform>();

    kxtest::LoopbackAudio audio;
    // Its options supply the 0.7 volumes that the sound and music tests expect when no volume is
    // given.
    kxtest::UserData data;
    std::shared_ptr<kxtest::RecordingGameFactory> factory = std::make_shared<kxtest::RecordingGameFactory>();
    // A reference to the singleton, not a copy, so every test works on the same Config that
    // TearDown resets.
    Config& config = Config::getInstance();
};

// One list of every item type; its one failing item, a sound, is skipped.
const char* FIXTURE = R"(<?xml version="1.0" encoding="UTF-8"?>
<resources>
  <item type="sheets_nearest" id="SPRITES">sprites</item>
  <item type="sheets_linear" id="ADVALVAS">advalvas</item>
  <group><item type="image" id="PIC">back/swap_top.png</item></group>
  <item type="image" id="PIC">back/bg_menu_top.png</item>
  <item type="wallpaper" id="W">back/bg_menu_top.png</item>
  <item type="sprites" id="WALLS" sheet="SPRITES" width="50" height="50" spacing="0"/>
  <item type="anim" id="LOCKS" width="50" height="50" frames="0" duration="200"/>
  <item type="anim" id="CHECKBOX_WINDOW" width="64" height="64" frames="6" duration="70"/>
  <item type="sprites" id="SINS" sheet="SPRITES" width="130" height="130" spacing="0"/>
  <item type="font" id="fW19" comments="the badges' captions"/>
  <item type="achSins" id="SIN1" sprite="1" lbl="sin1" sx="80" sy="197"/>
  <item type="sound" id="CLICK">click.ogg</item>
  <item type="sound" id="GONE">no_such_sound.ogg</item>
  <item type="sound" id="CLICK">cancel.ogg</item>
  <item type="music" id="MAIN">main.ogg</item>
  <item type="emitter" id="SCORE">score.xml</item>
</resources>)";

// loadItems returns how many items it skipped, here 1 for the GONE sound, and the log's error
// lines name that id alone.
TEST_F(ConfigResourcesTest, EveryItemTypeRegistersAndASoundThatFailsIsPrintedAndSkipped) {
    kxtest::RecordingLog log;
    EXPECT_EQ(config.loadItems(bytes(FIXTURE)), 1);
    EXPECT_EQ(failedIds(log), std::vector<std::string>{"GONE"});

    // Nested items count, and a later id replaces the earlier one.
    ASSERT_TRUE(config.getImage("PIC"));
    EXPECT_NE(config.getImage("PIC")->toString().find("bg_menu_top"), std::string::npos);
    EXPECT_EQ(Config::images.size(), 1u);  // the unknown type registered nothing
    EXPECT_EQ(Config::sprites.size(), 2u);  // WALLS and SINS
    EXPECT_EQ(config.getSpriteSheet("WALLS")->getHorizontalCount(), 20);
    EXPECT_EQ(config.getSpriteSheet("WALLS")->getVerticalCount(), 7);
    ASSERT_TRUE(config.getAnimation("LOCKS"));
    // An anim with frames="0" still registers, just without frames.
    EXPECT_EQ(config.getAnimation("LOCKS")->getFrameCount(), 0);
    ASSERT_TRUE(config.getAnimation("CHECKBOX_WINDOW"));
    EXPECT_EQ(config.getAnimation("CHECKBOX_WINDOW")->getFrameCount(), 6);
    // Frame 5, the last of 6, has the listed duration of 70.
    EXPECT_EQ(config.getAnimation("CHECKBOX_WINDOW")->getDuration(5), 70);
    EXPECT_EQ(config.getAnimation("CHECKBOX_WINDOW")->getWidth(), 64);
    ASSERT_TRUE(config.getFont("fW19"));
    // CLICK is listed twice and GONE fails, so one sound remains.
    EXPECT_EQ(Config::sounds.size(), 1u);
    // Music is registered as a path under resources/music/ rather than opened, so a missing track
    // fails only when it is played.
    EXPECT_EQ(Config::music.at("MAIN"), "resources/music/main.ogg");
    EXPECT_EQ(Config::emitters.size(), 1u);

    // The badge reached the badge maker with its cell, caption and place.
    EXPECT_EQ(Config::achSins.size(), 1u);
    EXPECT_TRUE(Config::achSins.contains("SIN1"));
    // The recording factory keeps one entry for each badge it was asked to make.
    ASSERT_EQ(factory->badges.size(), 1u);
    EXPECT_EQ(factory->badges[0].textId, "sin1");
    EXPECT_EQ(factory->badges[0].x, 80);
    EXPECT_EQ(factory->badges[0].y, 197);
    // sprite="1" picks column 1, row 0 of the SINS sheet, whose cells are 130 wide; the matching
    // width and texture offset show that the badge image is that cell.
    EXPECT_EQ(factory->badges[0].image->getWidth(), 130);
    EXPECT_EQ(factory->badges[0].image->getTextureOffsetX(),
              config.getSpriteSheet("SINS")->getSubImage(1, 0)->getTextureOffsetX());
}

// Any other failing item would leave a screen without what it draws: loading stops at it, names it once and
// registers nothing after it.
TEST_F(ConfigResourcesTest, AnyOtherFailingItemEndsTheLoadingNamingIt) {
    // atlas registers the SPRITES sheet and the SINS cells, so each case that uses it fails on its
    // own item rather than on a missing atlas; font adds fW19.
    const std::string atlas = R"(<item type="sheets_nearest" id="SPRITES">sprites</item>
        <item type="sprites" id="SINS" sheet="SPRITES" width="130" height="130" spacing="0"/>)";
    const std::string font = R"(<item type="font" id="fW19"/>)";
    // Each case holds the items loaded first, the item that must fail, and the type and id the
    // exception must name.
    struct Case {
        std::string before, item, failure;
    } cases[] = {
        {"", R"(<item type="image" id="GONE">back/no_such_picture.png</item>)", "image GONE"},
        {"", R"(<item type="sheets_nearest" id="ATLAS">no_such_atlas</item>)", "sheets_nearest ATLAS"},
        {"", R"(<item type="font" id="fNone"/>)", "font fNone"},
        {atlas, R"(<item type="sprites" id="TILES" sheet="SPRITES" width="5x" height="50" spacing="0"/>)",
         "sprites TILES"},
        {atlas, R"(<item type="sprites" id="SPECIALS" sheet="NO_ATLAS" width="130" height="130" spacing="0"/>)",
         "sprites SPECIALS"},
        {atlas, R"(<item type="sprites" id="ACHIEVEMENTS" sheet="SPRITES" width="130" height="131" spacing="0"/>)",
         "sprites ACHIEVEMENTS"},
        {atlas, R"(<item type="sprites" id="GLOBALS" sheet="SPRITES" width="0" height="130" spacing="0"/>)",
         "sprites GLOBALS"},
        {atlas, R"(<item type="anim" id="CHECKBOX_CURSOR" width="64" height="64" frames="7" duration="70"/>)",
         "anim CHECKBOX_CURSOR"},
        {atlas, R"(<item type="achSins" id="SIN0" sprite="0" lbl="sin0" sx="251" sy="165"/>)", "achSins SIN0"},
        {atlas + font, R"(<item type="achSins" id="SIN8" sprite="8" lbl="sin8" sx="0" sy="0"/>)", "achSins SIN8"},
        {"", R"(<item type="emitter" id="BROKEN">no_such_effect.xml</item>)", "emitter BROKEN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        // Each case starts from empty registries, so nothing from an earlier case helps or hinders
        // it.
        kxtest::clearResources();
        kxtest::RecordingLog log;
        // AFTER follows the failing item, so finding it unregistered at the end shows the loading
        // stopped at the failure.
        std::string list = "<resources>" + c.before + c.item +
                           R"(<item type="image" id="AFTER">back/swap_top.png</item></resources>)";
        try {
            config.loadItems(bytes(list));
            // ADD_FAILURE, unlike FAIL, does not return from the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "loaded";
        } catch (const tavix::TavixException& e) {
            // The message names the type and the id, and the underlying error is kept as the
            // cause.
            EXPECT_EQ(std::string(e.what()), "Failed to load resource " + c.failure);
            EXPECT_NE(e.getCause(), nullptr);
        }
        EXPECT_EQ(config.getImage("AFTER"), nullptr);
        // Said once, by whoever ends the start.
        EXPECT_EQ(failedIds(log), std::vector<std::string>{});
    }
}

// The one-argument getters answer nullptr for an unknown id. The two-argument image getter throws
// for an unknown atlas but answers nullptr for an unknown sprite in a known atlas.
TEST_F(ConfigResourcesTest, GettersGiveNoneForUnknownIdsAndRaiseForAnUnknownAtlas) {
    config.loadItems(bytes(FIXTURE));
    EXPECT_EQ(config.getImage("NOPE"), nullptr);
    EXPECT_EQ(config.getFont("NOPE"), nullptr);
    EXPECT_EQ(config.getSpriteSheet("NOPE"), nullptr);
    EXPECT_EQ(config.getAnimation("NOPE"), nullptr);
    EXPECT_THROW(config.getImage("NOPE", "X"), tavix::TavixException);
    EXPECT_EQ(config.getImage("ADVALVAS", "NOPE"), nullptr);
    ASSERT_NE(config.getImage("ADVALVAS", "SUN"), nullptr);
    // Repeated lookups give the same object, so a sprite's sub-image is kept rather than made on
    // each call.
    EXPECT_EQ(config.getImage("ADVALVAS", "SUN"), config.getImage("ADVALVAS", "SUN"));
    EXPECT_EQ(config.getImage("ADVALVAS", "SUN")->getWidth(), 913);
    // The particle atlas is not in this list.
    EXPECT_THROW(config.getParticle("particle"), tavix::TavixException);
    // The same shared objects for every caller.
    EXPECT_EQ(config.getAnimation("CHECKBOX_WINDOW"), config.getAnimation("CHECKBOX_WINDOW"));
}

// getSystem builds a new particle system on each call from the emitter document registered under
// the id, with an optional particle image name. The two systems are distinct objects with the same
// emitters, and an unknown id throws.
TEST_F(ConfigResourcesTest, EachSystemIsNewFromTheSharedDocument) {
    config.loadItems(bytes(FIXTURE));
    auto first = config.getSystem("SCORE");
    auto second = config.getSystem("SCORE", "particle.png");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->getId(), "SCORE");
    EXPECT_EQ(first->getEmitters().size(), second->getEmitters().size());
    EXPECT_FALSE(first->getEmitters().empty());
    EXPECT_THROW(config.getSystem("NOPE"), tavix::TavixException);
}

// Loads the list the game ships through the real factory, so badges become real achievements; no
// item may be skipped, and each registry must hold its listed count.
TEST_F(ConfigResourcesTest, TheShippedListRegistersEveryItem) {
    Config::setGameFactory(std::make_shared<kx::KXFactory>());
    kxtest::RecordingLog log;
    EXPECT_EQ(config.loadItems(tavix::ResourceLoader::getResourceBytes(Config::RESOURCE_LIST)), 0);
    EXPECT_EQ(failedIds(log), std::vector<std::string>{});
    EXPECT_EQ(Config::emitters.size(), 31u);
    EXPECT_EQ(Config::spritesheets.size(), 8u);
    EXPECT_EQ(Config::images.size(), 9u);
    EXPECT_EQ(Config::sprites.size(), 25u);
    EXPECT_EQ(Config::anims.size(), 4u);
    EXPECT_EQ(Config::fonts.size(), 31u);
    EXPECT_EQ(Config::cursors.size(), 3u);
    EXPECT_EQ(Config::music.size(), 8u);
    EXPECT_EQ(Config::sounds.size(), 20u);  // SOLVE is listed twice
    EXPECT_EQ(Config::achMatch3.size(), 7u);
    EXPECT_EQ(Config::achPuzzle.size(), 7u);
    EXPECT_EQ(Config::achEndur.size(), 7u);
    EXPECT_EQ(Config::achSins.size(), 8u);
    EXPECT_EQ(Config::achSpecMatch3.size(), 6u);
    EXPECT_EQ(Config::achSpecEndur.size(), 6u);
    EXPECT_EQ(Config::achGlobal.size(), 6u);

    // Badges: the cell of the sprite number in the sheet of the badge's kind, caption and place as listed.
    struct Badge {
        // The registry of the badge's kind; each kind of badge has its own registry.
        const Config::Registry<kx::Achievement>* registry;
        const char* id;
        const char* sheet;
        int cell;
        const char* text;
        int x, y;
    } badges[] = {{&Config::achMatch3, "ACH0", "ACHIEVEMENTS", 0, "ach0", 251, 165},
                  {&Config::achEndur, "ACH6", "ACHIEVEMENTS", 6, "ach6", 444, 141},
                  {&Config::achSins, "SIN0", "SINS", 0, "sin0", 251, 165},
                  {&Config::achSins, "SIN7", "SINS", 7, "sin7", 444, 335},
                  {&Config::achSpecMatch3, "SPEC2", "SPECIALS", 2, "spec2", 257, 236},
                  {&Config::achSpecEndur, "SPEC6", "SPECIALS", 6, "spec6", 257, 236},
                  {&Config::achGlobal, "GLO0", "GLOBALS", 0, "glo0", 450, 338},
                  {&Config::achGlobal, "GLO5", "GLOBALS", 5, "glo5", 819, 151}};
    // Each sampled badge must carry the cell its sprite number names in its kind's sheet. Texture
    // offsets are compared, so the badge image need not be the same object as the cell fetched
    // here.
    for (const auto& b : badges) {
        SCOPED_TRACE(b.id);
        ASSERT_TRUE(b.registry->contains(b.id));
        const kx::Achievement& made = *b.registry->at(b.id);
        EXPECT_EQ(made.getTextId(), b.text);
        EXPECT_EQ(made.getX(), b.x);
        EXPECT_EQ(made.getY(), b.y);
        auto cell = config.getSpriteSheet(b.sheet)->getSubImage(b.cell, 0);
        EXPECT_EQ(made.getImage()->getTextureOffsetX(), cell->getTextureOffsetX());
        EXPECT_EQ(made.getImage()->getTextureOffsetY(), cell->getTextureOffsetY());
    }
    // SPEC2 is listed only among the match-3 specials, and the endurance specials are a separate
    // registry.
    EXPECT_FALSE(Config::achSpecEndur.contains("SPEC2"));

    // What the game looks up by id resolves.
    for (const char* sheet : {"JIGSAWS", "ZONES", "PARTICLES", "OTHER", "ADVALVAS", "SPRITES", "MESSAGES", "EMO"}) {
        EXPECT_TRUE(Config::spritesheets.contains(sheet)) << sheet;
    }
    for (const char* sprite : {"ARROW_UP", "ARROW_DOWN", "SUN", "CLOUD1", "BLOCK_LEFT"}) {
        EXPECT_NE(config.getImage("ADVALVAS", sprite), nullptr) << sprite;
    }
    EXPECT_NE(config.getImage("OTHER", "TITLE"), nullptr);
    for (const char* id : {"SWAP_TOP", "SWAP_BOTTOM", "BG_MENU_BOTTOM", "BG_MENU_TOP"}) {
        EXPECT_NE(config.getImage(id), nullptr) << id;
    }
    for (const char* id : {"fMOn50", "fMOff50", "fW19", "fW70", "fW30", "fS15", "fB35"}) {
        EXPECT_NE(config.getFont(id), nullptr) << id;
    }
    for (const char* id : {"CLICK", "CANCEL", "DUMB", "JUMP", "BUTTON", "SOLVE"}) EXPECT_TRUE(Config::sounds.contains(id)) << id;
    EXPECT_EQ(config.getAnimation("BUTTONS_LOCKS")->getFrameCount(), 9);
    EXPECT_EQ(config.getAnimation("LOCKS")->getDuration(8), 200);
    EXPECT_EQ(config.getSpriteSheet("CHARACTERS_LARGE")->getWidth() / 281, config.getSpriteSheet("CHARACTERS_LARGE")->getHorizontalCount());
    // Unlike the fixture, the shipped list carries the particle atlas, so this lookup succeeds.
    EXPECT_NE(config.getParticle("particle.png"), nullptr);
}

// playSound takes an optional volume that defaults to the option's sound volume. A volume of 0
// switches the store's sounds off; any other volume switches them on and becomes the store volume.
TEST_F(ConfigResourcesTest, SoundsPlayAtTheSquareOfTheirVolumeAndZeroSwitchesThemOff) {
    config.loadItems(bytes(FIXTURE));
    tavix::SoundStore& store = tavix::SoundStore::get();
    config.playSound("CLICK", 0.0f);
    EXPECT_FALSE(store.soundsOn());
    config.playSound("CLICK");  // the option's 0.7
    EXPECT_TRUE(store.soundsOn());
    EXPECT_FLOAT_EQ(store.getSoundVolume(), 0.7f);
    // The handle and the store each scale by the store's volume.
    int playing = -1;
    // Looks for a source that is playing the click; if several play, the last index wins.
    for (int i = 0; i < store.getSourceCount(); i++) {
        if (store.isPlaying(i)) playing = i;
    }
    ASSERT_GE(playing, 0);
    ALfloat gain = 0;
    // The gain of 0.49 is 0.7 × 0.7, the store's 0.7 applied on top of the handle's 0.7.
    alGetSourcef(store.getSource(playing), AL_GAIN, &gain);
    EXPECT_NEAR(gain, 0.49f, 1e-5);
    // The first argument is the sound volume, so the next call without a volume switches sounds
    // off.
    Config::options->saveOptions(0.0f, 0.7f, false, false);
    config.playSound("CLICK");
    EXPECT_FALSE(store.soundsOn());
    // An explicit volume overrides the saved option of 0.
    config.playSound("CLICK", 0.5f);
    EXPECT_TRUE(store.soundsOn());
    // An unregistered or empty id plays nothing and does not fail.
    config.playSound("NO_SUCH_SOUND", 0.5f);
    config.playSound("", 0.5f);
}

// playMusic changes track only when the id differs, ignoring case, and the volume is above 0. It
// then records the id in MUSIC_ID and sets the store's music volume.
TEST_F(ConfigResourcesTest, MusicChangesOnlyForAnotherTrackAtAVolumeAboveZero) {
    config.loadItems(bytes(
        R"(<resources><item type="music" id="MAIN">main.ogg</item><item type="music" id="ZONE3">zone3.ogg</item>
           <item type="music" id="BROKEN">no_such.ogg</item></resources>)"));
    config.playMusic("MAIN");
    ASSERT_TRUE(config.m);
    // The raw pointer is kept to check that the next two calls leave the same track in place.
    tavix::Music* main = config.m.get();
    EXPECT_EQ(Config::MUSIC_ID, "MAIN");
    EXPECT_EQ(tavix::Music::currentMusic, main);
    // Without a volume argument, the option's 0.7 applies.
    EXPECT_FLOAT_EQ(tavix::SoundStore::get().getMusicVolume(), 0.7f);

    config.playMusic("main");  // the same track, any case: nothing
    EXPECT_EQ(config.m.get(), main);
    EXPECT_EQ(Config::MUSIC_ID, "MAIN");
    config.playMusic("ZONE3", 0.0f);  // volume 0: the track stays
    EXPECT_EQ(config.m.get(), main);
    EXPECT_EQ(Config::MUSIC_ID, "MAIN");

    config.playMusic("ZONE3", 0.4f);
    ASSERT_TRUE(config.m);
    // The new track may be made at the old one's freed address, so its identity is not compared.
    EXPECT_EQ(tavix::Music::currentMusic, config.m.get());
    EXPECT_EQ(Config::MUSIC_ID, "ZONE3");
    EXPECT_FLOAT_EQ(tavix::SoundStore::get().getMusicVolume(), 0.4f);
    EXPECT_TRUE(tavix::SoundStore::get().isMusicOn());

    // A track that cannot be opened: silence, and asking again does nothing until another is asked for.
    config.playMusic("BROKEN");
    EXPECT_FALSE(config.m);
    EXPECT_EQ(Config::MUSIC_ID, "BROKEN");
    config.playMusic("BROKEN");
    EXPECT_FALSE(config.m);
    // A different id opens a track again.
    config.playMusic("ZONE3");
    EXPECT_TRUE(config.m);
}

// setCursor reads the cursor option: off leaves the platform's own pointer, seen as null; on
// installs the registered custom cursor.
TEST_F(ConfigResourcesTest, TheCursorOptionPicksTheCustomCursorOrThePlatformPointer) {
    ASSERT_EQ(config.loadItems(bytes(R"(<resources><item type="cursor" id="CURSOR_SEEK">mouse/cursor_seek.png</item>
        </resources>)")), 0);
    kxtest::TransitionStage stage;
    config.setCursor(stage.container);
    EXPECT_EQ(stage.platform->cursor, nullptr);
    // The third argument is the cursor option.
    Config::options->saveOptions(0.7f, 0.7f, true, false);
    config.setCursor(stage.container);
    EXPECT_EQ(stage.platform->cursor, Config::cursors.at("CURSOR_SEEK"));
    Config::options->saveOptions(0.7f, 0.7f, false, false);
    config.setCursor(stage.container);
    EXPECT_EQ(stage.platform->cursor, nullptr);
}

// init makes the effects and the backdrop, then each state through the factory in a fixed order,
// adds the states to the game and initialises each once.
TEST_F(ConfigResourcesTest, LoadingMakesTheStatesInOrderAndInitialisesThemOnce) {
    kxtest::TransitionStage stage;
    // The splash screen is added beforehand, so it counts among the 22 states but Config never
    // initialises it.
    stage.game->addState(std::make_shared<kxtest::CountingState>(D::SPLASHSCREEN));
    config.init(stage.container, *stage.game);
    ASSERT_TRUE(Config::isFinnished);
    std::vector<std::string> expected{"effects", "backdrop"};
    for (D id : {D::PROFILES, D::PROFILE, D::OPTIONS, D::CREDITS, D::DELETE, D::EXIT, D::QUIT, D::MAP_STATE,
                 D::ZONE_STATE, D::SCORES, D::ACHIEVEMENTS, D::TUTORIAL, D::LOADING, D::JIGSAW, D::MATCH3, D::PUZZLE,
                 D::ENDUR, D::EDITOR, D::PAUSED, D::MENU, D::SUBMENU}) {
        expected.push_back("state " + id.name());
    }
    EXPECT_EQ(factory->calls, expected);
    // The 21 made states plus the splash screen.
    EXPECT_EQ(stage.game->getStateCount(), 22);
    for (const auto& state : factory->states) EXPECT_EQ(state->inits, 1) << state->id.name();
    EXPECT_EQ(std::static_pointer_cast<kxtest::CountingState>(stage.game->getState(D::SPLASHSCREEN))->inits, 0);
    // Loading also fills the swap images and arrows that Config keeps as statics.
    EXPECT_TRUE(Config::swap_top && Config::swap_bottom && Config::arr_up && Config::arr_down);
    EXPECT_EQ(Config::MUSIC_ID, "MAIN");
    // Loading ends by switching to deferred loading, which TearDown resets.
    EXPECT_TRUE(tavix::LoadingList::isDeferredLoading());

    // A second init does nothing.
    config.init(stage.container, *stage.game);
    EXPECT_EQ(factory->calls.size(), expected.size());
}

// When making a state throws, init is marked initialised but not finished, and it logs a general
// error followed by the cause's message. It also stops the container as failed.
TEST_F(ConfigResourcesTest, AFailureOutsideTheItemsLeavesLoadingUnfinishedAndEndsTheRunAsFailed) {
    kxtest::TransitionStage stage;
    kxtest::RecordingLog log;
    Config::setGameFactory(nullptr);
    auto broken = std::make_shared<kxtest::RecordingGameFactory>();
    struct NoStates : kxtest::RecordingGameFactory {
        std::shared_ptr<tavix::GameState> makeState(D) override { throw tavix::TavixException("no screens"); }
    };
    // This factory throws on the first state it is asked for, so the failure comes after the items
    // rather than in them.
    Config::setGameFactory(std::make_shared<NoStates>());
    config.init(stage.container, *stage.game);
    EXPECT_TRUE(config.isInitialized);
    EXPECT_FALSE(Config::isFinnished);
    std::vector<std::string> errors;
    for (const auto& line : log.lines())
        if (line.rfind("ERROR:", 0) == 0) errors.push_back(line);
    EXPECT_EQ(errors, (std::vector<std::string>{"ERROR:Loading the resources failed", "ERROR:no screens"}));
    // The splash screen would otherwise wait for ever on the loading.
    EXPECT_FALSE(stage.container.running());
    EXPECT_TRUE(stage.container.endedOnFailure());
}

}  // namespace
