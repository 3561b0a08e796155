/*
 * Parses an archive image into a map from normalised path to a span of bytes inside that image.
 * Nothing is copied, so the image must outlive every span. The layout is an 8-byte magic, a 32-bit
 * little-endian count, then for each entry a 32-bit name length, the name, and 64-bit offset and
 * length counted from the image start. The weak symbols let a program without the archive still
 * link, and the archive then reads as empty.
 */
#include "org/brenlo/tavix/util/PackedResources.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "org/brenlo/tavix/util/ByteOrder.h"

// Provided by the kxpack object library; absent (null) in programs that do not link it.
extern "C" {
extern const unsigned char kxPackData[] __attribute__((weak));
extern const unsigned long long kxPackSize __attribute__((weak));
}

namespace tavix {

namespace {
bool read32(const unsigned char* d, std::size_t size, std::size_t& pos, uint32_t& v) {
    // The pos > size test catches the case where size - pos would wrap around to a huge unsigned
    // value.
    if (size - pos < 4 || pos > size) return false;
    v = byteorder::le32(d + pos);
    pos += 4;
    return true;
}
bool read64(const unsigned char* d, std::size_t size, std::size_t& pos, uint64_t& v) {
    uint32_t lo, hi;
    if (!read32(d, size, pos, lo) || !read32(d, size, pos, hi)) return false;
    // Two little-endian halves, low half first.
    v = uint64_t(lo) | uint64_t(hi) << 32;
    return true;
}
}  // namespace

PackedResources::PackedResources(const unsigned char* data, std::size_t size) {
    // Any early return leaves entries_ empty. The parsed entries are moved in only after every
    // entry has checked out, so a malformed image never yields a partial set.
    if (!data || size < 12 || std::memcmp(data, "KXPACK01", 8) != 0) return;
    std::size_t pos = 8;
    uint32_t count;
    if (!read32(data, size, pos, count)) return;
    decltype(entries_) parsed;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t nameLen;
        if (!read32(data, size, pos, nameLen) || nameLen > size - pos) return;
        std::string name(reinterpret_cast<const char*>(data + pos), nameLen);
        pos += nameLen;
        uint64_t offset, length;
        if (!read64(data, size, pos, offset) || !read64(data, size, pos, length)) return;
        // Testing length against size - offset avoids the overflow that offset + length could
        // cause.
        if (offset > size || length > size - offset) return;
        // When two names normalise alike, the later entry replaces the earlier one.
        parsed[normalise(name)] = std::span<const unsigned char>(data + offset, std::size_t(length));
    }
    entries_ = std::move(parsed);
}

PackedResources& PackedResources::embedded() {
    // Taking the address of a weak symbol gives null when the symbol is not linked, which yields
    // an empty archive.
    static PackedResources pack(&kxPackData ? kxPackData : nullptr,
                                &kxPackSize ? std::size_t(kxPackSize) : 0);
    return pack;
}

void PackedResources::releasePages(std::span<const unsigned char> bytes) {
    if (!&kxPackData || !&kxPackSize || bytes.empty()) return;
    auto start = reinterpret_cast<std::uintptr_t>(bytes.data());
    auto end = start + bytes.size();
    auto packStart = reinterpret_cast<std::uintptr_t>(kxPackData);
    // Only the program's own read-only image: dropping pages of memory it allocated would lose them.
    if (start < packStart || end > packStart + std::uintptr_t(kxPackSize)) return;
    static const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // Only whole pages are released: the start is rounded up and the end rounded down. For
    // example, with a page size of 4096, bytes from 5000 to 13000 release just 8192 to 12288, and
    // a span smaller than a page may release nothing.
    std::uintptr_t first = (start + page - 1) / page * page;
    std::uintptr_t last = end / page * page;
    if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

std::string PackedResources::normalise(std::string_view path) {
    std::string p(path);
    for (auto& c : p)
        if (c == '\\') c = '/';
    // Leading slashes, after backslashes are turned into slashes, are stripped; a path made only
    // of slashes becomes the empty name.
    std::size_t start = p.find_first_not_of('/');
    return start == std::string::npos ? std::string() : p.substr(start);
}

std::optional<std::span<const unsigned char>> PackedResources::find(std::string_view path) const {
    auto it = entries_.find(normalise(path));
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> PackedResources::names() const {
    std::vector<std::string> out;
    for (auto& [name, data] : entries_) out.push_back(name);
    return out;
}

}  // namespace tavix
