#pragma once
// One game controller as the platform sees it; states are those of the last device poll.
#include <string>

namespace tavix {

class Controller {
public:
    virtual ~Controller() = default;
    virtual std::string getName() = 0;
    virtual int getButtonCount() = 0;
    virtual bool isButtonPressed(int button) = 0;
    /// Stick axes from -1 (left, up) to 1 (right, down).
    virtual float getXAxisValue() = 0;
    virtual float getYAxisValue() = 0;
    /// Point-of-view hat: -1, 0 or 1 on each axis.
    virtual float getPovX() = 0;
    virtual float getPovY() = 0;
    virtual int getAxisCount() = 0;
    virtual std::string getAxisName(int axis) = 0;
    virtual float getAxisValue(int axis) = 0;
};

}  // namespace tavix
