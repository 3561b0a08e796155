#pragma once
// The game object: builds the texts, reads the saved files, puts up the splash screen with a fade-in from
// black, and installs what the engine and the data layer ask of the game. main runs it in the container.
//
// How the game hangs together:
// - KX (this object, a StateBasedGame) owns every state and the one LevelDescriptor `level` of the level in
//   play. Config is the process-wide registry: resources, the three saved files (options, scores, profiles),
//   the current message box, the effects facade (never null: Effects::none(), which shows and plays nothing,
//   where no game makes one); Statistics holds the numbers of the level in play. These statics, Hud::bp and
//   the seed source of Random are process defaults (ProcessDefaults): a test's guard puts them all back.
// - A level flows: a map or menu calls loadLevel(id) -> the LevelDefinitions entry is copied into `level`
//   -> the Loading card (or the Jigsaw at once) -> the mode's play state (Match3, Endur, Puzzle).
// - The play states (Match3, Endur, Puzzle, Jigsaw), the pause screen and the zone map are made by
//   KXFactory, which hands each the level's objects as one LevelContext: the Statistics, the effects facade
//   and the profiles (progress, tutorial pages and the queue of pending messages). LevelContext::running()
//   is the one place these are tied to Statistics::getInstance(), Config::effects and Config::profiles; the
//   play states pass it on to their PlayDriver, Hud, board host and Board. Below the Board, a cell's fuse
//   and bubble come from Config::effects and the Sequence counts specials used into Statistics directly.
// - Each board mode's enter makes a Hud (which makes the level's BlockPool, Hud::pool, also kept in Hud::bp)
//   and then the Board from that pool under the mode's BoardRules (Endur wraps it in an EndurBoard with its
//   colour buttons). The mode is a PlayDriver: the shared frame, fly-in and fly-out, hint and tile timers,
//   bonus placing and pausing, with the mode's PlayPolicy; the mode's own phases step the Board's rules.
// - The rules count into Statistics; at the end of the level Statistics::postRender(level, gameOver) folds
//   it into the current Profile (Config::profiles), which saves and queues the result's message box; the
//   box's closing loads the next level or the same one again (loadLevel, as above).
#include <memory>

#include "kx/levels/LevelDefinitions.h"
#include "org/brenlo/tavix/AppGameContainer.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"

namespace kx {

class KX : public tavix::StateBasedGame {
public:
    /// The program's window icon.
    static constexpr const char* ICON = "resources/images/back/icon.png";

    /// Reads the texts and the saved files, adds the splash screen and asks for it with a 300 ms fade-in.
    KX();

    /// Reads -Dname=value properties, runs the game in a desktop container; the exit status: 0 when the game
    /// was closed (the quit screen, the window's close button, a stop signal), 1 when it ended on a failure.
    static int main(int argc, char** argv);
    /// The container's settings at start: 1024 by 768, full screen unless the options ask for a window (see
    /// chooseDisplay), 60 frames a second, updated when hidden, drawn without focus, smoothed deltas, no vertical sync,
    /// no frame counter, quiet log, the icon.
    static void configure(tavix::AppGameContainer& container);
    /// The allocator's settings the game runs with (configure sets them): large blocks mapped on their own,
    /// and the heap's free top kept for the next frames.
    static void configureMemory();
    /// The display for the 1024 by 768 picture on whatever screen there is. Full screen: in that mode when
    /// the screen has it, else at the desktop's own mode with the picture centred, scaled to fit unless the
    /// screen is as wide or as tall as it, else a window.
    /// A window: of the picture's size, or scaled down to fit a smaller screen. Throws only when there is no
    /// display at all.
    static void chooseDisplay(tavix::AppGameContainer& container, bool fullscreen);

    /// Switches music and sounds off and agrees; nothing is saved.
    bool closeRequested() override;
    /// The states are added by the constructor and by the resource loading.
    void initStatesList(tavix::GameContainer& container) override {}
    /// Makes `id` the current level and enters it: a jigsaw directly, any other through the loading screen, or
    /// the play state itself when a restart (reload) is under way. MAP_STATE, ZONE_STATE and SUBMENU return to
    /// that screen. The definition is the one of Config::MODUS and this game's ZONE. When it is missing or
    /// lacks a field its kind needs, one line names the problem on the error stream and nothing else happens:
    /// what was written stays, the music, the screen and reload are left as they are.
    void loadLevel(D id, bool edit) override;
    /// The definitions loadLevel reads; the packed ones unless set.
    void setLevelDefinitions(std::shared_ptr<const LevelDefinitions> definitions) { levels = std::move(definitions); }

    /// The container main made and owns, while main runs; read only there. main's scope owns it, not this
    /// static, so that no exit handler tears a display down.
    inline static tavix::AppGameContainer* app = nullptr;

private:
    /// Steps 3 to 6 of loadLevel: finds the definition and copies what its kind uses; throws on a failure.
    void copyDefinition(D id);

    std::shared_ptr<const LevelDefinitions> levels;
};

}  // namespace kx
