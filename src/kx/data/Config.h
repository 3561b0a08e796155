#pragma once
// The game's process-wide configuration and the registry of every resource of the resource list: the
// owners of the three saved files, the current play mode and message box, sounds and music at the option
// volumes, and the constants the game's rules share. Reached through getInstance() and the type-wide fields.
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kx/data/GameFactory.h"
#include "kx/data/ResourceList.h"
#include "kx/data/enums/D.h"
#include "kx/data/persist/SaveFolderLock.h"
#include "kx/data/persist/options/Options.h"
#include "kx/data/persist/profiles/Profiles.h"
#include "kx/data/persist/scores/Scores.h"
#include "kx/states/messages/MessageBoxFactory.h"
#include "kx/states/messages/Notification.h"
#include "org/brenlo/tavix/particles/ParticleIO.h"

namespace tavix {
class AngelCodeFont;
class Animation;
class GameContainer;
class GUIContext;
class Image;
class Music;
class NativeCursor;
class ParticleSystem;
class Sound;
class SpriteSheet;
class StateBasedGame;
class XMLPackedSheet;
}  // namespace tavix

namespace kx {

class Effects;

class Config {
public:
    template <class T>
    using Registry = std::map<std::string, std::shared_ptr<T>>;

    /// The resource list the game loads.
    static constexpr const char* RESOURCE_LIST = "/kx/data/resources.xml";

    static Config& getInstance();

    /// The first call sets isInitialized and runs loadResources; an error escaping it is printed with its
    /// trace and ends the container's loop as a failure. Later calls do nothing.
    virtual void init(tavix::GameContainer& container, tavix::StateBasedGame& game);
    /// Registers every item of the resource list, makes the effects facade, the menu backdrop, the cursor and
    /// the other 21 states, takes the swap and arrow pictures, starts the music "MAIN" and sets isFinnished.
    /// A failure is raised and leaves isFinnished unset, but for the items loadItems skips.
    void loadResources(tavix::GameContainer& container, tavix::StateBasedGame& game);
    /// Registers every item of a resource list document in order. A sound that cannot be loaded, or a cursor
    /// that the platform cannot make, is printed and skipped; any other failing item ends the loading with
    /// "Failed to load resource " + type + " " + id, carrying the cause. Returns how many items were skipped.
    int loadItems(std::span<const unsigned char> document);

    /// The registered picture, or null.
    virtual std::shared_ptr<tavix::Image> getImage(const std::string& id);
    /// The named sprite of the atlas registered as sheet, or null when the atlas lacks it; an unregistered
    /// sheet fails with a TavixException.
    virtual std::shared_ptr<tavix::Image> getImage(const std::string& sheet, const std::string& sprite);
    /// A new picture for the path (not flipped, linear filtering), not registered; null when it cannot be made.
    virtual std::shared_ptr<tavix::Image> getImageFromPath(const std::string& path);
    /// The sprite of the particle atlas "PARTICLES", or null.
    virtual std::shared_ptr<tavix::Image> getParticle(const std::string& name);
    virtual std::shared_ptr<tavix::SpriteSheet> getSpriteSheet(const std::string& id);
    virtual std::shared_ptr<tavix::AngelCodeFont> getFont(const std::string& id);
    /// The shared animation itself; callers that play or change it take a copy.
    virtual std::shared_ptr<tavix::Animation> getAnimation(const std::string& id);
    /// A new particle system from the document registered as id, named id; an unregistered id fails with a
    /// TavixException.
    std::unique_ptr<tavix::ParticleSystem> getSystem(const std::string& id);
    /// The same with image replacing every emitter's image.
    std::unique_ptr<tavix::ParticleSystem> getSystem(const std::string& id, const std::string& image);

    /// At the options' effect volume.
    virtual void playSound(const std::string& id);
    /// Above 0: that volume, sounds on, the sound once at pitch 1 and volume 1 (so the gain is the volume
    /// squared). Otherwise sounds are switched off and nothing plays.
    virtual void playSound(const std::string& id, float volume);
    /// At the options' music volume.
    virtual void playMusic(const std::string& id);
    /// Nothing at volume 0 or below, or when id names the music last started (ignoring case); otherwise stops
    /// the music playing and loops the track registered as id.
    virtual void playMusic(const std::string& id, float volume);
    /// The custom cursor "CURSOR_SEEK" when the options ask for it, else the platform's pointer.
    virtual void setCursor(tavix::GUIContext& container);

    /// Lets the pixels of the pictures that only the menus and the maps draw go, while a level plays; each is
    /// read again when it is next drawn.
    static void releaseMenuPictures();
    /// Lets the pixels of the loading card's faces go once a level plays; the next card reads them again.
    static void releaseCardFonts();
    /// The pictures a level's message boxes draw, for reading them before play; an unregistered one is left out.
    static std::vector<std::shared_ptr<tavix::Image>> boxPictures();
    /// Reads a deferred picture now unless it is read, so that its first draw does not.
    static void readPicture(const std::shared_ptr<tavix::Image>& image);

