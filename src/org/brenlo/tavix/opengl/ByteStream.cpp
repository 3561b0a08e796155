/*
 * Gives read-only, seekable istream access to bytes already in memory, through a streambuf that
 * points into them. It also has helpers that read a stream to its end under a size cap, or read an
 * exact count of bytes.
 */
#include "org/brenlo/tavix/opengl/ByteStream.h"

#include <string>

#include "org/brenlo/tavix/util/EOFException.h"
#include "org/brenlo/tavix/util/IOException.h"

namespace tavix {

ByteStream::Buffer::Buffer(const std::uint8_t* data, std::size_t size) {
    // streambuf wants mutable pointers but only reads through them here.
    char* begin = const_cast<char*>(reinterpret_cast<const char*>(data));
    // The get area covers all the bytes, and reading starts at the first one.
    setg(begin, begin, begin + size);
}

ByteStream::Buffer::pos_type ByteStream::Buffer::seekoff(off_type off, std::ios_base::seekdir dir,
                                                         std::ios_base::openmode which) {
    // The base is 0, the current read offset or the size, for beg, cur and end in turn. For
    // example, with 10 bytes, cur at 4 and off 3, the target is 7.
    off_type base = dir == std::ios_base::beg ? 0 : dir == std::ios_base::cur ? gptr() - eback() : egptr() - eback();
    off_type target = base + off;
    // A target before the start or past the end fails with -1, as does a request without the input
    // mode. The end itself, offset size, is allowed.
    if (!(which & std::ios_base::in) || target < 0 || target > egptr() - eback()) return pos_type(off_type(-1));
    setg(eback(), eback() + target, egptr());
    return pos_type(target);
}

ByteStream::Buffer::pos_type ByteStream::Buffer::seekpos(pos_type pos, std::ios_base::openmode which) {
    return seekoff(off_type(pos), std::ios_base::beg, which);
}

// The base is built without a buffer because the member buffer does not exist yet. rdbuf then
// attaches it and clears the bad state left by the null buffer.
ByteStream::ByteStream(const std::uint8_t* data, std::size_t size) : std::istream(nullptr), buffer(data, size) {
    rdbuf(&buffer);
}

std::vector<std::uint8_t> ByteStream::readAll(std::istream& in, std::size_t maxBytes) {
    std::vector<std::uint8_t> out;
    char chunk[65536];
    while (in) {
        in.read(chunk, sizeof chunk);
        std::size_t n = std::size_t(in.gcount());
        if (n == 0) break;
        // The check runs before the append, so the result never exceeds maxBytes. Exactly maxBytes
        // is accepted.
        if (out.size() + n > maxBytes) {
            throw IOException("Image data larger than " + std::to_string(maxBytes) + " bytes");
        }
        out.insert(out.end(), chunk, chunk + n);
    }
    return out;
}

void ByteStream::readFully(std::istream& in, std::uint8_t* into, std::size_t count) {
    in.read(reinterpret_cast<char*>(into), std::streamsize(count));
    // A short read throws even though part of the bytes were already written to into.
    if (std::size_t(in.gcount()) != count) throw EOFException();
}

}  // namespace tavix
