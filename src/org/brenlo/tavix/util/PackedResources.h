#pragma once
// The resource archive embedded in the program (see tools/pack). Read-only; entries are looked
// up by path without a leading slash, so "/kx/a.xml" and "kx/a.xml" name one entry.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavix {

class PackedResources {
public:
    /// Parses an archive image; a malformed one yields an empty set.
    PackedResources(const unsigned char* data, std::size_t size);

    /// The archive linked into this program (empty when none is linked).
    static PackedResources& embedded();

    std::optional<std::span<const unsigned char>> find(std::string_view path) const;
    bool contains(std::string_view path) const { return find(path).has_value(); }
    std::vector<std::string> names() const;

    static std::string normalise(std::string_view path);

    /// Hands the whole pages inside bytes of the embedded archive back to the system: they are part of the
    /// program's file, so the next read maps them in again. Bytes of any other archive are left alone.
    static void releasePages(std::span<const unsigned char> bytes);

private:
    std::map<std::string, std::span<const unsigned char>, std::less<>> entries_;
};

}  // namespace tavix
