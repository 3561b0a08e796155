#pragma once
// Picks the decoder for a file name by its extension.
#include <memory>
#include <string>

#include "org/brenlo/tavix/opengl/LoadableImageData.h"

namespace tavix {

class ImageDataFactory {
public:
    /// ".tga" gets the TGA decoder; ".png" the engine's own decoder with the general reader behind it
    /// (the general reader alone when the property switches the own decoder off); anything else the
    /// general reader. The property is read on the first call only.
    static std::unique_ptr<LoadableImageData> getImageDataFor(const std::string& name);
    /// Whether the name ends in ".png", in any case: its decoders read only PNG files.
    static bool isPng(const std::string& name);

    static constexpr const char* PNG_LOADER = "org.brenlo.tavix.pngloader";

    static bool usePngLoader;
    static bool pngLoaderPropertyChecked;
};

}  // namespace tavix
