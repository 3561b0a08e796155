#pragma once
// Our reader of WAV and AIFF containers: the sample format and the raw sample bytes.
// Counts and sizes in the file are checked against the bytes actually present.
#include <cstddef>
#include <istream>
#include <vector>

namespace tavix {

/// A recognised sound file: its format and its raw sample bytes as they are stored.
struct AudioFileStream {
    int channels = 0;
    int sampleSizeInBits = 0;
    bool signedPCM = true;
    /// 16-bit samples are stored big-endian (AIFF) rather than little-endian (WAV).
    bool bigEndian = false;
    float sampleRate = 0;
    long long frameLength = 0;
    std::vector<unsigned char> bytes;
};

class AudioFileReader {
public:
    /// Reads a whole WAV or AIFF file; throws IOException when the stream is neither or cannot be read.
    static AudioFileStream read(std::istream& in);
    static AudioFileStream read(const unsigned char* data, std::size_t size);

    /// The OpenAL format for the channels and sample size; throws "Illegal sample size" or
    /// "Only mono or stereo is supported".
    static int openALFormat(int channels, int bitsPerSample);
    /// The stream's samples in the machine's byte order. 16-bit values are read in the byte order named;
    /// 8-bit bytes are copied, with 127 added to each (wrapping) when shiftSigned8 is set.
    static std::vector<unsigned char> convertSamples(const AudioFileStream& stream, bool bigEndian16, bool shiftSigned8);

    static constexpr std::size_t MAX_FILE_BYTES = std::size_t(256) << 20;
};

}  // namespace tavix
