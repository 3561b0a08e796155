#pragma once
// What every message box shares: the queue entry it shows, its fade (in over 400 ms, out over 500 ms once
// closed), its one text button, and its removal at the end of the fade-out. Boxes are drawn through
// `color`, whose alpha is the fade.
#include <memory>
#include <optional>
#include <string>

#include "kx/data/enums/D.h"
#include "kx/states/layout/TextButton.h"
#include "kx/states/messages/Notification.h"
#include "org/brenlo/tavix/Color.h"

namespace tavix {
class Image;
}

namespace kx {

class MessageBox : public Notification {
public:
    /// The button's listener: once the box has faded in (and is ready), the fade-out starts.
    void close();
    bool isFadingIn() const { return fadeIn; }
    bool isFadingOut() const { return fadeOut; }
    /// The queued message the box shows: its kind and what it is about.
    D getType() const { return type; }
    D getKey() const { return key; }
    float getAlpha() const { return color.a; }
    TextButton* getButton() const { return button.get(); }

    static constexpr int FADE_IN_MS = 400;
    static constexpr int FADE_OUT_MS = 500;

protected:
    MessageBox(D type, D key);

    /// Whether the button may close the box now.
    virtual bool ready() const { return !fadeIn; }
    /// What the game does once the box has gone: nothing, load the next level, or the same level again.
    enum class Closing { NONE, NEXT_LEVEL, SAME_LEVEL };
    virtual Closing closing() const { return Closing::NONE; }
    /// The close button (fonts "fMOn35"/"fMOff35", box (372, 595, 300, 50), "CLICK") with the text of textId.
    void makeButton(tavix::GameContainer& container, const std::string& textId);
    /// The listener of the box's button: close().
    std::shared_ptr<tavix::ComponentListener> closeListener();
    /// One step of the fade. At its end the box removes its queue entry, which may destroy it, and then
    /// runs its closing action: after a true result the caller must not touch the box.
    bool fade(tavix::StateBasedGame& game, int delta);
    /// The fade's step for this frame, in float (whole milliseconds over a whole fade time would be 0).
    float fadeStep(int delta) const { return float(delta) / float(fadeTime); }

    /// A sprite of the packed sheet "MESSAGES".
    static std::shared_ptr<tavix::Image> sprite(const std::string& name);
    /// The dictionary's text, or none.
    static std::string text(const std::string& id);

    D type, key;
    tavix::Color color{1.0f, 1.0f, 1.0f, 0.0f};
    int fadeTime = FADE_IN_MS;
    bool fadeIn = true;
    bool fadeOut = false;
    std::unique_ptr<TextButton> button;
};

}  // namespace kx
