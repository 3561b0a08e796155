/*
 * Drains an Ogg stream through OggInputStream in large chunks, appending the bytes until the
 * decoder reports its end. It then records the channel count and rate the decoder found.
 */
#include "org/brenlo/tavix/openal/OggDecoder.h"

#include "org/brenlo/tavix/openal/OggInputStream.h"
#include "org/brenlo/tavix/util/IOException.h"

namespace tavix {

OggData OggDecoder::getData(std::unique_ptr<std::istream> stream) {
    if (!stream) throw IOException("Failed to read OGG, source does not exist?");
    OggInputStream input(std::move(stream));
    OggData result;
    std::vector<unsigned char> chunk(OggInputStream::READ_SIZE * 16);
    while (!input.atEnd()) {
        int count = input.read(chunk);
        if (count < 0) break;
        // Checked before appending, so the result never grows past maxBytes.
        if (result.data.size() + std::size_t(count) > maxBytes) {
            throw IOException("Decoded OGG larger than " + std::to_string(maxBytes) + " bytes");
        }
        result.data.insert(result.data.end(), chunk.begin(), chunk.begin() + count);
    }
    result.channels = input.getChannels();
    result.rate = input.getRate();
    return result;
}

}  // namespace tavix
