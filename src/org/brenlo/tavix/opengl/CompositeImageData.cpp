/*
 * Decodes image data by trying each added decoder in turn on the same in-memory bytes and keeping
 * the first that succeeds. The size and pixel queries then go to that decoder. Each failure is
 * logged as a warning and collected. When every decoder fails, a CompositeIOException carrying all
 * the failures is thrown.
 */
#include "org/brenlo/tavix/opengl/CompositeImageData.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

#include "org/brenlo/tavix/opengl/ByteStream.h"
#include "org/brenlo/tavix/opengl/CompositeIOException.h"
#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"

namespace tavix {

namespace {

// The decoder's full type name for the warning, e.g. "tavix::PNGImageData".
std::string typeName(const LoadableImageData& source) {
    // abi::__cxa_demangle gives a readable name. When demangling fails, the mangled name is used,
    // and freeing a null result does nothing.
    const char* mangled = typeid(source).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return name;
}

}  // namespace

void CompositeImageData::add(std::unique_ptr<LoadableImageData> source) { sources.push_back(std::move(source)); }

void CompositeImageData::configureEdging(bool edging) {
    for (auto& source : sources) source->configureEdging(edging);
}

std::shared_ptr<PixelBuffer> CompositeImageData::loadImage(std::istream& in, bool flipped, bool forceAlpha,
                                                           const TransparentColor& transparent) {
    // Cleared first, so a failed load leaves the queries throwing instead of answering for an
    // earlier image.
    picked = nullptr;
    // Buffered once so every source starts again from the first byte without reopening the resource.
    std::vector<std::uint8_t> bytes = ByteStream::readAll(in, ResourceLoader::MAX_RESOURCE_BYTES);
    // Empty input throws a runtime_error, not a CompositeIOException, and no decoder is tried.
    if (bytes.empty()) throw std::runtime_error("No image data available to decode");

    CompositeIOException failures;
    for (auto& source : sources) {
        // A fresh stream over the same bytes for each decoder, so one decoder's reads do not move
        // the next one's start.
        ByteStream again(bytes.data(), bytes.size());
        try {
            auto buffer = source->loadImage(again, flipped, forceAlpha, transparent);
            picked = source.get();
            return buffer;
        } catch (const std::exception& e) {
            Log::warn(typeName(*source) + " failed to read the data", e);
            failures.addException(std::current_exception());
        }
    }
    // With no decoders added, the thrown exception holds no failures.
    throw failures;
}

const LoadableImageData& CompositeImageData::current() const {
    if (!picked) throw std::runtime_error("Attempt to make use of uninitialised or invalid composite image data");
    return *picked;
}

int CompositeImageData::getDepth() const { return current().getDepth(); }
int CompositeImageData::getWidth() const { return current().getWidth(); }
int CompositeImageData::getHeight() const { return current().getHeight(); }
int CompositeImageData::getTexWidth() const { return current().getTexWidth(); }
int CompositeImageData::getTexHeight() const { return current().getTexHeight(); }

std::shared_ptr<PixelBuffer> CompositeImageData::getImageBufferData() {
    // Called only for its check, which throws while no decoder has succeeded.
    current();
    return picked->getImageBufferData();
}

}  // namespace tavix
