#pragma once
// Decodes a whole Ogg Vorbis stream into one block of samples.
#include <cstddef>
#include <istream>
#include <memory>

#include "org/brenlo/tavix/openal/OggData.h"

namespace tavix {

class OggDecoder {
public:
    /// Throws IOException for a missing stream or an output above maxBytes; bad data ends the samples early.
    OggData getData(std::unique_ptr<std::istream> stream);

    /// A few seconds of audio compress to very little, so the output is bounded on its own.
    static constexpr std::size_t MAX_DECODED_BYTES = std::size_t(256) << 20;
    std::size_t maxBytes = MAX_DECODED_BYTES;
};

}  // namespace tavix
