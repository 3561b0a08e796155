#pragma once
// The text form of the saved files: UTF-8 except that U+0000 is C0 80 and characters above U+FFFF are
// written as their two UTF-16 surrogates of three bytes each.
#include <cstdint>
#include <string>
#include <vector>

namespace kx {

class ModifiedUtf8 {
public:
    /// UTF-8 text to its stored bytes. Bytes that are not UTF-8 become U+FFFD; lone surrogates already
    /// in three-byte form are kept, so every text read back is written back unchanged.
    static std::string encode(const std::string& text);
    /// Stored bytes to UTF-8 text; surrogate pairs are joined, lone surrogates stay in three-byte form.
    /// Throws StreamFormatException on a malformed sequence.
    static std::string decode(const uint8_t* bytes, std::size_t length);
};

}  // namespace kx
