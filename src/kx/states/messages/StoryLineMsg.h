#pragma once
// A conversation between the characters: speech bubbles (a portrait and its text) revealed one after
// another, tilted a little, over a veil and a scroll. The closing conversations of the three modes add
// stars and a mount of light.
#include <map>
#include <memory>
#include <vector>

#include "kx/states/layout/ImageView.h"
#include "kx/states/layout/TextLabel.h"
#include "kx/states/messages/MessageBox.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"

namespace kx {

class StoryLineMsg : public MessageBox {
public:
    StoryLineMsg(tavix::GameContainer* container, D type, D key);

    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;
    void render(tavix::GameContainer& container, tavix::Graphics& g) override;

    bool isMounting() const { return mounting; }
    int getMargin() const { return margin; }
    int bubbleCount() const { return int(clrs.size()); }
    float bubbleAlpha(int i) const { return clrs[std::size_t(i)].a; }
    /// The bubble's portrait (null when its speaker or mood has no picture) and text.
    const ImageView* portrait(int i) const;
    const TextLabel& bubbleText(int i) const { return convTxt.at(i); }

    /// What drawBubbles draws of each bubble.
    static constexpr int FACES = 1;
    static constexpr int TEXTS = 2;
    /// The bubbles as the box shows them, tilted, each in its own fade: render draws faces and texts, a check
    /// of the layout one kind at a time.
    void drawBubbles(tavix::Graphics& g, int parts = FACES | TEXTS);

    /// Where the first bubble starts, and the band the conversation is centred in.
    static constexpr int FIRST_Y = 145;
    static constexpr int BAND_END = 510;

protected:
    /// Only when every bubble has appeared.
    bool ready() const override { return !fadeIn && !mounting; }

private:
    std::map<int, std::shared_ptr<ImageView>> convImg;
    std::map<int, TextLabel> convTxt;
    std::vector<tavix::Color> clrs;
    std::unique_ptr<tavix::ParticleSystem> stars;
    std::unique_ptr<tavix::ParticleSystem> mount;
    int margin = 0;
    bool mounting = true;
    std::shared_ptr<tavix::Image> grid, story;
};

}  // namespace kx
