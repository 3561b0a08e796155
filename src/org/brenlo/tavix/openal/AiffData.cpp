/*
 * Holds decoded sound as sample bytes ready for OpenAL, plus its OpenAL format and sample rate.
 * The create overload that takes an AudioFileStream does the conversion. The stream, path and
 * byte-vector overloads delegate to the SoundFileLoading helpers.
 */
#include "org/brenlo/tavix/openal/AiffData.h"

#include "org/brenlo/tavix/openal/SoundFileLoading.h"

namespace tavix {

AiffData::AiffData(std::vector<unsigned char> samples, int alFormat, int rate)
    : data(std::move(samples)), format(alFormat), samplerate(rate) {}

// Swapping with an empty vector frees the memory itself; clear alone would keep the capacity.
void AiffData::dispose() { std::vector<unsigned char>().swap(data); }

std::unique_ptr<AiffData> AiffData::create(const AudioFileStream& stream) {
    // Throws std::runtime_error for anything other than mono or stereo at 8 or 16 bits, before any
    // conversion.
    int alFormat = AudioFileReader::openALFormat(stream.channels, stream.sampleSizeInBits);
    // 16-bit samples are read as big-endian and written in native order; 8-bit samples are shifted
    // when the stream is signed. The rate is truncated to an int.
    return std::make_unique<AiffData>(AudioFileReader::convertSamples(stream, true, stream.signedPCM), alFormat,
                                  static_cast<int>(stream.sampleRate));
}

std::unique_ptr<AiffData> AiffData::create(std::istream& stream) {
    return SoundFileLoading::fromStream<AiffData>(stream);
}

std::unique_ptr<AiffData> AiffData::create(const std::string& path) {
    return SoundFileLoading::fromPath<AiffData>(path);
}

std::unique_ptr<AiffData> AiffData::create(const std::vector<unsigned char>& bytes) {
    return SoundFileLoading::fromBytes<AiffData>(bytes);
}

}  // namespace tavix
