/*
 * Config is the process-wide registry behind the game. It reads the packed resource list into
 * name-keyed maps of images, sounds, music paths, fonts, cursors, atlases, cell grids, animations,
 * badges and particle documents, then has the game factory make the effects facade, the menu
 * backdrop and every state before it initialises them. It also plays sounds and music at the saved
 * volumes, opens the three saved files under one folder lock, and turns the first queued profile
 * message into the current message box. Its statics, the instance's flag and its music player are
 * listed with ProcessDefaults, so a test's guard can put them back.
 */
#include "kx/data/Config.h"
#include "kx/games/effects/Effects.h"
#include "kx/states/messages/MessageBox.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <iostream>
#include <stdexcept>

#include "kx/utils/UserFolder.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/Animation.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/Music.h"
#include "org/brenlo/tavix/Sound.h"
#include "org/brenlo/tavix/SpriteSheet.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/XMLPackedSheet.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "org/brenlo/tavix/opengl/CursorLoader.h"
#include "org/brenlo/tavix/opengl/DeferredTexture.h"
#include "org/brenlo/tavix/particles/ParticleTemplate.h"
#include "org/brenlo/tavix/platform/PlatformException.h"
#include "org/brenlo/tavix/state/GameState.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"
#include "org/brenlo/tavix/util/LoadingList.h"
#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/ProcessDefaults.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"

