/*
 * Tests Ogg Vorbis decoding by OggInputStream and OggDecoder on files that the fixture encodes.
 * The tests cover float-to-sample conversion, channel interleaving and byte order, chained
 * streams, cut or damaged files, and input that is not Ogg. OggDecoder::getData returns every
 * sample as 16-bit little-endian bytes, with the channel count and rate. OggInputStream is read in
 * chunks until read returns -1. Header and data faults are checked through the lines RecordingLog
 * captures, because in these cases the stream ends or goes on instead of throwing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "org/brenlo/tavix/openal/OggDecoder.h"
#include "org/brenlo/tavix/openal/OggInputStream.h"
#include "org/brenlo/tavix/util/IOException.h"
#include "support/OggFixture.h"
#include "support/RecordingLog.h"

namespace tavix {
namespace {

std::unique_ptr<std::istream> streamOf(const std::string& bytes) {
    return std::make_unique<std::istringstream>(bytes);
}

std::vector<int16_t> samplesOf(const OggData& data) {
    std::vector<int16_t> out(data.data.size() / 2);
    for (std::size_t i = 0; i < out.size(); i++) {
        // Low byte first: the machine here is little-endian.
        out[i] = static_cast<int16_t>(data.data[2 * i] | (data.data[2 * i + 1] << 8));
    }
    return out;
}

// Takes the RMS of one channel of interleaved samples by stepping through them by the channel
// count; with no samples it returns 0 instead of dividing by zero.
double rms(const std::vector<int16_t>& samples, int channels, int channel) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = channel; i < samples.size(); i += channels, n++) sum += double(samples[i]) * samples[i];
    return n ? std::sqrt(sum / n) : 0;
}

TEST(OggInputStream, ConvertsDecodedValuesByTruncationAndClamping) {
    struct Case {
        float value;
        int sample;
    };
    // Values are scaled by 32767, truncated toward zero and clamped to the 16-bit range. So 0.5
    // gives 16383.5, then 16383. -1.0 gives -32767 and stays there, while -1.5 gives -49150, which
    // clamps to -32768. NaN gives 0, and the infinities clamp to the two ends.
    const Case cases[] = {
        {1.0f, 32767},     {-1.0f, -32767},   {0.5f, 16383},     {-0.5f, -16383}, {1.5f, 32767},
        {-1.5f, -32768},   {0.0f, 0},         {-0.00001f, 0},    {0.99999f, 32766}, {NAN, 0},
        {INFINITY, 32767}, {-INFINITY, -32768},
    };
    for (const Case& c : cases) EXPECT_EQ(OggInputStream::toSample(c.value), c.sample) << c.value;
}

TEST(OggInputStream, DecodesMonoAndStereoInterleavedLowByteFirst) {
    const int rate = 22050;
    // Stereo: a loud tone on the left, a quiet one on the right, so the channel order shows.
    std::vector<float> stereo = kxtest::sineWave(0.5, rate, 2, 440, 0.1f);
    // Every even index holds a left sample, so the left tone grows to amplitude 0.6 while the
    // right stays at 0.1.
    for (std::size_t i = 0; i < stereo.size(); i += 2) stereo[i] *= 6;
    struct Case {
        int channels;
        std::vector<float> samples;
    };
    const Case cases[] = {{1, kxtest::sineWave(0.5, rate, 1, 440, 0.6f)}, {2, stereo}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        OggData data = OggDecoder().getData(streamOf(kxtest::encodeOgg(c.samples, c.channels, rate)));
        EXPECT_EQ(data.channels, c.channels);
        EXPECT_EQ(data.rate, rate);
        std::size_t frames = c.samples.size() / c.channels;
        EXPECT_EQ(data.data.size(), frames * 2 * c.channels);
        // Every frame is decoded at 2 bytes per sample for each channel: 0.5 s at 22050 Hz is
        // 11025 frames. The left, or only, channel must come near 0.6 × 32767 / √2, about 13902,
        // within 600, and the quiet right channel near 2317, within 300.
        auto samples = samplesOf(data);
        // A sine of amplitude a has an RMS of a / sqrt(2).
        EXPECT_NEAR(rms(samples, c.channels, 0), 0.6 * 32767 / std::sqrt(2.0), 600);
        if (c.channels == 2) {
            EXPECT_NEAR(rms(samples, 2, 1), 0.1 * 32767 / std::sqrt(2.0), 300);
        }
    }
}

TEST(OggInputStream, DecodesEveryStreamOfAChainedFileInSequence) {
    const int rate = 22050;
    auto first = kxtest::sineWave(0.4, rate, 1, 440, 0.5f);
    auto second = kxtest::sineWave(0.3, rate, 1, 660, 0.2f);
    // Two encoded files joined end to end, with different fourth arguments, form a chained file.
    // The decoder must play both in order, so the first first.size() samples carry the louder 440
    // Hz tone.
    std::string chained = kxtest::encodeOgg(first, 1, rate, 11) + kxtest::encodeOgg(second, 1, rate, 22);
    OggData data = OggDecoder().getData(streamOf(chained));
    ASSERT_EQ(data.data.size(), (first.size() + second.size()) * 2);
    auto samples = samplesOf(data);
    std::vector<int16_t> head(samples.begin(), samples.begin() + first.size());
    std::vector<int16_t> tail(samples.begin() + first.size(), samples.end());
    EXPECT_NEAR(rms(head, 1, 0), 0.5 * 32767 / std::sqrt(2.0), 500);
    EXPECT_NEAR(rms(tail, 1, 0), 0.2 * 32767 / std::sqrt(2.0), 300);
}

TEST(OggInputStream, AFileCutOffBeforeItsLastPageEndsCleanly) {
    const int rate = 22050;
    auto tone = kxtest::sineWave(8.0, rate, 1, 440, 0.5f);
    std::string whole = kxtest::encodeOgg(tone, 1, rate);
    // Past the headers (a few kilobytes) but well before the last page.
    ASSERT_GT(whole.size(), 12000u);
    // An 8 s tone at 22050 Hz is 176400 samples. Cut at two thirds of its bytes, the file must
    // still yield more than a third of the samples (117600 bytes) and less than all of them.
    OggInputStream stream(streamOf(whole.substr(0, whole.size() * 2 / 3)));
    std::vector<unsigned char> chunk(4096);
    std::size_t total = 0;
    int count;
    while ((count = stream.read(chunk)) != -1) total += count;
    EXPECT_TRUE(stream.atEnd());
    EXPECT_EQ(stream.available(), 0);
    EXPECT_GT(total, tone.size() / 3 * 2);
    EXPECT_LT(total, tone.size() * 2);
    // The channel count and rate come from the headers, which lie inside the part that was kept.
    EXPECT_EQ(stream.getChannels(), 1);
    EXPECT_EQ(stream.getRate(), rate);
}

TEST(OggInputStream, NonOggInputIsEmptyAndOnlyALongOneIsReported) {
    struct Case {
        std::size_t size;
        bool reported;
    };
    // Input that is not Ogg always reads as empty, but the error is logged only from 4096 bytes
    // up; at 4095 bytes or fewer the stream ends silently.
    for (Case c : {Case{0, false}, Case{100, false}, Case{4095, false}, Case{4096, true}, Case{20000, true}}) {
        SCOPED_TRACE(c.size);
        kxtest::RecordingLog log;
        OggInputStream stream(streamOf(std::string(c.size, 'x')));
        EXPECT_EQ(stream.read(), -1);
        EXPECT_TRUE(stream.atEnd());
        EXPECT_EQ(log.has("ERROR:Input does not appear to be an Ogg bitstream."), c.reported);
    }
}

TEST(OggInputStream, HeaderFaultsAreReportedAndEndTheStream) {
    const int rate = 22050;
    std::string good = kxtest::encodeOgg(kxtest::sineWave(0.3, rate, 1, 440, 0.5f), 1, rate);
    // A well-formed Ogg page whose first packet is not a Vorbis header.
    ogg_stream_state os;
    // Builds one page with libogg by hand: serial number 5 and a single packet marked as beginning
    // of stream. Flushing writes the page out even though it is short.
    ogg_stream_init(&os, 5);
    unsigned char body[] = "\x01speex   not vorbis at all, just some bytes";
    // sizeof counts the whole array, including the terminating zero byte, so that byte goes into
    // the packet too.
    ogg_packet packet{body, sizeof body, 1, 0, 0, 0};
    ogg_stream_packetin(&os, &packet);
    ogg_page page;
    std::string notVorbis;
    while (ogg_stream_flush(&os, &page)) {
        notVorbis.append(reinterpret_cast<char*>(page.header), page.header_len);
        notVorbis.append(reinterpret_cast<char*>(page.body), page.body_len);
    }
    ogg_stream_clear(&os);
    struct Case {
        std::string name, bytes, message;
    };
    // The first 200 bytes of a good file end inside its headers, before all of them have been
    // read.
    const Case cases[] = {
        {"not vorbis", notVorbis, "ERROR:This Ogg bitstream does not contain Vorbis audio data."},
        {"cut in the headers", good.substr(0, 200), "ERROR:End of file before finding all Vorbis headers!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::RecordingLog log;
        OggInputStream stream(streamOf(c.bytes));
        EXPECT_EQ(stream.read(), -1);
        // On failure the first logged line is printed, to show which message came instead.
        EXPECT_TRUE(log.has(c.message)) << (log.lines().empty() ? "" : log.lines().front());
    }
}

TEST(OggInputStream, DamagedPagesAreSkippedAndDecodingGoesOn) {
    const int rate = 22050;
    auto tone = kxtest::sineWave(8.0, rate, 1, 440, 0.5f);
    std::string damaged = kxtest::encodeOgg(tone, 1, rate);
    ASSERT_GT(damaged.size(), 12000u);
    // Overwrites 64 bytes in the middle of a file larger than 12000 bytes with 0x55, breaking
    // whatever page holds them.
    for (std::size_t i = damaged.size() / 2; i < damaged.size() / 2 + 64; i++) damaged[i] = char(0x55);
    kxtest::RecordingLog log;
    OggData data = OggDecoder().getData(streamOf(damaged));
    // The damage must be logged and then passed over. The size bound checked next is tone.size()
    // bytes, half the samples of the 8 s tone, so decoding has to go on past the damage.
    EXPECT_TRUE(log.has("ERROR:Corrupt or missing data in bitstream; continuing..."));
    // Audio after the damage is still decoded.
    EXPECT_GT(data.data.size(), tone.size() * 2 / 2);
}

TEST(OggDecoder, AMissingStreamIsAnInputOutputError) {
    try {
        // A null stream is refused with an IOException carrying this message instead of being
        // read.
        OggDecoder().getData(nullptr);
        FAIL() << "no error";
    } catch (const IOException& e) {
        EXPECT_STREQ(e.what(), "Failed to read OGG, source does not exist?");
    }
}

}  // namespace
}  // namespace tavix
