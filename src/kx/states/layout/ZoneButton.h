#pragma once
// A zone of the world map: its picture, a polygon hit area that follows the picture, and for a locked
// zone a faded picture with a lock that never hovers or clicks. The world map adds the listener itself.
#include <functional>
#include <memory>

#include "kx/data/enums/D.h"
#include "kx/states/layout/Button.h"
#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/geom/Polygon.h"

namespace kx {

class ZoneButton : public Button {
public:
    /// Told of every zone button made, so the world map can show the zone's small effect.
    using ZoneEffectHook = std::function<void(D zone, bool locked)>;
    static void setZoneEffectHook(ZoneEffectHook hook) { zoneEffects() = std::move(hook); }

    /// (z, w) is the polygon's offset from the picture at (x, y); (lx, ly) places the lock.
    ZoneButton(tavix::GameContainer& container, D zone, std::shared_ptr<tavix::Image> image,
               std::shared_ptr<tavix::Image> overImage, int x, int y, int z, int w, int lx, int ly,
               tavix::Polygon polygon, bool locked);

    void render(tavix::GameContainer& container, tavix::Graphics& g) override;
    int getWidth() override { return int(polygon.getWidth()); }
    int getHeight() override { return int(polygon.getHeight()); }
    void setLocation(int nx, int ny) override { polygon.setLocation(float(nx), float(ny)); }

    const D zone;
    const bool locked;

protected:
    void showNormal() override { current = image; }
    void showHover() override { current = overImage; }
    void showPressed() override { current = image; }

private:
    static ZoneEffectHook& zoneEffects();

    std::shared_ptr<tavix::Image> image, overImage, current, lockedImage, lock;
    int x, y, z, w, lx, ly;
    tavix::Polygon polygon;
};

}  // namespace kx
