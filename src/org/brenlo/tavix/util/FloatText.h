#pragma once
// The text form of float values in the engine's toString texts: the shortest decimal that reads back
// as the same float, always with at least one digit after the point ("1.0", "0.78125", "-0.5").
#include <string>

namespace tavix {

class FloatText {
public:
    /// NaN is "NaN" and the infinities "Infinity" and "-Infinity".
    static std::string toString(float value);
};

}  // namespace tavix
