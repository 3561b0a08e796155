#pragma once
// What the game's transitions take from the game: the band's sprites, fonts and texts from its registry and
// dictionary, the level it holds, and the menu backdrop's front-layer switch. The game installs one at
// start-up, so the engine does not reach into the game's objects (it knows only the game's state ids, through
// GameStateId.h); without one the transitions draw only their own parts.
#include <memory>
#include <string>

#include "org/brenlo/tavix/state/GameStateId.h"

namespace tavix {

class Font;
class Image;
class StateBasedGame;

class TransitionHooks {
public:
    virtual ~TransitionHooks() = default;

    /// The named sprite of a packed atlas of the registry ("ADVALVAS", "BLOCK_LEFT"), or null.
    virtual std::shared_ptr<Image> getPackedSprite(const std::string& sheet, const std::string& sprite) = 0;
    /// The registry's font of that identifier ("fW70"), or null.
    virtual std::shared_ptr<Font> getFont(const std::string& id) = 0;
    /// The dictionary's text of that key.
    virtual std::string getText(const std::string& key) = 0;
    /// The level the game object currently holds.
    virtual kx::D getLevel(StateBasedGame& game) = 0;
    /// Whether the menu backdrop draws its front layer.
    virtual void setDrawFront(bool on) = 0;

    /// The installed hooks, or null.
    static std::shared_ptr<TransitionHooks> get() { return installed(); }
    /// Installs the hooks for the process; null removes them.
    static void install(std::shared_ptr<TransitionHooks> hooks) { installed() = std::move(hooks); }

private:
    static std::shared_ptr<TransitionHooks>& installed() {
        static std::shared_ptr<TransitionHooks> hooks;
        return hooks;
    }
};

}  // namespace tavix
