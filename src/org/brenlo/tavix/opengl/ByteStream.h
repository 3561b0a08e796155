#pragma once
// An input stream over bytes already in memory, read without copying them; lets the composite decoder
// start each of its decoders again from the first byte.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <streambuf>
#include <vector>

namespace tavix {

class ByteStream : public std::istream {
public:
    /// The bytes must outlive the stream.
    ByteStream(const std::uint8_t* data, std::size_t size);

    /// Everything left in the stream; fails with an IOException when it holds more than maxBytes.
    static std::vector<std::uint8_t> readAll(std::istream& in, std::size_t maxBytes);
    /// Reads exactly count bytes; fails with an EOFException when the stream ends first.
    static void readFully(std::istream& in, std::uint8_t* into, std::size_t count);

private:
    class Buffer : public std::streambuf {
    public:
        Buffer(const std::uint8_t* data, std::size_t size);

    protected:
        std::streamsize showmanyc() override { return egptr() - gptr(); }
        pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
        pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;
    };
    Buffer buffer;
};

}  // namespace tavix
