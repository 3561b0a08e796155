/*
 * Parses a whole WAV, AIFF or AIFC file held in memory into an AudioFileStream with channels,
 * rate, sample size, signedness, byte order and raw sample bytes. read picks the parser from the
 * 12-byte file header. walkChunks steps through the chunks; the format chunk must come before the
 * sample chunk, and the walk stops at the sample chunk. takeSamples keeps only whole frames that
 * the file actually holds. openALFormat and convertSamples then prepare the result for OpenAL.
 */
#include "org/brenlo/tavix/openal/AudioFileReader.h"

#include <AL/al.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "org/brenlo/tavix/util/ByteOrder.h"
#include "org/brenlo/tavix/util/IOException.h"

namespace tavix {

namespace {

using byteorder::be16;
using byteorder::be32;
using byteorder::le16;
using byteorder::le32;
// Compares four bytes; callers make sure four are readable.
bool tag(const unsigned char* p, const char* name) { return std::memcmp(p, name, 4) == 0; }

// Far above any real rate; keeps the conversion to an integer defined.
constexpr unsigned long MAX_RATE = 10000000;

// Rounds up to whole bytes: 12 bits take 2 bytes, 24 bits take 3.
int bytesPerSample(int bits) { return (bits + 7) / 8; }

/// Fills the frame length and the sample bytes from the bytes present, never more than the file holds.
void takeSamples(AudioFileStream& out, const unsigned char* data, std::size_t available, unsigned long long declared) {
    std::size_t frameSize = std::size_t(out.channels) * bytesPerSample(out.sampleSizeInBits);
    // Zero channels or zero bits give no frames rather than a division by zero.
    if (frameSize == 0) {
        out.frameLength = 0;
        return;
    }
    // For stereo 16-bit audio the frame size is 4; with 1001 bytes present and 300 frames declared
    // this keeps min(300, 250) = 250 frames, which is 1000 bytes.
    unsigned long long frames = std::min<unsigned long long>(declared, available / frameSize);
    out.frameLength = static_cast<long long>(frames);
    out.bytes.assign(data, data + frames * frameSize);
}

/// Hands each chunk after the 12-byte file header to visit(chunk, body, present), `present` being the part
/// of its declared length the file holds, until visit returns true; false when the chunks ran out first.
template <typename Visit>
bool walkChunks(const unsigned char* data, std::size_t size, bool bigEndian, Visit visit) {
    // The walk starts after the RIFF/FORM header: tag, length and form type.
    std::size_t at = 12;
    // A chunk header needs 8 bytes: the tag and the length.
    while (at + 8 <= size) {
        const unsigned char* chunk = data + at;
        std::size_t length = bigEndian ? be32(chunk + 4) : le32(chunk + 4);
        std::size_t body = at + 8;
        std::size_t present = std::min(length, size - body);
        if (visit(chunk, body, present)) return true;
        // A chunk longer than what is left is still visited with its present part, then ends the
        // walk.
        if (length > size - body) break;
        // Chunks are padded to an even length: a 31-byte chunk body at 20 puts the next chunk at
        // 52.
        at = body + length + (length & 1);
    }
    return false;
}

AudioFileStream readWave(const unsigned char* data, std::size_t size) {
    AudioFileStream out;
    bool haveFormat = false;
    bool found = walkChunks(data, size, false, [&](const unsigned char* chunk, std::size_t body, std::size_t present) {
        if (tag(chunk, "fmt ")) {
            // A PCM format chunk has at least 16 bytes.
            if (present < 16) throw IOException("Truncated WAV format chunk");
            unsigned formatTag = le16(data + body);
            // For WAVE_FORMAT_EXTENSIBLE the real encoding is the first two bytes of the
            // sub-format at offset 24.
            if (formatTag == 0xFFFE && present >= 26) formatTag = le16(data + body + 24);
            if (formatTag != 1) throw IOException("Unsupported WAV encoding " + std::to_string(formatTag));
            out.channels = static_cast<int>(le16(data + body + 2));
            unsigned long rate = le32(data + body + 4);
            if (rate < 1 || rate > MAX_RATE) throw IOException("Bad WAV sample rate");
            out.sampleRate = static_cast<float>(rate);
            out.sampleSizeInBits = static_cast<int>(le16(data + body + 14));
            // 8-bit WAV samples are unsigned; wider ones are signed.
            out.signedPCM = out.sampleSizeInBits > 8;
            haveFormat = true;
        } else if (tag(chunk, "data")) {
            if (!haveFormat) throw IOException("WAV data before its format");
            // No frame count is declared in WAV, so the bytes present decide the length.
            takeSamples(out, data + body, present, ~0ull);
            return true;
        }
        return false;
    });
    if (!found) throw IOException("No WAV sample data");
    return out;
}

/// The 80-bit extended float of an AIFF sample rate.
double extended(const unsigned char* p) {
    // 15 exponent bits after the sign bit, then a 64-bit mantissa with an explicit integer bit.
    int exponent = static_cast<int>(((p[0] & 0x7F) << 8) | p[1]);
    unsigned long long mantissa = 0;
    for (int i = 0; i < 8; i++) mantissa = (mantissa << 8) | p[2 + i];
    if (exponent == 0 && mantissa == 0) return 0;
    // For 44100 Hz the exponent is 16398 and the mantissa is 44100 shifted left by 48. 16398 -
    // 16383 - 63 = -48, which gives back 44100.
    double value = std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
    return (p[0] & 0x80) ? -value : value;
}

AudioFileStream readAiff(const unsigned char* data, std::size_t size, bool compressedForm) {
    AudioFileStream out;
    out.bigEndian = true;
    out.signedPCM = true;
    bool haveFormat = false;
    // The frame count from COMM caps the frames taken from SSND.
    unsigned long declaredFrames = 0;
    bool found = walkChunks(data, size, true, [&](const unsigned char* chunk, std::size_t body, std::size_t present) {
        if (tag(chunk, "COMM")) {
            if (present < 18) throw IOException("Truncated AIFF common chunk");
            out.channels = static_cast<int>(be16(data + body));
            declaredFrames = be32(data + body + 2);
            out.sampleSizeInBits = static_cast<int>(be16(data + body + 6));
            double rate = extended(data + body + 8);
            // Written as a negation so that NaN is rejected too.
            if (!(rate >= 1 && rate <= MAX_RATE)) throw IOException("Bad AIFF sample rate");
            out.sampleRate = static_cast<float>(rate);
            if (compressedForm) {
                if (present < 22) throw IOException("Truncated AIFF common chunk");
                const unsigned char* kind = data + body + 18;
                // Only the uncompressed AIFC types are accepted.
                if (!tag(kind, "NONE") && !tag(kind, "twos")) throw IOException("Unsupported AIFF compression");
            }
            haveFormat = true;
        } else if (tag(chunk, "SSND")) {
            if (!haveFormat) throw IOException("AIFF sound data before its format");
            if (present < 8) throw IOException("Truncated AIFF sound chunk");
            // The offset counts bytes to skip after the chunk's 8-byte offset and block-size
            // fields.
            std::size_t offset = be32(data + body);
            // present is at least 8 here, so present - 8 cannot wrap.
            if (offset > present - 8) throw IOException("Bad AIFF sound data offset");
            takeSamples(out, data + body + 8 + offset, present - 8 - offset, declaredFrames);
            return true;
        }
        return false;
    });
    if (!found) throw IOException("No AIFF sound data");
    return out;
}

}  // namespace

AudioFileStream AudioFileReader::read(std::istream& in) {
    std::vector<unsigned char> bytes;
    char buf[8192];
    // Reads in 8 KiB blocks so the MAX_FILE_BYTES limit is checked before the buffer grows past
    // it.
    while (in) {
        in.read(buf, sizeof buf);
        std::streamsize n = in.gcount();
        if (n <= 0) break;
        if (bytes.size() + std::size_t(n) > MAX_FILE_BYTES) throw IOException("Sound file too large");
        bytes.insert(bytes.end(), buf, buf + n);
    }
    // End of file also fails the stream; only bad() means a real read error.
    if (in.bad()) throw IOException("Read error on the sound file");
    return read(bytes.data(), bytes.size());
}

AudioFileStream AudioFileReader::read(const unsigned char* data, std::size_t size) {
    // Each check needs 12 bytes for the tag and form type.
    if (size >= 12 && tag(data, "RIFF") && tag(data + 8, "WAVE")) return readWave(data, size);
    if (size >= 12 && tag(data, "FORM") && tag(data + 8, "AIFF")) return readAiff(data, size, false);
    if (size >= 12 && tag(data, "FORM") && tag(data + 8, "AIFC")) return readAiff(data, size, true);
    throw IOException("Stream of unsupported format");
}

int AudioFileReader::openALFormat(int channels, int bitsPerSample) {
    if (channels == 1) {
        if (bitsPerSample == 8) return AL_FORMAT_MONO8;
        if (bitsPerSample == 16) return AL_FORMAT_MONO16;
        throw std::runtime_error("Illegal sample size");
    }
    if (channels == 2) {
        if (bitsPerSample == 8) return AL_FORMAT_STEREO8;
        if (bitsPerSample == 16) return AL_FORMAT_STEREO16;
        throw std::runtime_error("Illegal sample size");
    }
    throw std::runtime_error("Only mono or stereo is supported");
}

std::vector<unsigned char> AudioFileReader::convertSamples(const AudioFileStream& stream, bool bigEndian16,
                                                           bool shiftSigned8) {
    std::vector<unsigned char> out(stream.bytes.size());
    if (stream.sampleSizeInBits == 16) {
        // Bytes are swapped only when the order given by bigEndian16 differs from the machine's,
        // so the output is always in native order.
        bool swap = bigEndian16 != (std::endian::native == std::endian::big);
        // An odd final byte is not copied and stays 0.
        for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
            out[i] = stream.bytes[i + (swap ? 1 : 0)];
            out[i + 1] = stream.bytes[i + (swap ? 0 : 1)];
        }
    } else {
        for (std::size_t i = 0; i < out.size(); i++) {
            out[i] = shiftSigned8 ? static_cast<unsigned char>(stream.bytes[i] + 127) : stream.bytes[i];
        }
    }
    return out;
}

}  // namespace tavix
