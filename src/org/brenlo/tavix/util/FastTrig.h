#pragma once
// Sine and cosine that first reduce the angle, so the common path is the library call on a small argument.
namespace tavix {

class FastTrig {
public:
    static double sin(double radians);
    static double cos(double radians);
};

}  // namespace tavix
