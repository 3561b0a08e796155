#pragma once
// A text in two fonts: fontOff at rest, fontOn under the pointer and when pressed. The label is drawn
// 10 pixels above the given y and its box is the hit area. The message boxes use this kind: the one a box
// owns is the only button that works while a box is current.
#include <memory>
#include <optional>
#include <string>

#include "kx/states/layout/Button.h"
#include "kx/states/layout/TextLabel.h"

namespace kx {

class TextButton : public Button {
public:
    TextButton(tavix::GameContainer& container, std::string text, const std::string& fontOn,
               const std::string& fontOff, int x, int y, int w, int h, std::string sound,
               std::shared_ptr<tavix::ComponentListener> listener);

    void render(tavix::GameContainer& container, tavix::Graphics& g) override;
    /// The label through `color` (the boxes fade their button this way).
    void render(tavix::GameContainer& container, tavix::Graphics& g, const tavix::Color& color);

    void setText(std::string text) { label.setText(std::move(text)); }
    void setSound(std::string id) { sound = std::move(id); }
    const TextLabel& getLabel() const { return label; }
    /// Marks the button as a message box's own, which works while that box is current.
    void setBoxButton() { boxButton = true; }

protected:
    void showNormal() override { label.setFont(fontOff); }
    void showHover() override { label.setFont(fontOn); }
    void showPressed() override { label.setFont(fontOn); }
    bool ignoresMessages() const override { return boxButton; }

private:
    bool boxButton = false;
    std::shared_ptr<tavix::Font> fontOn, fontOff;
    TextLabel label;
};

}  // namespace kx
