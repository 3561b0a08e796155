/*
 * Tests that WaveData and AiffData read PCM sample files into an OpenAL format, a rate and sample
 * bytes in this machine's byte order. The RIFF and FORM containers they read are built by the test
 * byte by byte. Unsupported sample sizes and channel counts throw runtime_error with a message.
 * Unreadable input gives a null result and a debug log line, and a data chunk that claims more
 * than the stream holds yields the bytes that are present.
 */
#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstdint>
#include <sstream>
#include <stdexcept>

#include "org/brenlo/tavix/openal/AiffData.h"
#include "org/brenlo/tavix/openal/WaveData.h"
#include "support/RecordingLog.h"

namespace tavix {
namespace {

// Appends the low bytes of v, least significant first for le and most significant first for be,
// the orders in which RIFF and AIFF store numbers.
void le(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++) out += char((v >> (8 * i)) & 0xFF);
}
void be(std::string& out, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; i--) out += char((v >> (8 * i)) & 0xFF);
}

/// A PCM WAV file; declaredBytes lets the data chunk claim more than it holds.
std::string wav(int channels, int bits, int rate, const std::string& samples, uint32_t declaredBytes = 0) {
    std::string fmt, out;
    // The fmt chunk is 16 bytes: format tag 1 for PCM, channels, rate, bytes per second, bytes per
    // frame, and bits. Mono 16-bit at 22050 Hz gives 44100 bytes per second and 2 bytes per frame.
    le(fmt, 1, 2);
    le(fmt, channels, 2);
    le(fmt, rate, 4);
    le(fmt, rate * channels * bits / 8, 4);
    le(fmt, channels * bits / 8, 2);
    le(fmt, bits, 2);
    out = "RIFF";
    // The RIFF size counts WAVE, the fmt chunk with its 8-byte header, and the data chunk with its
    // own header. A declaredBytes of 0 means the real sample size, so a zero size cannot be
    // claimed this way.
    le(out, uint32_t(4 + 8 + fmt.size() + 8 + samples.size()), 4);
    out += "WAVEfmt ";
    le(out, uint32_t(fmt.size()), 4);
    out += fmt + "data";
    le(out, declaredBytes ? declaredBytes : uint32_t(samples.size()), 4);
    return out + samples;
}

std::string aiff(int channels, int bits, int rate, const std::string& samples) {
    std::string comm, out;
    be(comm, channels, 2);
    // The frame count is the sample bytes divided by the bytes per frame: 8 bytes of stereo 16-bit
    // audio make 2 frames.
    be(comm, uint32_t(samples.size() / (channels * bits / 8)), 4);
    be(comm, bits, 2);
    // The rate as an 80-bit extended float: the top bit of the mantissa is the integer bit.
    int shift = 0;
    while ((uint32_t(rate) >> shift) > 1) shift++;
    // For 44100, which lies between 32768 and 65536, the shift is 15. The exponent is then 16398,
    // and the rate moves left by 48 so that its top bit lands on bit 63.
    be(comm, 16383 + shift, 2);
    uint64_t mantissa = uint64_t(rate) << (63 - shift);
    be(comm, uint32_t(mantissa >> 32), 4);
    be(comm, uint32_t(mantissa), 4);
    std::string ssnd;
    // SSND starts with an offset and a block size, both 0, before the samples.
    be(ssnd, 0, 4);
    be(ssnd, 0, 4);
    ssnd += samples;
    out = "FORM";
    be(out, uint32_t(4 + 8 + comm.size() + 8 + ssnd.size()), 4);
    out += "AIFFCOMM";
    be(out, uint32_t(comm.size()), 4);
    out += comm + "SSND";
    be(out, uint32_t(ssnd.size()), 4);
    return out + ssnd;
}

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += char(v);
    return out;
}

std::vector<unsigned char> raw(const std::string& text) { return {text.begin(), text.end()}; }

