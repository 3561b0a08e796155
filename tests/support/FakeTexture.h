#pragma once
// A texture without OpenGL: fixed sizes, pixels given by the test, and counts of binds and releases.
#include <cstdint>
#include <string>
#include <vector>

#include "org/brenlo/tavix/opengl/Texture.h"

namespace kxtest {

class FakeTexture : public tavix::Texture {
public:
    FakeTexture(int width, int height, int texWidth, int texHeight, std::string ref = "fake.png")
        : width(width), height(height), texWidth(texWidth), texHeight(texHeight), ref(std::move(ref)) {}

    void bind() override { binds++; }
    float getHeight() override { return static_cast<float>(height) / static_cast<float>(texHeight); }
    int getImageHeight() override { return height; }
    int getImageWidth() override { return width; }
    std::vector<std::uint8_t> getTextureData() override {
        dataReads++;
        return pixels;
    }
    int getTextureHeight() override { return texHeight; }
    int getTextureID() override { return 7; }
    std::string getTextureRef() override { return ref; }
    int getTextureWidth() override { return texWidth; }
    float getWidth() override { return static_cast<float>(width) / static_cast<float>(texWidth); }
    bool hasAlpha() override { return alpha; }
    void release() override { releases++; }

    int width, height, texWidth, texHeight;
    std::string ref;
    bool alpha = true;
    /// What getTextureData returns: texWidth * texHeight pixels of 4 (alpha) or 3 bytes.
    std::vector<std::uint8_t> pixels;
    int binds = 0;
    int releases = 0;
    int dataReads = 0;
};

}  // namespace kxtest
