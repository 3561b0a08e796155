#pragma once
// A whole WAV file decoded into one block of samples with its OpenAL format and rate.
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/openal/AudioFileReader.h"

namespace tavix {

class WaveData {
public:
    WaveData(std::vector<unsigned char> data, int format, int samplerate);

    /// Releases the samples.
    void dispose();

    /// From a recognised file; throws "Illegal sample size" or "Only mono or stereo is supported".
    static std::unique_ptr<WaveData> create(const AudioFileStream& audioStream);
    /// Null when the file is not recognised or cannot be read.
    static std::unique_ptr<WaveData> create(std::istream& stream);
    /// The packed resource at path; null when it is missing or unreadable.
    static std::unique_ptr<WaveData> create(const std::string& path);
    static std::unique_ptr<WaveData> create(const std::vector<unsigned char>& bytes);

    /// Samples in the machine's byte order.
    std::vector<unsigned char> data;
    int format;
    int samplerate;
};

}  // namespace tavix
