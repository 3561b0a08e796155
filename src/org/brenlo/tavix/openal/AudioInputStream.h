#pragma once
// A source of decoded samples read as bytes: 16-bit values in the machine's byte order, channels interleaved.
#include <vector>

namespace tavix {

class AudioInputStream {
public:
    virtual ~AudioInputStream() = default;
    /// No more samples will come and every decoded byte has been read.
    virtual bool atEnd() = 0;
    virtual void close() = 0;
    virtual int getChannels() = 0;
    virtual int getRate() = 0;
    /// One byte 0..255, or -1 at the end.
    virtual int read() = 0;
    /// Up to length bytes from bytes[offset] on; the count, or -1 when nothing was left.
    virtual int read(unsigned char* bytes, int offset, int length) = 0;

    int read(std::vector<unsigned char>& bytes) { return read(bytes.data(), 0, static_cast<int>(bytes.size())); }
};

}  // namespace tavix
