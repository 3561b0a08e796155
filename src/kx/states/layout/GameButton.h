#pragma once
// A mode button: an image button that, when locked, shows a lock over its image, no hover look, and
// never clicks.
#include "kx/states/layout/ImageButton.h"

namespace kx {

class GameButton : public ImageButton {
public:
    GameButton(tavix::GameContainer& container, int x, int y, std::shared_ptr<tavix::Image> image,
               std::shared_ptr<tavix::Image> overImage, std::shared_ptr<tavix::Image> lockImage, bool locked,
               std::string sound, std::shared_ptr<tavix::ComponentListener> listener);

    void render(tavix::GameContainer& container, tavix::Graphics& g) override;

    const bool locked;

protected:
    void showHover() override;
    bool canClick() const override { return !locked; }

private:
    std::shared_ptr<tavix::Image> lockImage;
};

}  // namespace kx
