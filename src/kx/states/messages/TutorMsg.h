#pragma once
// A tutorial hint: a small panel over the board (no veil) with one text, an "ok" button and up to four
// bouncing arrows pointing at what the hint explains. Where the panel and the arrows go depends on the page.
#include <memory>
#include <vector>

#include "kx/states/layout/ImageView.h"
#include "kx/states/layout/TextLabel.h"
#include "kx/states/messages/MessageBox.h"

namespace kx {

class TutorMsg : public MessageBox {
public:
    TutorMsg(tavix::GameContainer* container, D type, D key);

    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;
    void render(tavix::GameContainer& container, tavix::Graphics& g) override;

    /// Starts the fade-out at once, also during the fade-in and without the button.
    void dispose();
    /// Moves the panel's corner only.
    void setPosition(int nx, int ny) {
        x = nx;
        y = ny;
    }

    struct Arrow {
        bool up;
        int x, y;
    };
    struct Page {
        int x, y;
        std::vector<Arrow> arrows;
    };
    /// The page's corner and arrows; a page without its own entry sits at (350, 200) without arrows.
    static Page layoutOf(D page);

    int getX() const { return x; }
    int getY() const { return y; }
    const TextLabel& getText() const { return txt; }
    const std::vector<std::shared_ptr<ImageView>>& getArrows() const { return arrows; }

private:
    /// "ok" in "fMOn25"/"fMOff25" under the text.
    void makeOkButton(tavix::GameContainer& container);

    TextLabel txt;
    int x, y;
    std::vector<std::shared_ptr<ImageView>> arrows;
    std::shared_ptr<tavix::Image> panel;
};

}  // namespace kx
