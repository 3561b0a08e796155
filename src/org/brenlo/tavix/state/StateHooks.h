#pragma once
// What the state machine needs from the game it runs, installed by the game at start-up, so the engine
// does not depend on the game's configuration.
#include <string>

namespace tavix {

class StateHooks {
public:
    virtual ~StateHooks() = default;
    /// Whether a message box is current; P, Pause and R are not taken while one is.
    virtual bool isMessageCurrent() = 0;
    /// Plays the music registered under this identifier; may fail with TavixException.
    virtual void playMusic(const std::string& id) = 0;
    /// The current state has just been left, before the next one is entered or resumed.
    virtual void stateLeft() {}
};

}  // namespace tavix
