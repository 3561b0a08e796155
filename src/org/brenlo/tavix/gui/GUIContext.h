#pragma once
// How user-interface code sees the container: its size, input, clock, default font and mouse cursor.
// The game container implements it.
#include <cstdint>
#include <memory>
#include <string>

namespace tavix {

class Font;
class ImageData;
class Input;
class NativeCursor;

class GUIContext {
public:
    virtual ~GUIContext() = default;

    virtual std::shared_ptr<Font> getDefaultFont() = 0;
    virtual int getHeight() = 0;
    virtual Input* getInput() = 0;
    virtual int getScreenHeight() = 0;
    virtual int getScreenWidth() = 0;
    /// Milliseconds.
    virtual int64_t getTime() = 0;
    virtual int getWidth() = 0;
    virtual void setDefaultMouseCursor() = 0;
    // The three cursor forms fail with TavixException.
    virtual void setMouseCursor(const std::string& ref, int hotSpotX, int hotSpotY) = 0;
    virtual void setMouseCursor(std::shared_ptr<NativeCursor> cursor, int hotSpotX, int hotSpotY) = 0;
    virtual void setMouseCursor(ImageData& data, int hotSpotX, int hotSpotY) = 0;
};

}  // namespace tavix
