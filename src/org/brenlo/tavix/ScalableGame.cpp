/*
 * Scales a game written for a fixed normal size to whatever size the container has.
 * recalculateScale derives the target size from the container, shrinking it to the normal aspect
 * when asked. It then sets the input's scale and offset so that mouse positions reach the held
 * game in normal coordinates. update reruns it whenever the container's size differs from the
 * target; with the aspect kept, that can be every frame. render clips to the centred target area,
 * translates and scales, draws the held game, then restores and draws the overlay unscaled. init
 * must come first, because the offsets read the stored container.
 */
#include "org/brenlo/tavix/ScalableGame.h"

#include <algorithm>

#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/InputListener.h"
#include "org/brenlo/tavix/TavixCallable.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"

namespace tavix {

ScalableGame::ScalableGame(std::shared_ptr<Game> held, int normalWidth, int normalHeight)
    : ScalableGame(std::move(held), normalWidth, normalHeight, false) {}

ScalableGame::ScalableGame(std::shared_ptr<Game> held, int normalWidth, int normalHeight, bool maintainAspect)
    : held(std::move(held)),
      normalWidth(static_cast<float>(normalWidth)),
      normalHeight(static_cast<float>(normalHeight)),
      maintainAspect(maintainAspect) {}

void ScalableGame::init(GameContainer& container) {
    this->container = &container;
    recalculateScale();
    held->init(container);
}

void ScalableGame::recalculateScale() {
    targetWidth = container->getWidth();
    targetHeight = container->getHeight();
    if (maintainAspect) {
        // Both sides are judged wide above an aspect of 1.6. When they agree, the smaller scale
        // fits the whole game. Otherwise the normal size's own wide axis decides. For example, an
        // 800x600 normal size in a 1920x1080 container differs in kind and is not wide, so hScale
        // 1.8 gives a 1440x1080 target.
        bool normalIsWide = normalWidth / normalHeight > 1.6;
        bool containerIsWide = static_cast<float>(targetWidth) / static_cast<float>(targetHeight) > 1.6;
        float wScale = static_cast<float>(targetWidth) / normalWidth;
        float hScale = static_cast<float>(targetHeight) / normalHeight;
        float scale = normalIsWide == containerIsWide ? std::min(wScale, hScale) : normalIsWide ? wScale : hScale;
        targetWidth = static_cast<int>(normalWidth * scale);
        targetHeight = static_cast<int>(normalHeight * scale);
    }
    Input* input = container->getInput();
    // Without an input, only the target size changes.
    if (!input) return;
    // Input drops a listener it already holds.
    if (auto listener = std::dynamic_pointer_cast<InputListener>(held)) input->addListener(listener);
    // This maps container pixels back to normal units. With an 800-wide normal size and a
    // 1440-wide target, x is scaled by about 0.556.
    input->setScale(normalWidth / static_cast<float>(targetWidth), normalHeight / static_cast<float>(targetHeight));
    // The centring offset is expressed in normal units. In the 1440x1080 example, the 240-pixel
    // side bar gives an x offset of -240 / 1.8 ≈ -133.3.
    input->setOffset(-static_cast<float>(xoffset()) / (static_cast<float>(targetWidth) / normalWidth),
                     -static_cast<float>(yoffset()) / (static_cast<float>(targetHeight) / normalHeight));
}

int ScalableGame::xoffset() const {
    int width = container->getWidth();
    // The spare space is halved with integer division, so an odd spare pixel goes to the right and
    // a single spare pixel gives an offset of 0.
    return targetWidth < width ? (width - targetWidth) / 2 : 0;
}

int ScalableGame::yoffset() const {
    int height = container->getHeight();
    return targetHeight < height ? (height - targetHeight) / 2 : 0;
}

void ScalableGame::update(GameContainer& container, int delta) {
    if (container.getHeight() != targetHeight || container.getWidth() != targetWidth) recalculateScale();
    held->update(container, delta);
}

void ScalableGame::render(GameContainer& container, Graphics& g) {
    int x = xoffset();
    int y = yoffset();
    SGL& gl = *Renderer::get();
    // The push and pop bracket only the held game's drawing, so matrix changes it leaves behind
    // are discarded.
    TavixCallable::enterSafeBlock();
    g.setClip(x, y, targetWidth, targetHeight);
    gl.glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
    // z keeps its scale of 1: a zero would make the matrix singular, and clip planes set inside the held
    // game are taken through its inverse.
    gl.glScalef(static_cast<float>(targetWidth) / normalWidth, static_cast<float>(targetHeight) / normalHeight, 1);
    gl.glPushMatrix();
    try {
        held->render(container, g);
    } catch (...) {
        // On any exception the cleanup matches the normal path before the rethrow, so the clip and
        // the safe block are not left in place.
        gl.glPopMatrix();
        g.clearClip();
        TavixCallable::leaveSafeBlock();
        throw;
    }
    gl.glPopMatrix();
    g.clearClip();
    TavixCallable::leaveSafeBlock();
    // This runs after the clip is cleared and the safe block is left, so the overlay covers the
    // whole container unscaled.
    renderOverlay(container, g);
}

}  // namespace tavix
