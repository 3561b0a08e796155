// The TGA decoder must turn any bytes into a picture or an exception: never a crash, an out-of-bounds
// access or an allocation beyond its limits.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "org/brenlo/tavix/opengl/ByteStream.h"
#include "org/brenlo/tavix/opengl/TGAImageData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (bool forceAlpha : {false, true}) {
        tavix::ByteStream in(data, size);
        tavix::TGAImageData decoder;
        try {
            auto buffer = decoder.loadImage(in, forceAlpha, forceAlpha,
                                            forceAlpha ? tavix::TransparentColor(std::array<int, 3>{0, 0, 0})
                                                       : std::nullopt);
            std::size_t expected =
                std::size_t(decoder.getTexWidth()) * decoder.getTexHeight() * (decoder.getDepth() / 8);
            if (buffer->size() != expected) __builtin_trap();
        } catch (const std::exception&) {
        }
    }
    return 0;
}
