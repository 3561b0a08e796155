/*
 * Chooses a decoder from a resource name's extension, compared case-insensitively. On the first
 * request it reads a system property that can leave the engine's own PNG decoder out of the chain.
 */
#include "org/brenlo/tavix/opengl/ImageDataFactory.h"

#include <algorithm>
#include <cctype>

#include "org/brenlo/tavix/opengl/CompositeImageData.h"
#include "org/brenlo/tavix/opengl/ImageIOImageData.h"
#include "org/brenlo/tavix/opengl/PNGImageData.h"
#include "org/brenlo/tavix/opengl/TGAImageData.h"
#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/SystemProperties.h"

namespace tavix {

bool ImageDataFactory::usePngLoader = true;
bool ImageDataFactory::pngLoaderPropertyChecked = false;

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::unique_ptr<LoadableImageData> generalReader() {
    auto reader = std::make_unique<ImageIOImageData>();
    // The general reader fills the texture padding from the picture's edges unless a caller turns
    // edging off, as the cursor loader does.
    reader->configureEdging(true);
    return reader;
}

}  // namespace

std::unique_ptr<LoadableImageData> ImageDataFactory::getImageDataFor(const std::string& name) {
    if (!pngLoaderPropertyChecked) {
        // Marked as checked before reading, so a read that throws is not retried; only a value of
        // false, in any case, switches the own decoder off.
        pngLoaderPropertyChecked = true;
        try {
            auto value = SystemProperties::get(PNG_LOADER);
            if (value && lower(*value) == "false") usePngLoader = false;
            Log::info(std::string("Use the engine's own PNG loader = ") + (usePngLoader ? "true" : "false"));
        } catch (const std::exception&) {
            // An unreadable property leaves the default.
        }
    }

    if (endsWith(lower(name), ".tga")) return std::make_unique<TGAImageData>();
    if (isPng(name)) {
        auto composite = std::make_unique<CompositeImageData>();
        // The engine's own decoder is added first, ahead of the general reader.
        if (usePngLoader) composite->add(std::make_unique<PNGImageData>());
        composite->add(generalReader());
        return composite;
    }
    return generalReader();
}

bool ImageDataFactory::isPng(const std::string& name) { return endsWith(lower(name), ".png"); }

}  // namespace tavix