TEST(SoundFileData, ReadsFormatRateAndSamplesInTheMachineByteOrder) {
    // 16-bit samples 0x1234 and -2 stored per container, expected in this machine's order (low byte first).
    struct Case {
        const char* name;
        bool aiffFile;
        int channels, bits, rate;
        std::string stored;
        std::string expected;
        int format;
    };
    // WAV data is already little-endian, and 8-bit WAV data is copied unchanged. AIFF 16-bit data
    // is swapped from big-endian. AIFF 8-bit data is signed and has 127 added modulo 256: 0x00
    // becomes 0x7F, 0x80 (-128) becomes 0xFF, 0x7F becomes 0xFE, and 0x01 becomes 0x80.
    const Case cases[] = {
        {"wav mono 16", false, 1, 16, 22050, bytes({0x34, 0x12, 0xFE, 0xFF}), bytes({0x34, 0x12, 0xFE, 0xFF}),
         AL_FORMAT_MONO16},
        {"wav stereo 8 copied", false, 2, 8, 8000, bytes({0x00, 0x80, 0xFF, 0x7F}), bytes({0x00, 0x80, 0xFF, 0x7F}),
         AL_FORMAT_STEREO8},
        {"aiff stereo 16 swapped", true, 2, 16, 44100, bytes({0x12, 0x34, 0xFF, 0xFE}),
         bytes({0x34, 0x12, 0xFE, 0xFF}), AL_FORMAT_STEREO16},
        {"aiff mono 8 signed shifted by 127", true, 1, 8, 11025, bytes({0x00, 0x80, 0x7F, 0x01}),
         bytes({0x7F, 0xFF, 0xFE, 0x80}), AL_FORMAT_MONO8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.aiffFile ? aiff(c.channels, c.bits, c.rate, c.stored)
                                         : wav(c.channels, c.bits, c.rate, c.stored));
        std::vector<unsigned char> data;
        int format = 0, rate = 0;
        if (c.aiffFile) {
            auto read = AiffData::create(in);
            ASSERT_TRUE(read);
            // The comma operator chains the three assignments into one statement.
            data = read->data, format = read->format, rate = read->samplerate;
        } else {
            auto read = WaveData::create(in);
            ASSERT_TRUE(read);
            data = read->data, format = read->format, rate = read->samplerate;
        }
        EXPECT_EQ(data, raw(c.expected));
        EXPECT_EQ(format, c.format);
        EXPECT_EQ(rate, c.rate);
    }
}

TEST(SoundFileData, UnsupportedSampleSizesAndChannelCountsAreRefused) {
    struct Case {
        int channels, bits;
        const char* message;
    };
    // 24 and 32 bits fail on sample size, and 3 and 6 channels fail on channel count, with the
    // same message from both readers.
    const Case cases[] = {{1, 24, "Illegal sample size"}, {2, 32, "Illegal sample size"},
                          {3, 16, "Only mono or stereo is supported"}, {6, 8, "Only mono or stereo is supported"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The filler is four frames long: 3 channels of 16 bits make 24 bytes.
        std::string samples(c.channels * c.bits / 8 * 4, '\x10');
        std::istringstream waveIn(wav(c.channels, c.bits, 44100, samples));
        std::istringstream aiffIn(aiff(c.channels, c.bits, 44100, samples));
        try {
            WaveData::create(waveIn);
            ADD_FAILURE() << "wav accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        try {
            AiffData::create(aiffIn);
            ADD_FAILURE() << "aiff accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(SoundFileData, UnreadableFilesGiveNoneAndAreLogged) {
    std::string good = wav(1, 16, 8000, std::string(8, '\x01'));
    // The cases are empty input, plain text, a good WAV cut at 30 bytes inside its fmt chunk
    // (which runs from byte 20 to byte 36), and a RIFF header claiming 0xFFFFFFFF bytes followed
    // by WAVE and a bare data tag with no fmt chunk.
    const std::string cases[] = {"", "not a sound file at all", good.substr(0, 30), "RIFF\xff\xff\xff\xffWAVEdata"};
    for (const std::string& bytesIn : cases) {
        kxtest::RecordingLog log;
        std::istringstream waveIn(bytesIn), aiffIn(bytesIn);
        EXPECT_EQ(WaveData::create(waveIn), nullptr);
        EXPECT_EQ(AiffData::create(aiffIn), nullptr);
        // The log is new for each case, so at least one of the two calls must have logged the
        // message for these very bytes.
        EXPECT_TRUE(log.has("DEBUG:Unable to create from inputstream"));
    }
}

TEST(SoundFileData, ADataChunkClaimingMoreThanTheFileHoldsReadsWhatIsThere) {
    // 40 bytes of stereo 16-bit samples, 10 frames, sit under a data chunk that claims 0x7FFFFFF0
    // bytes; the reader keeps only the 40 bytes that arrive.
    std::istringstream in(wav(2, 16, 8000, std::string(40, '\x02'), 0x7FFFFFF0));
    auto read = WaveData::create(in);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->data.size(), 40u);
}

}  // namespace
}  // namespace tavix
