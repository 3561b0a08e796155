/*
 * Converts between ordinary UTF-8 and the stored text form. encode walks the input byte by byte.
 * It copies valid one- to three-byte sequences, rewrites NUL and four-byte characters, and
 * replaces anything else with U+FFFD. decode first splits the bytes into 16-bit units and rejects
 * four-byte or broken sequences. It then joins surrogate pairs and writes each unit back as UTF-8.
 * The two helpers in the anonymous namespace do the bit packing for both directions.
 */
#include "kx/data/persist/ModifiedUtf8.h"

#include "kx/data/persist/StreamFormatException.h"

namespace kx {

namespace {

// Continuation bytes have the form 10xxxxxx.
bool isContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// Writes a unit below 0x10000 as three bytes; for example, 0xFFFD gives EF BF BD.
void putThreeBytes(std::string& out, uint32_t unit) {
    out += char(0xE0 | (unit >> 12));
    out += char(0x80 | ((unit >> 6) & 0x3F));
    out += char(0x80 | (unit & 0x3F));
}

// decode only reaches the four-byte branch for a joined surrogate pair, so cp is at most 0x10FFFF
// there.
void putUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        putThreeBytes(out, cp);
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string ModifiedUtf8::encode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        uint8_t b = s[i];
        // NUL becomes C0 80, so the stored bytes never hold a zero byte.
        if (b == 0) {
            out += char(0xC0);
            out += char(0x80);
            i += 1;
        } else if (b < 0x80) {
            out += char(b);
            i += 1;
        } else if (b >= 0xC2 && b <= 0xDF && i + 1 < n && isContinuation(s[i + 1])) {
            out.append(text, i, 2);
            i += 2;
        } else if ((b & 0xF0) == 0xE0 && i + 2 < n && isContinuation(s[i + 1]) && isContinuation(s[i + 2]) &&
                   (b != 0xE0 || s[i + 1] >= 0xA0)) {
            // Includes surrogates in three-byte form, which a text read from a file may carry.
            out.append(text, i, 3);
            // The E0 test above rejects overlong three-byte forms, whose second byte is below A0.
            i += 3;
        } else if (b >= 0xF0 && b <= 0xF4 && i + 3 < n && isContinuation(s[i + 1]) && isContinuation(s[i + 2]) &&
                   isContinuation(s[i + 3]) && (b != 0xF0 || s[i + 1] >= 0x90) && (b != 0xF4 || s[i + 1] < 0x90)) {
            // F0 needs a second byte from 90 and F4 one below 90, so cp is in 0x10000..0x10FFFF.
            // For example, F0 9F 98 80 gives 0x1F600; minus 0x10000 that is 0xF600, so the pair is
            // D83D and DE00.
            uint32_t cp = (uint32_t(b & 0x07) << 18) | (uint32_t(s[i + 1] & 0x3F) << 12) |
                          (uint32_t(s[i + 2] & 0x3F) << 6) | uint32_t(s[i + 3] & 0x3F);
            cp -= 0x10000;
            putThreeBytes(out, 0xD800 | (cp >> 10));
            putThreeBytes(out, 0xDC00 | (cp & 0x3FF));
            i += 4;
        } else {
            // Stray continuation bytes and truncated sequences land here. Only one byte is
            // consumed, so the next byte is tried as a fresh start.
            putThreeBytes(out, 0xFFFD);
            i += 1;
        }
    }
    return out;
}

std::string ModifiedUtf8::decode(const uint8_t* s, std::size_t n) {
    // Surrogates are joined only in the second pass, because a pair spans two three-byte
    // sequences.
    std::vector<uint32_t> units;
    units.reserve(n);
    for (std::size_t i = 0; i < n;) {
        uint8_t b = s[i];
        if (b < 0x80) {
            units.push_back(b);
            i += 1;
        } else if ((b & 0xE0) == 0xC0) {
            if (i + 1 >= n || !isContinuation(s[i + 1])) throw StreamFormatException("malformed input around byte " + std::to_string(i));
            // C0 80 decodes to unit 0, which putUtf8 writes back as a single zero byte.
            units.push_back((uint32_t(b & 0x1F) << 6) | (s[i + 1] & 0x3F));
            i += 2;
        } else if ((b & 0xF0) == 0xE0) {
            if (i + 2 >= n || !isContinuation(s[i + 1]) || !isContinuation(s[i + 2]))
                throw StreamFormatException("malformed input around byte " + std::to_string(i));
            units.push_back((uint32_t(b & 0x0F) << 12) | (uint32_t(s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F));
            i += 3;
        } else {
            // Stray continuation bytes and lead bytes F0 and above do not belong to the stored
            // form.
            throw StreamFormatException("malformed input around byte " + std::to_string(i));
        }
    }
    std::string out;
    out.reserve(n);
    for (std::size_t i = 0; i < units.size(); ++i) {
        uint32_t u = units[i];
        // A high surrogate followed by a low one is one character; for example, D83D DE00 gives
        // 0x1F600. Any other surrogate goes out alone in three-byte form.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            putUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            putUtf8(out, u);
        }
    }
    return out;
}

}  // namespace kx
