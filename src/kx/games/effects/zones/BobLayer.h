#pragma once
// An image layer that bobs up and down by a fixed step per frame within a range about where it started.
#include <memory>
#include <optional>

#include "kx/states/layout/ImageView.h"
#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/Image.h"

namespace kx {

struct BobLayer {
    /// up: the first step goes up instead of down. A tint is drawn through always.
    BobLayer(std::shared_ptr<tavix::Image> image, float x, float y, float step, float range, bool up,
             std::optional<tavix::Color> tint = std::nullopt)
        : view(std::move(image), x, y, std::move(tint)), step(step), range(range) {
        if (up) view.goUpFirst();
    }

    void bob() { view.bounce(step, range); }
    void render() { view.render(); }

    ImageView view;
    float step;
    float range;
};

}  // namespace kx
