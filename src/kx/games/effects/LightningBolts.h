#pragma once
// The chain of lightning bolts of a lightning special: bolts from the special's cell through the struck cells,
// revealed one after another every second update, fading out, each drawn as a wide glow strip under a thin
// core strip.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "kx/data/enums/D.h"
#include "kx/games/effects/Lightning.h"
#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/opengl/renderer/LineStripRenderer.h"

namespace kx {

class LightningBolts {
public:
    class FX : public Lightning {
    public:
        FX() : Lightning(1) {}
        using Lightning::generate;
        void generate(float x1, float y1, float x2, float y2) override;

        float alpha = 1.0f;
        float driftX = 0.0f;
        float driftY = 0.0f;
        float angle = 0.0f;
        float lastZapX = 0.0f;
        float lastZapY = 0.0f;
        float x = 0.0f;
        float y = 0.0f;
        bool visible = false;
    };

    /// shuffle: the source of the shuffle of the struck points.
    explicit LightningBolts(std::shared_ptr<Random> shuffle = nullptr);

    /// Starts a chain from (x, y) through the struck cells' top-left corners, in a random order; the first
    /// point after the shuffle is skipped.
    void Zapper(D kind, float x, float y, std::vector<std::pair<int, int>> points);
    void init(int n);
    void update(int delta);
    void render(tavix::Graphics& g);
    void renderFX(tavix::Graphics& g, FX& bolt);
    void drawBoltLine(tavix::Graphics& g, const Lightning::Bolt& bolt, const tavix::Color& colour, float width);
    /// Draws a transparent strip of each width the bolts use, smoothed, inside the view: the software GL builds
    /// its wide smoothed-line shaders then, before play, instead of on the first bolt's frame. The screen, the
    /// random sequence and the drawing state (colour, line width, smoothing) stay as they were.
    void warmUp(tavix::Graphics& g);

    std::optional<std::vector<FX>> fx;
    std::shared_ptr<tavix::LineStripRenderer> LSR;
    int fxPointer = 0;
    tavix::Color GLOW_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    tavix::Color LINE_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr int JITTER_DELAY = 12;
    int jitterDelay = JITTER_DELAY;
    float count = 0.0f;
    bool idle = true;

private:
    std::shared_ptr<Random> shuffle;
};

}  // namespace kx
