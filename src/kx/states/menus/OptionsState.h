#pragma once
// The options screen: effect and music volumes in steps of a tenth with arrows, each step heard at once;
// custom cursors and window mode as check boxes that take effect and are saved at once. "ok" and Escape
// save all four and return to the main menu.
#include <map>
#include <memory>

#include "kx/data/enums/D.h"
#include "kx/states/layout/CheckButton.h"
#include "kx/states/layout/ImageButton.h"
#include "kx/states/layout/TextButton.h"
#include "kx/states/layout/TextLabel.h"
#include "org/brenlo/tavix/SpriteSheet.h"
#include "org/brenlo/tavix/state/BasicGameState.h"

namespace kx {

class OptionsState : public tavix::BasicGameState {
public:
    OptionsState();

    D getID() const override { return stateID; }
    void init(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    /// The cursor option, then the working copies read again from the options.
    void enter(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    /// Saves the four options and returns to the main menu; "ok" does the same.
    void exit(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void pause(D) override {}
    void resume(D) override {}
    void start(tavix::StateBasedGame&) override {}

    /// The effect volume to the sound store; above 0 sounds on and "DUMB" played at it, else sounds off.
    void playSFX();
    /// The music volume to the sound store; above 0 music on and "MAIN" at it, else music off.
    void playMusic();

    /// A tenth up or down from `volume`: the nearest hundredth, halves up, worked out in double.
    static float step(float volume, double by);
    /// The nearest whole percentage, halves up, and "%".
    static std::string percent(float volume);
    /// A volume as read from the file, on a tenth within 0..1 (NaN: the default 0.7), so the arrows stop at
    /// the ends; the file itself is left as it is.
    static float snapped(float volume);

    /// What the options screen says of the display when it is not the one asked for: full screen with the
    /// picture scaled or centred at its own size, a window scaled down to fit, or a window in place of full
    /// screen. Empty otherwise.
    static std::string displayNote(tavix::GameContainer& container);
    /// Whether the display was last chosen for full screen; set at start-up and at each switch.
    inline static bool fullscreenAsked = false;

    struct Box {
        int x, y, width, height;
    };
    /// The display note's label: below "ok", since between the window check box and the button there is no
    /// room for a line.
    static constexpr Box NOTE{240, 610, 544, 30};
    /// The window check box's top-left corner.
    static constexpr int WINDOW_BOX_X = 488, WINDOW_BOX_Y = 465;

    float getSfx() const { return sPct; }
    float getMusic() const { return mPct; }
    const TextLabel& sfxLabel() const { return *lSfx; }
    const TextLabel& musicLabel() const { return *lMusic; }
    const TextLabel& displayLabel() const { return *lDisplay; }
    const CheckButton& cursorBox() const { return *chkCursor; }
    const CheckButton& windowBox() const { return *chkWindow; }

private:
    void readOptions();
    void save();
    void toggle(CheckButton& box, tavix::GameContainer& container, bool cursor);

    D stateID = D::OPTIONS;
    std::unique_ptr<TextButton> bOk;
    std::unique_ptr<TextLabel> lTitle;
    TextLabel* lSfx = nullptr;
    TextLabel* lMusic = nullptr;
    TextLabel* lDisplay = nullptr;
    float sPct = 0.7f, mPct = 0.7f;
    std::unique_ptr<ImageButton> bSFXLeft, bSFXRight, bMUSICLeft, bMUSICRight;
    std::unique_ptr<CheckButton> chkCursor, chkWindow;
    std::map<int, std::unique_ptr<TextLabel>> lbls;
    std::shared_ptr<tavix::SpriteSheet> arrow;
    bool windowMode = false, customCursors = false;
};

}  // namespace kx
