#include "kx/KX.h"

#include <malloc.h>

#include "kx/KXFactory.h"
#include "kx/data/Config.h"
#include "kx/data/Dictionary.h"
#include "kx/levels/BoardFile.h"
#include "kx/states/SplashScreen.h"
#include "kx/states/menus/GMenuContext.h"
#include "kx/states/menus/OptionsState.h"
#include "kx/states/messages/MessageBoxes.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"
#include "org/brenlo/tavix/platform/PictureArea.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/state/transition/FadeInTransition.h"
#include "org/brenlo/tavix/state/transition/FadeOutTransition.h"
#include "org/brenlo/tavix/state/transition/TransitionHooks.h"
#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/SystemProperties.h"

namespace kx {

namespace {

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
constexpr int FPS = 60;
constexpr int SPLASH_FADE_MS = 300;
constexpr int LEVEL_FADE_MS = 300;

std::unique_ptr<tavix::Transition> fadeFromBlack() {
    return std::make_unique<tavix::FadeInTransition>(tavix::Color(0.0f, 0.0f, 0.0f, 1.0f), LEVEL_FADE_MS);
}

std::unique_ptr<tavix::Transition> fadeToBlack() {
    return std::make_unique<tavix::FadeOutTransition>(tavix::Color(0.0f, 0.0f, 0.0f, 1.0f), LEVEL_FADE_MS);
}

// A field the level's kind needs; its absence fails the load.
template <class T>
const T& required(const std::optional<T>& field, const char* name, const std::string& key) {
    if (!field) throw tavix::TavixException("Level definition " + key + " has no " + name);
    return *field;
}

class KXStateHooks : public tavix::StateHooks {
public:
    bool isMessageCurrent() override { return Config::curMsg != nullptr; }
    void playMusic(const std::string& id) override { Config::getInstance().playMusic(id); }
    // A box belongs to the screen that raised it: one left up would be drawn over the next screen.
    void stateLeft() override { Config::dropMessage(); }
};

class KXTransitionHooks : public tavix::TransitionHooks {
public:
    std::shared_ptr<tavix::Image> getPackedSprite(const std::string& sheet, const std::string& sprite) override {
        if (!Config::spritesheets.contains(sheet)) return nullptr;
        return Config::getInstance().getImage(sheet, sprite);
    }
    std::shared_ptr<tavix::Font> getFont(const std::string& id) override { return Config::getInstance().getFont(id); }
    std::string getText(const std::string& key) override { return Dictionary::getInstance().get(key).value_or(""); }
    D getLevel(tavix::StateBasedGame& game) override { return game.level.LEVEL; }
    void setDrawFront(bool on) override { GMenuContext::getInstance().drawFront = on; }
};

// Particle sprites come from the registry's particle atlas once it is loaded.
std::shared_ptr<tavix::Image> particleSprite(const std::string& name) {
    if (!Config::spritesheets.contains("PARTICLES")) return nullptr;
    return Config::getInstance().getParticle(name);
}

std::string dictionaryTitle() { return Dictionary::getInstance().get("title").value_or(""); }

}  // namespace

KX::KX() : StateBasedGame(dictionaryTitle()) {
    setHooks(std::make_shared<KXStateHooks>());
    tavix::TransitionHooks::install(std::make_shared<KXTransitionHooks>());
    tavix::ParticleSystem::setImageProvider(particleSprite);
    Config::setGameFactory(std::make_shared<KXFactory>());
    Config::setMessageBoxFactory(std::make_shared<MessageBoxes>());
    Config::getInstance().loadOptions();
    addState(std::make_shared<SplashScreen>());
    enterState(D::SPLASHSCREEN,
               std::make_unique<tavix::FadeInTransition>(tavix::Color(0.0f, 0.0f, 0.0f, 1.0f), SPLASH_FADE_MS),
               nullptr);
}

int KX::main(int argc, char** argv) {
    tavix::SystemProperties::parseArgs(argc, argv);
    tavix::Log::checkVerboseLogSetting();
    try {
        auto game = std::make_shared<KX>();
        auto container = std::make_unique<tavix::AppGameContainer>(game);
        app = container.get();
        configure(*container);
        container->start();
        app = nullptr;
        // The failure that ended the loop is logged already.
        return container->endedOnFailure() ? 1 : 0;
    } catch (const std::exception& e) {
        app = nullptr;
        tavix::Log::error(e);
        return 1;
    }
}

void KX::chooseDisplay(tavix::AppGameContainer& container, bool fullscreen) {
    OptionsState::fullscreenAsked = fullscreen;
    const tavix::DisplayMode& desktop = container.getOriginalDisplayMode();
    if (fullscreen) {
        try {
            container.setDisplayMode(WIDTH, HEIGHT, true);
            return;
        } catch (const tavix::TavixException& e) {
            if (desktop.getWidth() <= 0 || desktop.getHeight() <= 0) throw;
            const bool scaled =
                tavix::PictureArea::fit(WIDTH, HEIGHT, desktop.getWidth(), desktop.getHeight()).isScaled();
            tavix::Log::warn(std::string(e.what()) + "; full screen at the desktop's " + desktop.toString() +
                             " instead, the picture " + (scaled ? "scaled to fit" : "at its own size, centred"));
        }
        try {
            container.setScaledDisplayMode(WIDTH, HEIGHT, desktop, true);
            return;
        } catch (const tavix::TavixException& e) {
            tavix::Log::warn(std::string(e.what()) + "; a window instead");
        }
    }
    container.setWindowToFit(WIDTH, HEIGHT);
}

void KX::configureMemory() {
    // Textures, font pages and decoded pictures are blocks of a megabyte and more that come and go with the
    // screens. Kept mapped on their own they go back to the system when freed, and the rows of a texture that
    // are never written take no memory; otherwise glibc raises its threshold at the first such free and later
    // ones land in the heap, whose holes the process keeps.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // A fixed mmap threshold leaves the trim threshold at 128 KB: the heap's top would go back to the system
    // whenever that much lies free there (after the effects warm-up, after a chain reaction's systems), and the
    // next frames' allocations, the software GL's included, would fault it in again page by page.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

void KX::configure(tavix::AppGameContainer& container) {
    configureMemory();
    chooseDisplay(container, !(Config::options && Config::options->getOptions().windowMode));
    container.setTargetFrameRate(FPS);
    container.setUpdateOnlyWhenVisible(false);
    container.setAlwaysRender(true);
    container.setSmoothDeltas(true);
    container.setVSync(false);
    container.setShowFPS(false);
    container.setVerbose(false);
    container.setIcon(ICON);
}

bool KX::closeRequested() {
    tavix::SoundStore::get().setMusicOn(false);
    tavix::SoundStore::get().setSoundsOn(false);
    return true;
}

void KX::loadLevel(D id, bool edit) {
    level.LEVEL = id;
    level.NEW_ACHIEVEMENT = level.NEW_SPECIAL = level.NEW_GAME = D::NULL_;
    level.STORY_BEFORE = level.STORY_AFTER = D::NULL_;
    level.NEW_SINS.clear();
    level.SPECIALS.clear();
    this->edit = edit;
    level.tiled = level.bonus = level.moves = false;

    if (id == D::MAP_STATE) {
        Config::getInstance().playMusic("MAIN");
        enterState(id, fadeToBlack(), fadeFromBlack());
        return;
    }
    if (id == D::ZONE_STATE || id == D::SUBMENU) {
        enterState(id, fadeToBlack(), fadeFromBlack());
        return;
    }

    try {
        copyDefinition(id);
    } catch (const std::exception& e) {
        tavix::Log::error(e);
        return;
    }

    Config::getInstance().playMusic(level.ZONE.name());
    if (reload) {
        D target = level.TYPE == D::JIGSAW ? D::JIGSAW : edit ? D::EDITOR : level.TYPE;
        enterState(target, nullptr, fadeFromBlack());
        reload = false;
    } else {
        enterState(level.TYPE == D::JIGSAW ? D::JIGSAW : D::LOADING, nullptr, fadeFromBlack());
    }
}

void KX::copyDefinition(D id) {
    const int number = id.idx;
    // Only LEVEL0 to LEVEL69 name levels; another constant with a small idx must not pass for one.
    if (number < 0 || number >= LevelDefinitions::ZONES * LevelDefinitions::LEVELS_PER_ZONE ||
        id != D::valueOf("LEVEL" + std::to_string(number)))
        throw tavix::TavixException("Not a level: " + id.name());
    const std::string key = LevelDefinitions::key(Config::MODUS, ZONE, number);
    std::optional<LevelDefinition> found = (levels ? *levels : LevelDefinitions::getInstance()).find(key);
    if (!found) throw tavix::TavixException("Level definition not found: " + key);
    const LevelDefinition& d = *found;

    level.PATH = LevelDefinitions::boardPath(Config::MODUS, ZONE, number);
    level.TYPE = d.TYPE;
    level.ZONE = d.ZONE;
    level.NEXT = d.NEXT;
    level.PREVIOUS = d.PREVIOUS;

    auto board = [&]() {
        const auto& blocks = required(d.BLOCKS, "BLOCKS", key);
        // The play states index the board and draw from the colours without further checks.
        if (blocks.empty()) throw tavix::TavixException("Level definition " + key + " has no colours");
        return blocks;
    };
    auto data = [&]() {
        const auto& cells = required(d.DATA, "DATA", key);
        bool shaped = cells.size() == size_t(BoardFile::ROWS);
        for (const auto& row : cells) shaped = shaped && row.size() == size_t(BoardFile::COLUMNS);
        if (!shaped) throw tavix::TavixException("Level definition " + key + " has a board of the wrong size");
        return cells;
    };

    if (d.TYPE == D::PUZZLE) {
        level.tiled = false;
        level.moves = true;
        level.MOVES = required(d.MOVES, "MOVES", key);
        level.BLOCKS = board();
        level.DATA = data();
    } else if (d.TYPE == D::JIGSAW) {
        level.tiled = false;
        level.NEW_ACHIEVEMENT = required(d.NEW_ACHIEVEMENT, "NEW_ACHIEVEMENT", key);
        if (d.STORY_BEFORE) level.STORY_BEFORE = *d.STORY_BEFORE;
        if (d.STORY_AFTER) level.STORY_AFTER = *d.STORY_AFTER;
    } else {
        level.tiled = true;
        level.BLOCKS = board();
        level.SPECIALS = required(d.SPECIALS, "SPECIALS", key);
        level.DOUBLE_TILED = required(d.DOUBLE_TILED, "DOUBLE_TILED", key);
        level.DATA = data();
        level.bonus = !level.SPECIALS.empty();
        if (d.NEW_SPECIAL) level.NEW_SPECIAL = *d.NEW_SPECIAL;
        if (d.NEW_SINS) level.NEW_SINS = *d.NEW_SINS;
        if (d.NEW_GAME) level.NEW_GAME = *d.NEW_GAME;
        if (d.STORY_BEFORE) level.STORY_BEFORE = *d.STORY_BEFORE;
    }
}

}  // namespace kx
