/*
 * Builds, animates and draws the chain of bolts of a lightning special. Zapper picks the colours
 * by kind, shuffles the struck points, sizes the pool through init and generates one FX per hop,
 * each starting where the previous one ended. update reveals at most one hidden bolt every second
 * call, then fades and drifts the visible ones and regrows their second-level branches on a timer.
 * render sends each visible bolt to renderFX, which nests the transforms of main bolt, branches
 * and sub-branches and draws each through drawBoltLine as a glow strip under a core strip.
 */
#include "kx/games/effects/LightningBolts.h"

#include <cmath>
#include <numbers>

#include "kx/games/blocks/Block.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"

namespace kx {

void LightningBolts::FX::generate(float x1, float y1, float x2, float y2) {
    // The drift is nextFloat scaled into a span 0.01 wide centred on zero; update adds it to point
    // A every call.
    driftX = RND().nextFloat() * 0.01f - 0.005f;
    driftY = RND().nextFloat() * 0.01f - 0.005f;
    // Reset so a reused FX starts fully opaque.
    alpha = 1.0f;
    Lightning::generate(Vertex{x1, y1}, Vertex{x2, y2});
    // The bolt runs along its own +y axis, so 90 is taken off the direction in degrees: a target
    // straight to the right gives atan2 0 and an angle of -90.
    angle = float(std::atan2(y2 - y1, x2 - x1) * 180.0 / std::numbers::pi) - 90.0f;
}

LightningBolts::LightningBolts(std::shared_ptr<Random> shuffle)
    : LSR(tavix::Renderer::getLineStripRenderer()), shuffle(shuffle ? std::move(shuffle) : Random::fromClock()) {}

void LightningBolts::Zapper(D kind, float x, float y, std::vector<std::pair<int, int>> points) {
    const float grey = 0.3647f;
    const tavix::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    struct Colours {
        D kind;
        tavix::Color glow, line;
    };
    // A kind missing from the table leaves both colours as they were before.
    const Colours table[] = {
        {D::BLACK, white, tavix::Color(grey, grey, grey, 1.0f)},
        {D::BLUE, tavix::Color(0.4f, 0.6f, 0.8f, 1.0f), white},
        {D::GREEN, tavix::Color(0.2f, 0.8f, 0.2f, 1.0f), white},
        {D::ORANGE, tavix::Color(1.0f, 0.4f, 0.0f, 1.0f), white},
        {D::PURPLE, tavix::Color(0.6f, 0.2f, 0.8f, 1.0f), white},
        {D::YELLOW, tavix::Color(1.0f, 1.0f, 0.0f, 1.0f), white},
        {D::WHITE, tavix::Color(grey, grey, grey, 1.0f), white},
    };
    // The colours stay on the object and are used by every later render until the next Zapper.
    for (const auto& c : table)
        if (c.kind == kind) {
            GLOW_COLOR = c.glow;
            LINE_COLOR = c.line;
        }
    // Fisher-Yates from the back, like a list shuffle.
    for (int i = int(points.size()) - 1; i > 0; --i)
        std::swap(points[std::size_t(i)], points[std::size_t(shuffle->nextInt(i + 1))]);
    int n = int(points.size());
    // The pool is replaced by n default FX, all hidden and ungenerated.
    init(n);
    float px = x, py = y;
    // Starts at 1, so fx[0] is never generated and point 0 after the shuffle is skipped: with 3
    // points, fx[1] runs from (x, y) to point 1 and fx[2] from point 1 to point 2.
    for (int i = 1; i < n; ++i) {
        // Each target is the cell coordinate shifted by Block::half.
        float tx = float(points[std::size_t(i)].first + Block::half);
        float ty = float(points[std::size_t(i)].second + Block::half);
        // fxPointer ends on n - 1, the last bolt, whose fade update watches.
        fxPointer += 1;
        FX& bolt = (*fx)[std::size_t(fxPointer)];
        bolt.generate(px, py, tx, ty);
        bolt.x = bolt.lastZapX = tx;
        bolt.y = bolt.lastZapY = ty;
        px = tx;
        py = ty;
    }
}

void LightningBolts::init(int n) {
    // Clamped so a negative n gives an empty pool, which the next update drops.
    fx.emplace(std::size_t(std::max(0, n)));
    fxPointer = 0;
    // Restarting count restarts the reveal timing.
    count = 0.0f;
    idle = false;
}

void LightningBolts::update(int delta) {
    // count advances even with no pool.
    count += 0.5f;
    if (!fx) return;
    if (fx->empty()) {
        fx.reset();
        return;
    }
    // Whole only on every second call after init: 0.5, then 1.0.
    if (count == std::floor(count)) {
        // Reveals the first hidden bolt in pool order, fx[0] included, although it has never been
        // generated.
        for (auto& bolt : *fx)
            if (!bolt.visible) {
                bolt.visible = true;
                break;
            }
    }
    for (auto& bolt : *fx) {
        if (!bolt.generated() || !bolt.visible || bolt.alpha <= 0) continue;
        bolt.pointA.x += bolt.driftX;
        bolt.pointA.y += bolt.driftY;
        // Fades by 0.05 per update, from 1 to 0 in about 20 updates.
        bolt.alpha = std::max(0.0f, bolt.alpha - 0.05f);
        // One timer for all bolts, decremented once per visible bolt per call, so more visible
        // bolts make it run out sooner; only the bolt that takes it below zero is regrown.
        jitterDelay -= delta;
        if (jitterDelay < 0) {
            jitterDelay = JITTER_DELAY;
            Lightning::Bolt& main = bolt.getMainBolt();
            for (int i = 0; i < main.children(); ++i) {
                Lightning::Bolt& branch = main.getChild(i);
                // Only the grandchildren are regenerated; the main bolt and its branches keep
                // their shape.
                for (int j = 0; j < branch.children(); ++j) branch.getChild(j).generate(0);
            }
        }
    }
    // Once the last bolt falls under half alpha the chain goes idle, which happens only once per
    // init.
    if (!idle && (*fx)[std::size_t(fxPointer)].alpha < 0.5f) {
        fxPointer = 0;
        idle = true;
    }
}

void LightningBolts::render(tavix::Graphics& g) {
    // Smoothing is left off afterwards, whatever it was before.
    g.setAntiAlias(true);
    if (fx)
        for (auto& bolt : *fx)
            if (bolt.generated() && bolt.visible && bolt.alpha > 0) renderFX(g, bolt);
    g.setAntiAlias(false);
}

void LightningBolts::renderFX(tavix::Graphics& g, FX& bolt) {
    // Alpha is forced each frame whatever the table gave: the glow half transparent, the core
    // opaque.
    GLOW_COLOR.a = 0.5f;
    LINE_COLOR.a = 1.0f;
    const auto& a = bolt.getPointA();
    // Rotates about point A, then moves the origin there; the last two lines undo both in reverse
    // order.
    g.rotate(a.x, a.y, bolt.angle);
    g.translate(a.x, a.y);
    const Lightning::Bolt& main = bolt.getMainBolt();
    for (int i = 0; i < main.children(); ++i) {
        const Lightning::Bolt& branch = main.getChild(i);
        // Each branch's transform is applied and undone by hand, so sub-branch offsets and angles
        // are relative to their branch.
        g.translate(branch.x, branch.y);
        g.rotate(0, 0, branch.angle);
        for (int j = 0; j < branch.children(); ++j) {
            const Lightning::Bolt& sub = branch.getChild(j);
            g.translate(sub.x, sub.y);
            g.rotate(0, 0, sub.angle);
            drawBoltLine(g, sub, GLOW_COLOR, 4.5f);
            drawBoltLine(g, sub, LINE_COLOR, 1.5f);
            g.rotate(0, 0, -sub.angle);
            g.translate(-sub.x, -sub.y);
        }
        drawBoltLine(g, branch, GLOW_COLOR, 4.5f);
        drawBoltLine(g, branch, LINE_COLOR, 1.5f);
        g.rotate(0, 0, -branch.angle);
        g.translate(-branch.x, -branch.y);
    }
    // The main bolt goes last, over its branches, with wider strips than theirs.
    drawBoltLine(g, main, GLOW_COLOR, 5.1f);
    drawBoltLine(g, main, LINE_COLOR, 1.7f);
    g.translate(-a.x, -a.y);
    g.rotate(a.x, a.y, -bolt.angle);
}

void LightningBolts::drawBoltLine(tavix::Graphics& g, const Lightning::Bolt& bolt, const tavix::Color& colour,
                                  float width) {
    g.setColor(colour);
    g.setLineWidth(width);
    // The bound texture is remembered, the strip is drawn untextured, and the texture is bound
    // again afterwards.
    tavix::TextureImpl* bound = tavix::TextureImpl::getLastBind();
    tavix::TextureImpl::bindNone();
    LSR->start();
    for (int i = 0; i < bolt.vertices(); ++i) LSR->vertex(bolt.getVertex(i).x, bolt.getVertex(i).y);
    LSR->end();
    if (bound) bound->bind();
    // Leaves opaque white behind, not the colour that was set before.
    g.setColor(tavix::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void LightningBolts::warmUp(tavix::Graphics& g) {
    // Colour, width and smoothing are saved here and restored at the end, since drawBoltLine
    // leaves white behind.
    const tavix::Color colour = g.getColor();
    const float width = g.getLineWidth();
    const bool smooth = g.isAntiAlias();
    // The vertices are assigned by hand, so no generate runs for this strip.
    Lightning::Bolt strip(0.0f);
    strip.vertices_ = {{500.0f, 380.0f}, {512.0f, 392.0f}, {506.0f, 404.0f}};
    g.setAntiAlias(true);
    // Alpha 0 leaves the screen unchanged; the widths are those of the main bolt.
    for (float w : {5.1f, 1.7f}) drawBoltLine(g, strip, tavix::Color(1.0f, 1.0f, 1.0f, 0.0f), w);
    g.setAntiAlias(smooth);
    g.setLineWidth(width);
    g.setColor(colour);
}

}  // namespace kx
