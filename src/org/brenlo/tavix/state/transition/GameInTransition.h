#pragma once
// The entering effect of a play mode: the screen fades in from a colour while a dark band shows the zone's
// title and the level number between two ornaments; band, texts and ornaments vanish when the fade ends.
#include <array>
#include <memory>
#include <string>

#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/geom/Rectangle.h"
#include "org/brenlo/tavix/state/transition/Transition.h"

namespace tavix {

class Font;
class Image;

class GameInTransition : public Transition {
public:
    /// Black over 700 ms.
    GameInTransition();
    /// The colour is copied with alpha 1.
    GameInTransition(const Color& color, int fadeTime);

    void init(const std::shared_ptr<GameState>&, const std::shared_ptr<GameState>&) override {}
    bool isComplete() const override { return color.a <= 0; }
    /// The fade colour over the container, then the band, the texts and the ornaments at full strength.
    void postRender(StateBasedGame& game, GameContainer& container, Graphics& g) override;
    /// Builds the band's content on the first call (zone and level are read then, once), then draws it
    /// in the context's current colour.
    void preRender(StateBasedGame& game, GameContainer& container, Graphics& g) override;
    /// Alpha falls by delta / fadeTime, not below 0; a fadeTime of 0 or less ends it at once
    /// (never 0 / 0 on a paused frame).
    void update(StateBasedGame& game, GameContainer& container, int delta) override;

private:
    // A text centred both ways in a fixed box.
    struct Label {
        std::string text;
        std::shared_ptr<Font> font;
        int x = 0, y = 0, width = 0, height = 0;
        void render(Graphics& g) const;
    };

    void build(StateBasedGame& game, GameContainer& container);
    void drawImages();

    std::array<std::shared_ptr<Image>, 2> imgs;
    Label lTitle1;
    Label lTitle2;
    Color color;
    Color colorArea{0.0f, 0.0f, 0.0f, 0.5f};
    int fadeTime;
    Rectangle area{0, 0, 0, 0};
    bool built = false;
};

}  // namespace tavix