namespace kx {

namespace {

// Bounds for the numbers of the resource list: larger than any picture or strip the game could hold.
constexpr int MAX_CELL_SIZE = 8192;
constexpr int MAX_FRAMES = 1024;
constexpr int MAX_DURATION = 3'600'000;
constexpr int MAX_POSITION = 100'000;

// Used by playMusic, so ids that differ only in case count as the same track; the cast to unsigned
// char keeps std::tolower defined for bytes above 127.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

template <class T>
std::shared_ptr<T> lookup(const Config::Registry<T>& registry, const std::string& id) {
    auto found = registry.find(id);
    return found == registry.end() ? nullptr : found->second;
}

template <class T>
std::shared_ptr<T> require(const Config::Registry<T>& registry, const std::string& id, const std::string& what) {
    std::shared_ptr<T> value = lookup(registry, id);
    if (!value) throw tavix::TavixException(what + " not registered: " + id);
    return value;
}

// The named sprite of a registered atlas, which must exist.
std::shared_ptr<tavix::Image> atlasSprite(const std::string& sheet, const std::string& sprite) {
    std::shared_ptr<tavix::Image> image = Config::getInstance().getImage(sheet, sprite);
    // getImage already throws for an unregistered atlas; this turns a null sprite from a
    // registered atlas into an error that names both.
    if (!image) throw tavix::TavixException("No sprite " + sprite + " in the atlas " + sheet);
    return image;
}

// A grid of cells over an atlas sprite; the cells must fit the sprite.
std::shared_ptr<tavix::SpriteSheet> grid(const std::shared_ptr<tavix::Image>& image, int width, int height,
                                         int spacing) {
    // Only cells larger than the sprite are rejected; a cell of exactly the sprite's size is
    // accepted.
    if (width > image->getWidth() || height > image->getHeight()) {
        throw tavix::TavixException("Cells of " + std::to_string(width) + "x" + std::to_string(height) +
                                    " do not fit a sprite of " + std::to_string(image->getWidth()) + "x" +
                                    std::to_string(image->getHeight()));
    }
    return std::make_shared<tavix::SpriteSheet>(image, width, height, spacing);
}

// Each particle document read once, beside the document it was read from: a document registered again is read
// again.
struct ReadDocument {
    // A weak pointer, so the cache never keeps a replaced document alive; once the old one is
    // gone, lock() gives null, which differs from any live document.
    std::weak_ptr<xmlDoc> document;
    std::shared_ptr<const tavix::ParticleTemplate> read;
};

const tavix::ParticleTemplate& systemTemplate(const std::shared_ptr<xmlDoc>& document, const std::string& id) {
    // Keyed by resource id and kept for the whole process; it is not among the entries
    // listDefaults adds.
    static std::map<std::string, ReadDocument> known;
    ReadDocument& entry = known[id];
    // When read throws, nothing is assigned: a new id keeps an empty entry, so the next call tries
    // the read again.
    if (entry.document.lock() != document) entry = {document, tavix::ParticleTemplate::read(*document)};
    return *entry.read;
}

}  // namespace

// No game needs to make a facade for Config::effects to be usable: it starts as the facade that
// shows and plays nothing.
std::shared_ptr<Effects> Config::effects = Effects::none();

Config::Config() = default;
Config::~Config() = default;

// Made on the first call, which may come from a ProcessDefaults save rather than from the game.
Config& Config::getInstance() {
    static Config instance;
    return instance;
}

namespace {

using tavix::ProcessDefaults;

// An owner can only be emptied again: an object it held before and gave up is gone.
template <class Pointer>
ProcessDefaults::Saver owned(std::string name, Pointer& slot) {
    // At save time the slot's raw pointer is captured. Restoring can only reset the slot, and does
    // so only when nothing was held at the save. The check is true while the slot still holds the
    // saved object. Example: options null at the save and made by a test gives reset to null;
    // options replaced by a test gives a failing check. The slot is captured by reference, so it
    // must outlive the guard.
    return [name, &slot] {
        auto* saved = slot.get();
        return ProcessDefaults::Saved{name, [&slot, saved] {
                                          if (!saved) slot.reset();
                                      },
                                      [&slot, saved] { return slot.get() == saved; }};
    };
}

}  // namespace

bool Config::listDefaults() {
    // Returns true only so it can initialise defaultsListed at load time.
    ProcessDefaults::add(ProcessDefaults::held("Config::MODUS", MODUS));
    ProcessDefaults::add(ProcessDefaults::held("Config::curMsg", curMsg));
    ProcessDefaults::add(ProcessDefaults::held("Config::deleteIdx", deleteIdx));
    ProcessDefaults::add(ProcessDefaults::held("Config::MUSIC_ID", MUSIC_ID));
    ProcessDefaults::add(ProcessDefaults::held("Config::UAC", UAC));
    ProcessDefaults::add(owned("Config::folderLock", folderLock));
    ProcessDefaults::add(owned("Config::options", options));
    ProcessDefaults::add(owned("Config::scores", scores));
    ProcessDefaults::add(owned("Config::profiles", profiles));
    ProcessDefaults::add(ProcessDefaults::held("Config::effects", effects));
    ProcessDefaults::add(ProcessDefaults::held("Config::cursors", cursors));
    ProcessDefaults::add(ProcessDefaults::held("Config::sounds", sounds));
    ProcessDefaults::add(ProcessDefaults::held("Config::fonts", fonts));
    ProcessDefaults::add(ProcessDefaults::held("Config::music", music));
    ProcessDefaults::add(ProcessDefaults::held("Config::images", images));
    ProcessDefaults::add(ProcessDefaults::held("Config::anims", anims));
    ProcessDefaults::add(ProcessDefaults::held("Config::spritesheets", spritesheets));
    ProcessDefaults::add(ProcessDefaults::held("Config::sprites", sprites));
    ProcessDefaults::add(ProcessDefaults::held("Config::emitters", emitters));
    ProcessDefaults::add(ProcessDefaults::held("Config::achMatch3", achMatch3));
    ProcessDefaults::add(ProcessDefaults::held("Config::achPuzzle", achPuzzle));
    ProcessDefaults::add(ProcessDefaults::held("Config::achEndur", achEndur));
    ProcessDefaults::add(ProcessDefaults::held("Config::achGlobal", achGlobal));
    ProcessDefaults::add(ProcessDefaults::held("Config::achSpecMatch3", achSpecMatch3));
    ProcessDefaults::add(ProcessDefaults::held("Config::achSpecEndur", achSpecEndur));
    ProcessDefaults::add(ProcessDefaults::held("Config::achSins", achSins));
    ProcessDefaults::add(ProcessDefaults::held("Config::swap_top", swap_top));
    ProcessDefaults::add(ProcessDefaults::held("Config::swap_bottom", swap_bottom));
    ProcessDefaults::add(ProcessDefaults::held("Config::arr_down", arr_down));
    ProcessDefaults::add(ProcessDefaults::held("Config::arr_up", arr_up));
    ProcessDefaults::add(ProcessDefaults::held("Config::isFinnished", isFinnished));
    ProcessDefaults::add(ProcessDefaults::held("Config::messageBoxes", messageBoxes));
    ProcessDefaults::add(ProcessDefaults::held("Config::gameFactory", gameFactory));
    // The instance is still made on first use: the first save asks for it, not the listing.
    ProcessDefaults::add([] { return ProcessDefaults::held("Config::isInitialized", getInstance().isInitialized)(); });
    // The music player is listed the same way: a track started after the save is dropped on
    // restore only when none was playing at the save.
    ProcessDefaults::add([] { return owned("Config::m", getInstance().m)(); });
    return true;
}

// Listed when the game is loaded, before any test or start-up reads the defaults.
const bool Config::defaultsListed = Config::listDefaults();

void Config::setGameFactory(std::shared_ptr<GameFactory> factory) { gameFactory = std::move(factory); }

std::shared_ptr<Effects> Config::makeEffects() {
    // Covers both a missing factory and a factory that returns null, so Config::effects is never
    // set to null through here.
    std::shared_ptr<Effects> made = gameFactory ? gameFactory->makeEffects() : nullptr;
    return made ? made : Effects::none();
}

// The 21 ids loadResources asks the factory for, added to the game and then initialised in this
// order.
const std::vector<D>& Config::stateOrder() {
    static const std::vector<D> order{D::PROFILES,  D::PROFILE,      D::OPTIONS,   D::CREDITS,      D::DELETE,
                                      D::EXIT,      D::QUIT,         D::MAP_STATE, D::ZONE_STATE,   D::SCORES,
                                      D::ACHIEVEMENTS, D::TUTORIAL,  D::LOADING,   D::JIGSAW,       D::MATCH3,
                                      D::PUZZLE,    D::ENDUR,        D::EDITOR,    D::PAUSED,       D::MENU,
                                      D::SUBMENU};
    return order;
}

void Config::init(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    // The flag is set before loading, so a failed load is not retried and a call during loading
    // returns at once.
    if (isInitialized) return;
    isInitialized = true;
    try {
        loadResources(container, game);
    } catch (const std::exception& e) {
        tavix::Log::error("Loading the resources failed", e);
        // The game cannot go past the splash screen without them; left there, the run would wait for ever.
        container.exitOnFailure();
    }
}

void Config::loadResources(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    std::vector<unsigned char> document = tavix::ResourceLoader::getResourceBytes(RESOURCE_LIST);
    // Items made from here on may get DeferredTexture textures, the kind readPicture prepares and
    // the release methods unload.
    tavix::LoadingList::setDeferredLoading(true);
    loadItems(document);
    // Made after the items are registered; without a game factory the facade is still
    // Effects::none().
    effects = makeEffects();
    if (gameFactory) gameFactory->initMenuBackdrop();
    // Comes after the items, since the custom pointer is looked up in the cursors they registered.
    setCursor(container);
    std::vector<std::shared_ptr<tavix::GameState>> added;
    // Every state is added before any is initialised, so a state's init can already find the
    // others in the game; a null state ends the start with the id's name.
    if (gameFactory) {
        for (D id : stateOrder()) {
            std::shared_ptr<tavix::GameState> state = gameFactory->makeState(id);
            if (!state) throw tavix::TavixException("No state made for " + id.name());
            game.addState(state);
            added.push_back(std::move(state));
        }
    }
    for (auto& state : added) state->init(container, game);
    // A missing SWAP_TOP or SWAP_BOTTOM only gives null here, but a missing ADVALVAS atlas throws
    // and ends the loading.
    swap_top = getImage("SWAP_TOP");
    swap_bottom = getImage("SWAP_BOTTOM");
    arr_down = getImage("ADVALVAS", "ARROW_DOWN");
    arr_up = getImage("ADVALVAS", "ARROW_UP");
    // At the saved music volume; with no options loaded that volume is 0 and nothing starts.
    playMusic("MAIN");
    // Set last, so it is true only when every step above has succeeded.
    isFinnished = true;
}

int Config::loadItems(std::span<const unsigned char> document) {
    // Counts only the failures that were tolerated; the first failure of any other kind leaves by
    // throwing.
    int failed = 0;
    for (const ResourceList::Item& item : ResourceList::parse(document, RESOURCE_LIST)) {
        try {
            loadItem(item);
        } catch (const std::exception& e) {
            const std::string what = "Failed to load resource " + item.type + " " + item.id;
            // The game goes on silent there, or with the platform's pointer. Anything else missing would leave
            // the screens that draw it blank or broken: the start ends here, on the one cause.
            if (item.type != "sound" && !(item.type == "cursor" && dynamic_cast<const tavix::PlatformException*>(&e))) {
                // The original exception is nested inside one that names the item, e.g. "Failed to
                // load resource image BG_MENU_TOP"; items loaded before it stay registered.
                std::throw_with_nested(tavix::TavixException(what));
            }
            tavix::Log::error(what, e);
            failed++;
        }
    }
    return failed;
}

void Config::loadItem(const ResourceList::Item& item) {
    const std::string& type = item.type;
    const std::string& id = item.id;
    if (type == "image") {
        images.insert_or_assign(
            id, std::make_shared<tavix::Image>("resources/images/" + item.text, false, tavix::Image::FILTER_LINEAR));
    } else if (type == "sound") {
        // Set before each sound, so sounds are not deferred like the LoadingList items.
        tavix::SoundStore::get().setDeferredLoading(false);
        sounds.insert_or_assign(id, std::make_shared<tavix::Sound>("resources/sounds/" + item.text));
    } else if (type == "music") {
        // Only the path is stored; the file is opened by playMusic.
        music.insert_or_assign(id, "resources/music/" + item.text);
    } else if (type == "font") {
        // Both files come from the id rather than from the item's text, e.g. id fW19 gives
        // resources/fonts/fW19.fnt and resources/fonts/fW19_00.png.
        fonts.insert_or_assign(id, std::make_shared<tavix::AngelCodeFont>("resources/fonts/" + id + ".fnt",
                                                                          "resources/fonts/" + id + "_00.png"));
    } else if (type == "cursor") {
        std::shared_ptr<tavix::NativeCursor> cursor = tavix::CursorLoader::get().getCursor("resources/images/" + item.text, 0, 0);
        // A loader that returns no cursor becomes an error naming the file.
        if (!cursor) throw tavix::TavixException("No cursor made from " + item.text);
        cursors.insert_or_assign(id, std::move(cursor));
    } else if (type == "sheets_nearest" || type == "sheets_linear") {
        int filter = type == "sheets_nearest" ? tavix::Image::FILTER_NEAREST : tavix::Image::FILTER_LINEAR;
        spritesheets.insert_or_assign(
            id, std::make_shared<tavix::XMLPackedSheet>("resources/images/sheets/" + item.text + ".png",
                                                        "/kx/data/sheets/" + item.text + ".xml", filter));
    } else if (type == "sprites") {
        // The sprite named by the id in the atlas named by the sheet attribute is cut into cells;
        // widths and heights must be from 1 to 8192, spacing from 0.
        int width = item.number("width", 1, MAX_CELL_SIZE);
        int height = item.number("height", 1, MAX_CELL_SIZE);
        int spacing = item.number("spacing", 0, MAX_CELL_SIZE);
        sprites.insert_or_assign(id, grid(atlasSprite(item.attribute("sheet"), id), width, height, spacing));
    } else if (type == "anim") {
        int width = item.number("width", 1, MAX_CELL_SIZE);
        int height = item.number("height", 1, MAX_CELL_SIZE);
        // Zero frames is allowed and gives an empty animation; more frames than the strip holds
        // across throws, e.g. a strip of 8 cells accepts frames up to 8.
        int frames = item.number("frames", 0, MAX_FRAMES);
        int duration = item.number("duration", 0, MAX_DURATION);
        std::shared_ptr<tavix::SpriteSheet> sheet = grid(atlasSprite("SPRITES", id), width, height, 0);
        if (frames > sheet->getHorizontalCount()) {
            throw tavix::TavixException(std::to_string(frames) + " frames but the strip holds " +
                                        std::to_string(sheet->getHorizontalCount()));
        }
        auto animation = std::make_shared<tavix::Animation>();
        // Every frame comes from row 0 and shows for the same duration.
        for (int i = 0; i < frames; i++) animation->addFrame(sheet->getSprite(i, 0), duration);
        anims.insert_or_assign(id, std::move(animation));
    } else if (type == "achMatch3") {
        // The badge families are cut from the grids registered as ACHIEVEMENTS, SINS, GLOBALS and
        // SPECIALS.
        addBadge(achMatch3, "ACHIEVEMENTS", item);
    } else if (type == "achPuzzle") {
        addBadge(achPuzzle, "ACHIEVEMENTS", item);
    } else if (type == "achEndur") {
        addBadge(achEndur, "ACHIEVEMENTS", item);
    } else if (type == "achSins") {
        addBadge(achSins, "SINS", item);
    } else if (type == "achGlobal") {
        addBadge(achGlobal, "GLOBALS", item);
    } else if (type == "achSpecMatch3") {
        addBadge(achSpecMatch3, "SPECIALS", item);
    } else if (type == "achSpecEndur") {
        addBadge(achSpecEndur, "SPECIALS", item);
    } else if (type == "emitter") {
        const std::string path = "/kx/data/effects/" + item.text;
        std::vector<unsigned char> bytes = tavix::ResourceLoader::getResourceBytes(path);
        // The document is registered whether or not the template can be read from it.
        auto document = tavix::ParticleIO::parseDocument(bytes, path);
        emitters.insert_or_assign(id, document);
        // Read now, so that no frame of play reads it; one that does not read fails where a system is asked
        // of it.
        try {
            // Only a TavixException is swallowed; a later getSystem for this id reads the document
            // again and throws there.
            systemTemplate(document, id);
        } catch (const tavix::TavixException&) {
        }
    }
    // Any other type is not a resource of the game.
}

void Config::addBadge(Registry<Achievement>& registry, const std::string& sheet, const ResourceList::Item& item) {
    // sprite is a column of row 0 in the sheet's grid; sx and sy are the badge's position.
    int sprite = item.number("sprite", 0, MAX_CELL_SIZE);
    int x = item.number("sx", -MAX_POSITION, MAX_POSITION);
    int y = item.number("sy", -MAX_POSITION, MAX_POSITION);
    // The grid comes from the sprites registry, so the list's sprites item for this sheet must
    // come before its badges, or this throws.
    std::shared_ptr<tavix::SpriteSheet> cells = require(sprites, sheet, "Sprite sheet");
    // The badge's caption is drawn in this font, so the fonts must come first.
    require(fonts, "fW19", "Font");
    // Rejects a column past the grid's width and a grid with no row at all.
    if (sprite >= cells->getHorizontalCount() || cells->getVerticalCount() < 1) {
        throw tavix::TavixException("Badge cell " + std::to_string(sprite) + " outside the sheet " + sheet);
    }
    std::shared_ptr<Achievement> badge =
        gameFactory ? gameFactory->makeAchievement(cells->getSprite(sprite, 0), item.attribute("lbl"), x, y) : nullptr;
    if (!badge) throw tavix::TavixException("No badge made for " + item.id);
    registry.insert_or_assign(item.id, std::move(badge));
}

namespace {

// The registered pictures of these ids: whole images, fonts' pages and whole atlases; an id not registered
// gives none.
std::vector<std::shared_ptr<tavix::Image>> picturesOf(std::initializer_list<const char*> imageIds,
                                                      std::initializer_list<const char*> fontIds,
                                                      std::initializer_list<const char*> sheetIds) {
    // Ids missing from a registry or registered as null are skipped; erase drops null font pages
    // or atlas images.
    std::vector<std::shared_ptr<tavix::Image>> out;
    for (const char* id : imageIds) {
        if (auto found = Config::images.find(id); found != Config::images.end() && found->second)
            out.push_back(found->second);
    }
    for (const char* id : fontIds) {
        if (auto found = Config::fonts.find(id); found != Config::fonts.end() && found->second)
            out.push_back(found->second->getPage());
    }
    for (const char* id : sheetIds) {
        if (auto found = Config::spritesheets.find(id); found != Config::spritesheets.end() && found->second)
            out.push_back(found->second->getImage());
    }
    std::erase(out, nullptr);
    return out;
}

void unload(const std::shared_ptr<tavix::Image>& image) {
    // Only deferred textures are unloaded; any other texture is left as it is.
    if (auto texture = std::dynamic_pointer_cast<tavix::DeferredTexture>(image->getTexture())) texture->unload();
}

}  // namespace

void Config::releaseMenuPictures() {
    // The menus' titles, buttons and questions, the options' and the maps' faces, and the zone map's atlas.
    for (const auto& image : picturesOf({"BG_MENU_TOP", "BG_MENU_BOTTOM", "BG_MAP_TOP", "BG_MAP_BOTTOM",
                                         "BG_ACHIEVEMENTS", "BG_SCORES", "BG_TUTORIAL_BOTTOM"},
                                        {"fMOn50", "fMOff50", "fMOn40", "fMOff40", "fM35", "fM22", "fW60", "fB35",
                                         "fB30a"},
                                        {"ZONES"}))
        unload(image);
}

void Config::releaseCardFonts() {
    // The loading card's and the opening titles' faces (the largest page a level would hold, 2 MB).
    for (const auto& image : picturesOf({}, {"fW70", "fW30"}, {})) unload(image);
}

// Only gathers the pictures; nothing is prepared or unloaded here.
std::vector<std::shared_ptr<tavix::Image>> Config::boxPictures() {
    // The result, badge, tutorial and story boxes: their atlas, the speakers' faces, their texts and buttons.
    return picturesOf({}, {"fW45", "fW21", "fMOn35", "fMOff35", "fW19", "fMOn25", "fMOff25", "fS19"},
                      {"MESSAGES", "EMO"});
}

void Config::readPicture(const std::shared_ptr<tavix::Image>& image) {
    // Images whose texture is not deferred are left untouched.
    if (auto texture = std::dynamic_pointer_cast<tavix::DeferredTexture>(image->getTexture())) texture->prepare();
}

// An unknown id gives null rather than throwing.
std::shared_ptr<tavix::Image> Config::getImage(const std::string& id) { return lookup(images, id); }

std::shared_ptr<tavix::Image> Config::getImage(const std::string& sheet, const std::string& sprite) {
    // An unregistered atlas throws; the sprite lookup itself is left to the atlas.
    return require(spritesheets, sheet, "Sprite atlas")->getSprite(sprite);
}

// Made afresh on every call and never registered; a failing load is logged and gives null.
std::shared_ptr<tavix::Image> Config::getImageFromPath(const std::string& path) {
    try {
        return std::make_shared<tavix::Image>(path, false, tavix::Image::FILTER_LINEAR);
    } catch (const tavix::TavixException& e) {
        tavix::Log::error(e);
        return nullptr;
    }
}

// Particle pictures are sprites of the PARTICLES atlas.
std::shared_ptr<tavix::Image> Config::getParticle(const std::string& name) { return getImage("PARTICLES", name); }

std::shared_ptr<tavix::SpriteSheet> Config::getSpriteSheet(const std::string& id) { return lookup(sprites, id); }

std::shared_ptr<tavix::AngelCodeFont> Config::getFont(const std::string& id) { return lookup(fonts, id); }

std::shared_ptr<tavix::Animation> Config::getAnimation(const std::string& id) { return lookup(anims, id); }

// Each call builds a new system from the cached template; an unregistered id throws.
std::unique_ptr<tavix::ParticleSystem> Config::getSystem(const std::string& id) {
    return systemTemplate(require(emitters, id, "Particle document"), id).build(id, std::nullopt);
}

// The same as above, but with the named image passed to the build.
std::unique_ptr<tavix::ParticleSystem> Config::getSystem(const std::string& id, const std::string& image) {
    return systemTemplate(require(emitters, id, "Particle document"), id).build(id, image);
}

// With no options loaded the volume is 0, which switches sounds off.
void Config::playSound(const std::string& id) { playSound(id, options ? options->getOptions().volume_sfx : 0.0f); }

void Config::playSound(const std::string& id, float volume) {
    tavix::SoundStore& store = tavix::SoundStore::get();
    // The negated test also catches NaN. A zero volume switches all sounds off, not only this one.
    if (!(volume > 0.0f)) {
        store.setSoundsOn(false);
        return;
    }
    store.setSoundVolume(volume);
    store.setSoundsOn(true);
    // An empty id with a positive volume only applies the volume and switches sounds on.
    if (id.empty()) return;
    std::shared_ptr<tavix::Sound> sound = lookup(sounds, id);
    if (!sound) {
        tavix::Log::warn("No sound registered as " + id);
        return;
    }
    // Played at relative pitch and gain 1; the loudness comes from the store's sound volume set
    // above.
    sound->play(1.0f, 1.0f);
}

void Config::playMusic(const std::string& id) { playMusic(id, options ? options->getOptions().volume_music : 0.0f); }

void Config::playMusic(const std::string& id, float volume) {
    // A zero or NaN volume returns before anything else, leaving whatever is playing as it is;
    // asking for "main" while "MAIN" plays does nothing.
    if (!(volume > 0.0f) || lower(id) == lower(MUSIC_ID)) return;
    auto path = music.find(id);
    // An unknown id leaves MUSIC_ID and the playing track unchanged.
    if (path == music.end()) {
        tavix::Log::warn("No music registered as " + id);
        return;
    }
    // Set before the open, so a track that fails to open still counts as current and is not tried
    // again.
    MUSIC_ID = id;
    tavix::SoundStore& store = tavix::SoundStore::get();
    store.setMusicVolume(volume);
    store.setMusicOn(true);
    // The old track is stopped and released before the new one is opened, so two tracks never loop
    // together.
    if (m) {
        m->stop();
        m.reset();
    }
    try {
        auto next = std::make_unique<tavix::Music>(path->second, true);
        next->loop(1.0f, 1.0f);
        // The new player is kept only once its loop has started.
        m = std::move(next);
    } catch (const std::exception&) {
        // A track that cannot be opened stays silent; asking for it again does nothing until another is asked for.
    }
}

void Config::setCursor(tavix::GUIContext& container) {
    try {
        // Without options the platform's pointer is used; a failure is logged and the pointer is
        // left as it was.
        if (options && options->useCustomCursors()) {
            container.setMouseCursor(lookup(cursors, "CURSOR_SEEK"), 1, 1);
        } else {
            container.setDefaultMouseCursor();
        }
    } catch (const tavix::TavixException& e) {
        tavix::Log::error(e);
    }
}

void Config::loadOptions() {
    // When no folder is found, a UAC set by an earlier call is kept; the throw happens only if
    // none was ever set.
    if (auto folder = UserFolder::path()) UAC = *folder;
    if (!UAC) {
        throw tavix::TavixException(
            "No folder for the saved files: neither XDG_DATA_HOME, HOME nor the user account names a home folder");
    }
    // A folder that cannot be made leaves the game running unsaved; the warnings name why it is missing.
    const std::error_code unmade = UserFolder::prepare(*UAC);
    // Taken before any file is read or written; a new folder's lock replaces the old one's.
    if (!folderLock || !folderLock->isFor(*UAC)) folderLock = std::make_shared<SaveFolderLock>(*UAC, unmade);
    // The three files share one lock and one folder.
    options = std::make_unique<Options>(*UAC, folderLock);
    scores = std::make_unique<Scores>(*UAC, folderLock);
    profiles = std::make_unique<Profiles>(*UAC, folderLock);
    // A folder made again during the run holds nothing of it: the profiles first, as the options name one.
    folderLock->setOnNewFolder([] {
        if (profiles) profiles->Save();
        if (scores) scores->Save();
        if (options) options->Save();
    });
    // Remade once the saved files exist, again falling back to Effects::none().
    effects = makeEffects();
    // Messages still queued from an earlier run are dropped at start.
    profiles->clearMessages();
}

// Example: 3725 seconds gives 1 hour, 2 minutes, 5 seconds, written "01:02.05"; hours are not
// capped, so 360000 gives "100:00.00".
std::string Config::FormatTime(int seconds) {
    auto twoDigits = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    int hours = seconds / 3600;
    int minutes = (seconds % 3600) / 60;
    int rest = (seconds % 3600) % 60;
    return twoDigits(hours) + ":" + twoDigits(minutes) + "." + twoDigits(rest);
}

void Config::setMessageBoxFactory(std::shared_ptr<MessageBoxFactory> factory) { messageBoxes = std::move(factory); }

void Config::dropMessage() {
    // Taken out before anything else, so curMsg is empty even when the box is not a MessageBox.
    std::shared_ptr<Notification> box = std::move(curMsg);
    curMsg = nullptr;
    // A conversation belongs to the screen it was told on; any other message stays queued for the next
    // screen that raises boxes.
    if (auto shown = std::dynamic_pointer_cast<MessageBox>(box); shown && profiles && shown->getType() == D::STRY)
        profiles->removeMessage(shown->getType(), shown->getKey());
}

void Config::checkNewMessages(tavix::GameContainer* container) {
    // Only one box at a time: nothing happens while one is showing or while the queue is empty.
    if (curMsg || !profiles || profiles->messagCount() == 0) return;
    // The first entry is read, not removed.
    const std::string entry = profiles->getMessage(0);
    std::size_t tilde = entry.find('~');
    D kind = D::NULL_;
    D what = D::NULL_;
    try {
        if (tilde == std::string::npos) throw std::invalid_argument("no ~");
        // For an entry such as "ACHM~X" the kind is ACHM and the constant is X; an
        // invalid_argument from valueOf lands in the same catch.
        kind = D::valueOf(entry.substr(0, tilde));
        what = D::valueOf(entry.substr(tilde + 1));
    } catch (const std::invalid_argument&) {
        // Only addMessage fills the queue, so this cannot happen; show nothing rather than guess.
        tavix::Log::warn("Pending message is not of the form KIND~CONSTANT: " + entry);
        return;
    }
    // Without a box factory nothing is shown, and the entry stays queued.
    if (!messageBoxes) return;
    MessageBoxFactory& make = *messageBoxes;
    std::shared_ptr<Notification> box;
    // The four achievement kinds share one maker; the level-cleared and both game-over makers get
    // no container.
    if (kind == D::ACHM || kind == D::ACHP || kind == D::GLOB || kind == D::SINS) {
        box = make.achievementMsg(container, kind, what);
    } else if (kind == D::STRY) {
        box = make.storyLineMsg(container, kind, what);
    } else if (kind == D::TUTOR) {
        box = make.tutorMsg(container, kind, what);
    } else if (kind == D::LOCK) {
        box = make.unlockedMsg(container, kind, what);
    } else if (kind == D::CLEAR) {
        box = make.levelClearedMsg(kind, what);
    } else if (kind == D::GAMES) {
        box = make.openGameMsg(container, kind, what);
    } else if (kind == D::GAME_OVER_ENDUR) {
        box = make.gameOverEndurMsg(kind, what);
    } else if (kind == D::GAME_OVER_PUZZLE) {
        box = make.gameOverPuzzleMsg(kind, what);
    }
    // For any other kind the box is null, so curMsg stays empty and the next call meets the same
    // entry again.
    curMsg = box;
}

}  // namespace kx
