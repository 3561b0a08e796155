#pragma once
// The game's process-wide configuration: the owners of the three saved files, the current play mode
// and message box, and the constants the game's rules share. Reached through getInstance() and the
// type-wide fields.
#include <memory>
#include <optional>
#include <string>

#include "kx/data/enums/D.h"
#include "kx/data/persist/options/Options.h"
#include "kx/data/persist/profiles/Profiles.h"
#include "kx/data/persist/scores/Scores.h"
#include "kx/states/messages/MessageBoxFactory.h"
#include "kx/states/messages/Notification.h"

namespace tavix {
class GameContainer;
}

namespace kx {

class Config {
public:
    static Config& getInstance();

    /// Finds and prepares the per-user folder, reads the three saved files (options, scores, profiles)
    /// and empties the queue of pending messages. Fails when no user folder can be named at all.
    void loadOptions();

    /// Whole seconds as hours ":" minutes "." seconds, each with a "0" in front below 10.
    static std::string FormatTime(int seconds);

    /// When no message box is current, makes the box for the head of the queue of pending messages
    /// current; the entry stays queued until the box removes it.
    static void checkNewMessages(tavix::GameContainer* container);
    /// The maker of the message boxes; without one no box is made.
    static void setMessageBoxFactory(std::shared_ptr<MessageBoxFactory> factory);

    /// The current play mode: MATCH3, ENDUR or PUZZLE once the mode choice has set it.
    inline static D MODUS = D::NULL_;
    /// The message box now showing, or none.
    inline static std::shared_ptr<Notification> curMsg;
    /// The profile chosen for deletion on the profiles screen; -1 for none.
    inline static int deleteIdx = -1;
    /// The music last started.
    inline static std::string MUSIC_ID;
    /// The per-user folder of the saved files.
    inline static std::optional<std::string> UAC;

    inline static std::unique_ptr<Options> options;
    inline static std::unique_ptr<Scores> scores;
    inline static std::unique_ptr<Profiles> profiles;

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

    static constexpr int hint_time_delay = 10;
    static constexpr int tile_time_delay = 30;
    static constexpr int fade_in_time_delay = 400;
    static constexpr int fade_out_time_delay = 500;
    static constexpr int bonuscount = 20;

    /// Set when init has started loading the resources.
    bool isInitialized = false;

private:
    Config() = default;

    inline static std::shared_ptr<MessageBoxFactory> messageBoxes;
};

}  // namespace kx
