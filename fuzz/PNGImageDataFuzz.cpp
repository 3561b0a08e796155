// The engine's PNG decoder, and its check of a file read through, must turn any bytes into a picture (or a
// pass) or an exception: never a crash, an out-of-bounds access or an allocation beyond its limits.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "org/brenlo/tavix/opengl/ByteStream.h"
#include "org/brenlo/tavix/opengl/PNGImageData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    struct Options {
        bool flipped;
        bool forceAlpha;
        tavix::TransparentColor transparent;
    };
    const Options runs[] = {{false, false, std::nullopt}, {true, true, std::nullopt},
                            {false, false, std::array<int, 3>{0, 0, 0}}};
    for (const Options& o : runs) {
        tavix::ByteStream in(data, size);
        tavix::PNGImageData decoder;
        try {
            auto buffer = decoder.loadImage(in, o.flipped, o.forceAlpha, o.transparent);
            // The buffer must be exactly what the decoder says it is.
            std::size_t expected =
                std::size_t(decoder.getTexWidth()) * decoder.getTexHeight() * (decoder.getDepth() / 8);
            if (buffer->size() != expected) __builtin_trap();
        } catch (const std::exception&) {
        }
    }
    tavix::ByteStream whole(data, size);
    try {
        tavix::PNGImageData::check(whole);
    } catch (const std::exception&) {
    }
    return 0;
}
