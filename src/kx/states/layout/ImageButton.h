#pragma once
// A button of two pictures: its image, and overImage under the pointer.
#include <memory>
#include <string>

#include "kx/states/layout/Button.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/geom/Rectangle.h"

namespace kx {

class ImageButton : public Button {
public:
    /// The hit area is the image's rectangle at (x, y); a missing overImage keeps the shown picture.
    ImageButton(tavix::GameContainer& container, int x, int y, std::shared_ptr<tavix::Image> image,
                std::shared_ptr<tavix::Image> overImage, std::string sound,
                std::shared_ptr<tavix::ComponentListener> listener);

    void render(tavix::GameContainer& container, tavix::Graphics& g) override;
    int getWidth() override { return int(rect.getWidth()); }
    int getHeight() override { return int(rect.getHeight()); }
    void setLocation(int x, int y) override { rect.setLocation(float(x), float(y)); }

    struct Corner {
        int x, y;
    };
    /// Where a picture centred in a rectangle has its top-left: integer halves, truncated toward zero.
    static Corner centred(int width, int height, const tavix::Shape& in);

protected:
    /// For the mode buttons, which build the same way and add a lock.
    ImageButton(tavix::GameContainer& container, int x, int y, std::shared_ptr<tavix::Image> image,
                std::shared_ptr<tavix::Image> overImage, std::string sound);

    void showNormal() override { current = image; }
    void showHover() override;
    void showPressed() override { current = image; }

    tavix::Rectangle rect;
    std::shared_ptr<tavix::Image> image;
    std::shared_ptr<tavix::Image> overImage;
    std::shared_ptr<tavix::Image> current;
};

}  // namespace kx
