/*
 * Builds a world-map zone button on Button with the click sound, reports each construction to the
 * shared zone-effect hook, and gives Button its own polygon as hit area. A locked button keeps a
 * copy of the picture plus the lock sprite, draws them faded and returns. An unlocked one draws
 * the picture chosen by the hover callbacks and moves the polygon with it.
 */
#include "kx/states/layout/ZoneButton.h"

#include "kx/data/Config.h"
#include "org/brenlo/tavix/AngelCodeFont.h"

namespace kx {

// A function-local static, so the hook exists before any button is made; it stays empty until
// setZoneEffectHook.
ZoneButton::ZoneEffectHook& ZoneButton::zoneEffects() {
    static ZoneEffectHook hook;
    return hook;
}

ZoneButton::ZoneButton(tavix::GameContainer& container, D zone, std::shared_ptr<tavix::Image> image,
                       std::shared_ptr<tavix::Image> overImage, int x, int y, int z, int w, int lx, int ly,
                       tavix::Polygon polygon, bool locked)
    : Button(container, "CLICK"),
      zone(zone),
      locked(locked),
      image(image),
      overImage(std::move(overImage)),
      current(image),
      lockedImage(locked ? image->copy() : nullptr),
      lock(locked ? Config::getInstance().getImage("ADVALVAS", "LOCK") : nullptr),
      x(x),
      y(y),
      z(z),
      w(w),
      lx(lx),
      ly(ly),
      polygon(std::move(polygon)) {
    // The hook is only called when one is set.
    if (zoneEffects()) zoneEffects()(zone, locked);
    area = &this->polygon;
    start(nullptr, !locked);
}

void ZoneButton::render(tavix::GameContainer&, tavix::Graphics&) {
    if (locked) {
        lockedImage->draw(float(x), float(y), tavix::Color(1.0f, 1.0f, 1.0f, 0.3f));
        if (lock) lock->draw(float(lx), float(ly));
        return;
    }
    current->draw(float(x), float(y));
    // The polygon follows the picture, offset by (z, w), each frame; locked buttons return early
    // and never move it here.
    polygon.setLocation(float(x + z), float(y + w));
    updateImage();
}

}  // namespace kx
