/*
 * Resources come from a PackedResources archive. getResource answers with a "pack:/" name for
 * paths the archive contains, and getResourceAsStream wraps the found bytes in an istream that
 * reads them in place and releases the archive's pages when destroyed.
 */
#include "org/brenlo/tavix/util/ClasspathLocation.h"

#include <streambuf>

#include "org/brenlo/tavix/util/PackedResources.h"

namespace tavix {

namespace {
// A read-only stream over bytes that outlive it.
class MemoryBuf : public std::streambuf {
public:
    MemoryBuf(const unsigned char* data, std::size_t size) {
        // The get area needs char pointers; nothing in this buffer writes through them.
        char* p = const_cast<char*>(reinterpret_cast<const char*>(data));
        // The whole span is the get area from its start, so reading past its end reports end of
        // file.
        setg(p, p, p + size);
    }

protected:
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
        // The open mode is ignored, since there is only a read position.
        char* target = dir == std::ios_base::beg ? eback() + off : dir == std::ios_base::cur ? gptr() + off : egptr() + off;
        // A target outside the bytes fails with -1 and leaves the position unchanged; the end
        // itself is allowed, so seeking 0 from the end of 100 bytes gives 100.
        if (target < eback() || target > egptr()) return pos_type(off_type(-1));
        setg(eback(), target, egptr());
        return pos_type(target - eback());
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode mode) override {
        return seekoff(off_type(pos), std::ios_base::beg, mode);
    }
};

class MemoryStream : public std::istream {
public:
    // The base gets no buffer because buf_ is constructed only after it; rdbuf then installs buf_
    // and clears the bad state that the null buffer set.
    MemoryStream(std::span<const unsigned char> bytes) : std::istream(nullptr), bytes_(bytes), buf_(bytes.data(), bytes.size()) {
        rdbuf(&buf_);
    }
    // What was read has been decoded or copied by now; the archive's pages need not stay resident.
    ~MemoryStream() override { PackedResources::releasePages(bytes_); }

private:
    // The span is kept so that the same bytes can be handed back on destruction.
    std::span<const unsigned char> bytes_;
    MemoryBuf buf_;
};
}  // namespace

// A null pack selects the archive built into the program.
ClasspathLocation::ClasspathLocation(const PackedResources* pack) : pack_(pack ? pack : &PackedResources::embedded()) {}

std::optional<std::string> ClasspathLocation::getResource(const std::string& path) {
    if (!pack_->contains(path)) return std::nullopt;
    return "pack:/" + PackedResources::normalise(path);
}

std::unique_ptr<std::istream> ClasspathLocation::getResourceAsStream(const std::string& path) {
    auto data = pack_->find(path);
    // A path that is absent gives null rather than an empty stream.
    if (!data) return nullptr;
    return std::make_unique<MemoryStream>(*data);
}

}  // namespace tavix
