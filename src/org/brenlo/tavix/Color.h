#pragma once
// The engine's colour: four float channels handed to OpenGL as the current vertex colour.
#include <cstdint>
#include <string>

namespace tavix {

class SGL;

class Color {
public:
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    /// Each channel capped at 1.
    Color(float r, float g, float b, float a);
    /// Stored as given; opaque.
    Color(float r, float g, float b);
    /// Packed 0xAARRGGBB; an alpha byte of 0 reads as 255, so a value with only colour bits is opaque.
    explicit Color(std::int32_t value);
    /// Channels 0 to 255; opaque.
    Color(int r, int g, int b);
    /// Channels 0 to 255, not capped.
    Color(int r, int g, int b, int a);
    /// Four floats read in the order r, g, b, a.
    explicit Color(const float* buffer);
    Color(const Color& other) = default;
    Color& operator=(const Color& other) = default;

    /// Adds each channel of c to this one, in place, without capping.
    void add(const Color& c);
    /// Makes this the current OpenGL colour.
    void bind() const;
    Color brighter() const;
    Color brighter(float scale) const;
    Color darker() const;
    Color darker(float scale) const;
    /// The channel-wise product, capped at 1.
    Color multiply(const Color& c) const;
    /// Multiplies all four channels, alpha too, in place, without capping.
    void scale(float value);

    /// Exact float equality of all four channels (a NaN channel is never equal).
    bool equals(const Color& other) const;
    bool operator==(const Color& other) const { return equals(other); }
    int hashCode() const;
    /// "Color (r,g,b,a)".
    std::string toString() const;

private:
    static SGL& GL();
};

}  // namespace tavix
