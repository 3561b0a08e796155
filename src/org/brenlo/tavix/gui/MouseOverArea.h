#pragma once
// An image or a filled shape that changes its look as the pointer passes over it and presses it,
// and is activated at the first render after a left-button press that began over it.
#include <memory>

#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/gui/AbstractComponent.h"

namespace tavix {

class Image;
class Shape;
class Sound;

class MouseOverArea : public AbstractComponent {
public:
    static constexpr int NORMAL = 1;
    static constexpr int MOUSE_DOWN = 2;
    static constexpr int MOUSE_OVER = 3;

    /// The image's size.
    MouseOverArea(GameContainer& container, std::shared_ptr<Image> image, int x, int y);
    MouseOverArea(GameContainer& container, std::shared_ptr<Image> image, int x, int y, int width, int height);
    MouseOverArea(GameContainer& container, std::shared_ptr<Image> image, int x, int y,
                  std::shared_ptr<ComponentListener> listener);
    MouseOverArea(GameContainer& container, std::shared_ptr<Image> image, int x, int y, int width, int height,
                  std::shared_ptr<ComponentListener> listener);
    /// The shape is the hit area and where the component is drawn; without an image the shape is filled.
    MouseOverArea(GameContainer& container, std::shared_ptr<Image> image, std::shared_ptr<Shape> shape);

    void mouseDragged(int oldx, int oldy, int newx, int newy) override;
    void mouseMoved(int oldx, int oldy, int newx, int newy) override;
    void mousePressed(int button, int x, int y) override;
    /// Never takes the focus.
    void mouseReleased(int button, int x, int y) override;
    int getHeight() override;
    int getWidth() override;
    int getX() override;
    int getY() override;
    /// Draws the look in force, then updates it; this is where activation happens.
    void render(GameContainer& container, Graphics& g) override;
    void setLocation(int x, int y) override;

    virtual bool isMouseOver() { return over; }
    virtual void setLocation(float x, float y);
    virtual void setMouseDownColor(const Color& color) { mouseDownColor = color; }
    virtual void setMouseDownImage(std::shared_ptr<Image> image) { mouseDownImage = std::move(image); }
    virtual void setMouseDownSound(std::shared_ptr<Sound> sound) { mouseDownSound = std::move(sound); }
    virtual void setMouseOverColor(const Color& color) { mouseOverColor = color; }
    virtual void setMouseOverImage(std::shared_ptr<Image> image) { mouseOverImage = std::move(image); }
    virtual void setMouseOverSound(std::shared_ptr<Sound> sound) { mouseOverSound = std::move(sound); }
    virtual void setNormalColor(const Color& color) { normalColor = color; }
    virtual void setNormalImage(std::shared_ptr<Image> image) { normalImage = std::move(image); }
    virtual void setX(float x);
    virtual void setY(float y);

private:
    void updateImage();

    std::shared_ptr<Image> normalImage;
    std::shared_ptr<Image> mouseOverImage;
    std::shared_ptr<Image> mouseDownImage;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color mouseOverColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color mouseDownColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<Sound> mouseOverSound;
    std::shared_ptr<Sound> mouseDownSound;
    std::shared_ptr<Shape> area;
    std::shared_ptr<Image> currentImage;
    Color currentColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool over = false;
    bool mouseDown = false;
    int state = NORMAL;
    bool mouseUp = false;
};

}  // namespace tavix
