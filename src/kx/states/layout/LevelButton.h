#pragma once
// A numbered level ticket: normalImage with the number in "fW22" at rest, overImage with "fW25" under the
// pointer. A locked ticket shows only overImage, no number, and never hovers or clicks.
#include <memory>
#include <string>

#include "kx/states/layout/Button.h"
#include "kx/states/layout/TextLabel.h"
#include "org/brenlo/tavix/Image.h"

namespace kx {

class LevelButton : public Button {
public:
    LevelButton(tavix::GameContainer& container, std::string text, std::shared_ptr<tavix::Image> overImage,
                std::shared_ptr<tavix::Image> normalImage, int x, int y, bool locked,
                std::shared_ptr<tavix::ComponentListener> listener);

    /// The number on the ticket of level `level` (counted from 0): the player counts from 1, in two digits.
    static std::string ticketNumber(int level);

    void render(tavix::GameContainer& container, tavix::Graphics& g) override;
    const TextLabel& getLabel() const { return label; }

    const bool locked;

protected:
    void showNormal() override;
    void showHover() override;
    void showPressed() override { current = overImage; }

private:
    std::shared_ptr<tavix::Image> overImage, normalImage, current, lockedImage;
    std::shared_ptr<tavix::Font> fontNormal, fontOver;
    TextLabel label;
};

}  // namespace kx
