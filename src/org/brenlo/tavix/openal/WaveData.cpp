/*
 * Builds WaveData from a decoded audio file. The AudioFileStream overload works out the OpenAL
 * format and converts the samples. The stream, path and byte overloads hand off to the shared
 * loading templates, which return null on failure.
 */
#include "org/brenlo/tavix/openal/WaveData.h"

#include "org/brenlo/tavix/openal/SoundFileLoading.h"

namespace tavix {

WaveData::WaveData(std::vector<unsigned char> samples, int alFormat, int rate)
    : data(std::move(samples)), format(alFormat), samplerate(rate) {}

// Swapping with an empty vector releases the memory itself, which clear() would keep allocated.
void WaveData::dispose() { std::vector<unsigned char>().swap(data); }

std::unique_ptr<WaveData> WaveData::create(const AudioFileStream& stream) {
    int alFormat = AudioFileReader::openALFormat(stream.channels, stream.sampleSizeInBits);
    // The stream's sample rate is cast to int for the OpenAL rate.
    return std::make_unique<WaveData>(AudioFileReader::convertSamples(stream, false, false), alFormat,
                                  static_cast<int>(stream.sampleRate));
}

std::unique_ptr<WaveData> WaveData::create(std::istream& stream) {
    return SoundFileLoading::fromStream<WaveData>(stream);
}

std::unique_ptr<WaveData> WaveData::create(const std::string& path) {
    return SoundFileLoading::fromPath<WaveData>(path);
}

std::unique_ptr<WaveData> WaveData::create(const std::vector<unsigned char>& bytes) {
    return SoundFileLoading::fromBytes<WaveData>(bytes);
}

}  // namespace tavix
