#pragma once
// Unsigned integers read from bytes in a given order, for the file readers. The caller has checked
// that the bytes are there.
#include <cstdint>

namespace tavix::byteorder {

inline std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }
inline std::uint32_t le32(const unsigned char* p) { return std::uint32_t(le16(p)) | std::uint32_t(le16(p + 2)) << 16; }
inline std::uint16_t be16(const unsigned char* p) { return std::uint16_t(p[0] << 8 | p[1]); }
inline std::uint32_t be32(const unsigned char* p) { return std::uint32_t(be16(p)) << 16 | be16(p + 2); }

}  // namespace tavix::byteorder
