#pragma once
// One mouse event from the platform's queue. Positions count y from the bottom of the display.
namespace tavix {

struct MouseEvent {
    /// The button that changed (0 left, 1 right, 2 middle, ...), or -1 for movement and wheel.
    int button = -1;
    bool down = false;
    int x = 0;
    int y = 0;
    /// Relative motion; dy grows upwards like y.
    int dx = 0;
    int dy = 0;
    /// Wheel change, 120 per notch, positive away from the user.
    int wheel = 0;
};

}  // namespace tavix
