#pragma once
// The world map's framed text button: a frame picture with its label above it; the label jumps up by
// 20 pixels under the pointer while the hit area stays where it was made.
#include <memory>
#include <string>

#include "kx/states/layout/Button.h"
#include "kx/states/layout/TextLabel.h"
#include "org/brenlo/tavix/Image.h"

namespace kx {

class MenuButton : public Button {
public:
    MenuButton(tavix::GameContainer& container, std::string text, int x, int y,
               std::shared_ptr<tavix::ComponentListener> listener);

    void render(tavix::GameContainer& container, tavix::Graphics& g) override;
    const TextLabel& getLabel() const { return label; }

protected:
    void showNormal() override;
    void showHover() override;
    void showPressed() override { current = on; }

private:
    std::shared_ptr<tavix::Image> off, on, current;
    std::shared_ptr<tavix::Font> fontOff, fontOn;
    TextLabel label;
};

}  // namespace kx
