/*
 * Watches pointer moves against the corner area. The first entry while no jump runs lays a random
 * curve and starts a jump. update walks that curve point by point and render draws it, until the
 * path ends and is dropped.
 */
#include "kx/states/layout/SpiderButton.h"

#include "kx/data/Config.h"

namespace kx {

SpiderButton::SpiderButton(std::shared_ptr<Random> random) : random(std::move(random)) {}

void SpiderButton::reset() {
    // options may be unset; then the second spider is chosen.
    bool custom = Config::options && Config::options->useCustomCursors();
    img = Config::getInstance().getImage("ADVALVAS", custom ? "SPIDER1" : "SPIDER2");
    path.reset();
    i = 0;
}

void SpiderButton::mouseMoved(int, int, int newx, int newy) {
    over = area.contains(float(newx), float(newy));
    // Ignored while a jump runs, so a pointer lingering on the corner starts one jump, not one per
    // move.
    if (!over || path) return;
    x = 930;
    y = 0;
    // The curve runs from (957, 52) to (0, 800), below the screen's bottom left, with both control
    // points random.
    path = std::make_unique<tavix::Path>(957.0f, 52.0f);
    float cx1 = float(random->nextInt(600)), cy1 = float(random->nextInt(600));
    float cx2 = float(random->nextInt(600)), cy2 = float(random->nextInt(600));
    path->curveTo(0.0f, 800.0f, cx1, cy1, cx2, cy2, SEGMENTS);
    // Granted again on every jump, and skipped when profiles is unset.
    if (Config::profiles) Config::profiles->setAchGlobalComplete(D::SPIDER);
    Config::getInstance().playSound("JUMP");
}

void SpiderButton::update() {
    if (!path) return;
    // The count check comes first, so the update after the last point clears the path and render
    // then draws nothing.
    if (i == path->getPointCount()) {
        path.reset();
        i = 0;
        return;
    }
    if (img) img->rotate(3.0f);
    auto point = path->getPoint(i);
    x = point[0];
    y = point[1];
    ++i;
}

void SpiderButton::render(tavix::Graphics&) {
    // Drawn 25 pixels up and left of the path point.
    if (path && img) img->draw(x - 25.0f, y - 25.0f);
}

}  // namespace kx