    /// Installs what loading makes of the upper layers; without one, badges fail and no state is added.
    static void setGameFactory(std::shared_ptr<GameFactory> factory);

    /// Finds and prepares the per-user folder, locks it for this process, reads the three saved files
    /// (options, scores, profiles), makes the effects facade and empties the queue of pending messages.
    /// Fails when no user folder can be named at all, or when another game holds the folder.
    void loadOptions();

    /// Whole seconds as hours ":" minutes "." seconds, each with a "0" in front below 10.
    static std::string FormatTime(int seconds);

    /// When no message box is current, makes the box for the head of the queue of pending messages
    /// current; the entry stays queued until the box removes it.
    static void checkNewMessages(tavix::GameContainer* container);
    /// Drops the current box, if any, for a screen that is left with a box up. A conversation's entry goes
    /// with it (as if answered, without a closing action); any other entry stays queued.
    static void dropMessage();
    /// The maker of the message boxes; without one no box is made.
    static void setMessageBoxFactory(std::shared_ptr<MessageBoxFactory> factory);

    /// The current play mode: MATCH3, ENDUR or PUZZLE once the mode choice has set it.
    inline static D MODUS = D::NULL_;
    /// The message box now showing, or none.
    inline static std::shared_ptr<Notification> curMsg;
    /// The profile chosen for deletion on the profiles screen (DeleteState::ask); -1 for none, as
    /// Profiles::delete_ leaves it.
    inline static int deleteIdx = -1;
    /// The music last started.
    inline static std::string MUSIC_ID;
    /// The per-user folder of the saved files.
    inline static std::optional<std::string> UAC;

    /// This process's hold on UAC while it reads and writes the files there; none before loadOptions. The
    /// saved files consult it while it lasts: a save readies the folder through it.
    inline static std::shared_ptr<SaveFolderLock> folderLock;
    inline static std::unique_ptr<Options> options;
    inline static std::unique_ptr<Scores> scores;
    inline static std::unique_ptr<Profiles> profiles;
    /// The effects facade; made by loadOptions and made anew by loadResources. Never null: Effects::none()
    /// until the game makes its own, and where no game is installed.
    static std::shared_ptr<Effects> effects;

    // The registries, filled by the resource list and kept for the whole run.
    inline static Registry<tavix::NativeCursor> cursors;
    inline static Registry<tavix::Sound> sounds;
    inline static Registry<tavix::AngelCodeFont> fonts;
    /// Paths of the music files, opened when played.
    inline static std::map<std::string, std::string> music;
    inline static Registry<tavix::Image> images;
    inline static Registry<tavix::Animation> anims;
    inline static Registry<tavix::XMLPackedSheet> spritesheets;
    inline static Registry<tavix::SpriteSheet> sprites;
    /// Parsed particle documents; every getSystem builds a new system from one.
    inline static Registry<xmlDoc> emitters;
    inline static Registry<Achievement> achMatch3;
    inline static Registry<Achievement> achPuzzle;
    inline static Registry<Achievement> achEndur;
    inline static Registry<Achievement> achGlobal;
    inline static Registry<Achievement> achSpecMatch3;
    inline static Registry<Achievement> achSpecEndur;
    inline static Registry<Achievement> achSins;

    // Taken at the end of loading: the menu moves' swap panels and the tutorial box's arrows.
    inline static std::shared_ptr<tavix::Image> swap_top;
    inline static std::shared_ptr<tavix::Image> swap_bottom;
    inline static std::shared_ptr<tavix::Image> arr_down;
    inline static std::shared_ptr<tavix::Image> arr_up;

    /// Set when loading the resources has finished.
    inline static bool isFinnished = false;

    // Developer switches; the game's behaviour is the behaviour with them off.
    static constexpr bool editMode = false;
    static constexpr bool autoSolve = false;
    static constexpr bool byPassPlay = false;
    static constexpr bool byPassAch = false;
    static constexpr bool byPassMsg = false;
    static constexpr bool byPassMap = false;
    static constexpr bool byPassGames = false;

    /// Set when init has started loading the resources.
    bool isInitialized = false;
    /// The music of the last playMusic that opened one.
    std::unique_ptr<tavix::Music> m;

    /// The states loading adds, in the order they are added.
    static const std::vector<D>& stateOrder();

protected:
    Config();
    virtual ~Config();

private:
    /// The game factory's facade, or the silent one.
    static std::shared_ptr<Effects> makeEffects();
    void loadItem(const ResourceList::Item& item);
    void addBadge(Registry<Achievement>& registry, const std::string& sheet, const ResourceList::Item& item);

    inline static std::shared_ptr<MessageBoxFactory> messageBoxes;
    inline static std::shared_ptr<GameFactory> gameFactory;

    /// Lists the statics above, and the instance's loading state, with the process-wide defaults.
    static bool listDefaults();
    static const bool defaultsListed;
};

}  // namespace kx
