#include "org/brenlo/tavix/opengl/PNGImageData.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

// TAVIX_PNG_PLAIN builds the plain path on SSE2 machines too, so tests can run it.
#if defined(__SSE2__) && !defined(TAVIX_PNG_PLAIN)
#define TAVIX_PNG_SSE2 1
#include <emmintrin.h>
#endif

#include "org/brenlo/tavix/opengl/ByteStream.h"
#include "org/brenlo/tavix/util/ByteOrder.h"
#include "org/brenlo/tavix/util/EOFException.h"
#include "org/brenlo/tavix/util/IOException.h"

namespace tavix {

namespace {

std::string hex(std::int32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", unsigned(code));
    return text;
}

void badFilter(int type) {
    // The message's spelling is the system's own; keep it.
    throw IOException("invalide filter type in scanline: " + std::to_string(int(std::int8_t(type))));
}

#if defined(TAVIX_PNG_SSE2)
inline __m128i absolute16(__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x)); }

inline __m128i select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}
#endif

// The filters that predict from the left neighbour a, the sample above b and the one above-left c, on
// single samples and (with SSE2) on pixels whose channels sit in 16-bit lanes.
struct Sub {
    int operator()(int a, int, int) const { return a; }
#if defined(TAVIX_PNG_SSE2)
    __m128i operator()(__m128i a, __m128i, __m128i) const { return a; }
#endif
};

struct Average {
    int operator()(int a, int b, int) const { return (a + b) >> 1; }
#if defined(TAVIX_PNG_SSE2)
    __m128i operator()(__m128i a, __m128i b, __m128i) const { return _mm_srli_epi16(_mm_add_epi16(a, b), 1); }
#endif
};

// a if it is nearest to a + b - c, else b if that is nearer than c, else c.
struct Paeth {
    int operator()(int a, int b, int c) const {
        // Written to compile to conditional moves.
        int p = b - c;
        int q = a - c;
        int pa = std::abs(p);
        int pb = std::abs(q);
        int pc = std::abs(p + q);
        return pb < pa ? (pc < pb ? c : b) : (pc < pa ? c : a);
    }
#if defined(TAVIX_PNG_SSE2)
    __m128i operator()(__m128i a, __m128i b, __m128i c) const {
        __m128i p = _mm_sub_epi16(b, c);
        __m128i q = _mm_sub_epi16(a, c);
        __m128i pa = absolute16(p);
        __m128i pb = absolute16(q);
        __m128i pc = absolute16(_mm_add_epi16(p, q));
        __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        __m128i predictor = select(_mm_cmpeq_epi16(smallest, pb), b, c);
        return select(_mm_cmpeq_epi16(smallest, pa), a, predictor);
    }
#endif
};

// Calls use(filter) with the filter object for type 1, 3 or 4.
template <class Use>
void withFilter(int type, Use use) {
    if (type == 1) {
        use(Sub());
    } else if (type == 3) {
        use(Average());
    } else {
        use(Paeth());
    }
}

// In all of these, raw is a row's filtered data, out receives the row (it may be raw itself), prev is the
// unfiltered row above, and length counts bytes.

// None and Up, which need no left neighbour.
void unfilterVertical(int type, const std::uint8_t* raw, std::uint8_t* out, const std::uint8_t* prev,
                      std::size_t length) {
    if (type == 0) {
        if (out != raw) std::memcpy(out, raw, length);
        return;
    }
    std::size_t i = 0;
#if defined(TAVIX_PNG_SSE2)
    for (; i + 16 <= length; i += 16) {
        __m128i sum = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + i)),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(prev + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), sum);
    }
#endif
    for (; i < length; i++) out[i] = std::uint8_t(raw[i] + prev[i]);
}

// One byte per pixel: the left neighbour stays in a register rather than being read back from the row.
template <class Filter>
void unfilterSamples(const std::uint8_t* raw, std::uint8_t* out, const std::uint8_t* prev, std::size_t length) {
    int a = 0;
    int c = 0;
    for (std::size_t i = 0; i < length; i++) {
        int b = prev[i];
        a = (raw[i] + Filter()(a, b, c)) & 0xFF;
        out[i] = std::uint8_t(a);
        c = b;
    }
}

// Two rows of one filter at one byte per pixel, the lower a byte behind the upper, so the two chains of
// left neighbours run side by side; the lower row's upper neighbour is the byte just decoded.
template <class Filter>
void unfilterSamplePair(const std::uint8_t* raw0, std::uint8_t* out0, const std::uint8_t* prev0,
                        const std::uint8_t* raw1, std::uint8_t* out1, std::size_t length) {
    int a0 = (raw0[0] + Filter()(0, prev0[0], 0)) & 0xFF;
    out0[0] = std::uint8_t(a0);
    int c0 = prev0[0];
    int a1 = 0;
    int c1 = 0;
    for (std::size_t i = 1; i < length; i++) {
        int above = a0;
        int b0 = prev0[i];
        a0 = (raw0[i] + Filter()(a0, b0, c0)) & 0xFF;
        out0[i] = std::uint8_t(a0);
        c0 = b0;
        a1 = (raw1[i - 1] + Filter()(a1, above, c1)) & 0xFF;
        out1[i - 1] = std::uint8_t(a1);
        c1 = above;
    }
    out1[length - 1] = std::uint8_t(raw1[length - 1] + Filter()(a1, a0, c1));
}

#if defined(TAVIX_PNG_SSE2)
// 3 and 4 bytes per pixel: a pixel at a time in SSE2 registers, the channels side by side. Pixels go
// through a general register: a 3-byte memcpy would bounce through the stack.
template <int Distance>
inline __m128i loadPixel(const std::uint8_t* p) {
    std::uint32_t v;
    if constexpr (Distance == 4) {
        std::memcpy(&v, p, 4);
    } else {
        v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
    }
    return _mm_cvtsi32_si128(int(v));
}

template <int Distance>
inline void storePixel(std::uint8_t* p, __m128i pixel) {
    std::uint32_t v = std::uint32_t(_mm_cvtsi128_si32(pixel));
    if constexpr (Distance == 4) {
        std::memcpy(p, &v, 4);
    } else {
        p[0] = std::uint8_t(v);
        p[1] = std::uint8_t(v >> 8);
        p[2] = std::uint8_t(v >> 16);
    }
}

template <int Distance, class Filter>
void unfilterPixels(const std::uint8_t* raw, std::uint8_t* out, const std::uint8_t* prev, std::size_t length) {
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero;
    __m128i c = zero;
    for (std::size_t i = 0; i < length; i += Distance) {
        __m128i b = _mm_unpacklo_epi8(loadPixel<Distance>(prev + i), zero);
        __m128i predictor = Filter()(a, b, c);
        __m128i x = _mm_add_epi8(_mm_packus_epi16(predictor, predictor), loadPixel<Distance>(raw + i));
        storePixel<Distance>(out + i, x);
        a = _mm_unpacklo_epi8(x, zero);
        c = b;
    }
}

// Two rows of one filter, the lower a pixel behind the upper, in one register: lanes 0-3 hold the upper
// row's pixel i, lanes 4-7 the lower row's pixel i - 1, whose upper neighbour is the pixel just decoded.
// Each pixel waits on its left neighbour, so one row alone leaves the processor idle.
template <int Distance, class Filter>
void unfilterPixelPair(const std::uint8_t* raw0, std::uint8_t* out0, const std::uint8_t* prev0,
                       const std::uint8_t* raw1, std::uint8_t* out1, std::size_t length) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i upperLanes = _mm_set_epi32(0, 0, -1, -1);
    std::size_t pixels = length / Distance;
    __m128i a = zero;
    __m128i c = zero;
    for (std::size_t i = 0; i <= pixels; i++) {
        __m128i above0 = i < pixels ? _mm_unpacklo_epi8(loadPixel<Distance>(prev0 + i * Distance), zero) : zero;
        __m128i b = _mm_unpacklo_epi64(above0, a);
        __m128i raw = _mm_unpacklo_epi32(i < pixels ? loadPixel<Distance>(raw0 + i * Distance) : zero,
                                         i > 0 ? loadPixel<Distance>(raw1 + (i - 1) * Distance) : zero);
        __m128i predictor = Filter()(a, b, c);
        __m128i x = _mm_add_epi8(_mm_packus_epi16(predictor, predictor), raw);
        if (i < pixels) storePixel<Distance>(out0 + i * Distance, x);
        if (i > 0) storePixel<Distance>(out1 + (i - 1) * Distance, _mm_srli_si128(x, 4));
        a = _mm_unpacklo_epi8(x, zero);
        // The lower row starts at its own pixel 0 with nothing to its left.
        if (i == 0) a = _mm_and_si128(a, upperLanes);
        c = b;
    }
}
#else
// Without SSE2: a byte at a time, the left neighbour read back from the row.
template <int Distance, class Filter>
void unfilterPixels(const std::uint8_t* raw, std::uint8_t* out, const std::uint8_t* prev, std::size_t length) {
    for (std::size_t i = 0; i < length; i++) {
        int a = i < Distance ? 0 : out[i - Distance];
        int c = i < Distance ? 0 : prev[i - Distance];
        out[i] = std::uint8_t(raw[i] + Filter()(a, prev[i], c));
    }
}

template <int Distance, class Filter>
void unfilterPixelPair(const std::uint8_t* raw0, std::uint8_t* out0, const std::uint8_t* prev0,
                       const std::uint8_t* raw1, std::uint8_t* out1, std::size_t length) {
    unfilterPixels<Distance, Filter>(raw0, out0, prev0, length);
    unfilterPixels<Distance, Filter>(raw1, out1, out0, length);
}
#endif

// One row's filter undone; distance is the bytes per pixel (1, 3 or 4).
void unfilterRow(int distance, int type, const std::uint8_t* raw, std::uint8_t* out, const std::uint8_t* prev,
                 std::size_t length) {
    if (type == 0 || type == 2) {
        unfilterVertical(type, raw, out, prev, length);
        return;
    }
    if (type > 4) badFilter(type);
    withFilter(type, [&](auto filter) {
        using Filter = decltype(filter);
        if (distance == 1) {
            unfilterSamples<Filter>(raw, out, prev, length);
        } else if (distance == 3) {
            unfilterPixels<3, Filter>(raw, out, prev, length);
        } else {
            unfilterPixels<4, Filter>(raw, out, prev, length);
        }
    });
}

// Two rows of the same filter (Sub, Average or Paeth), the second below the first, undone together.
void unfilterRowPair(int distance, int type, const std::uint8_t* raw0, std::uint8_t* out0,
                     const std::uint8_t* prev0, const std::uint8_t* raw1, std::uint8_t* out1, std::size_t length) {
    withFilter(type, [&](auto filter) {
        using Filter = decltype(filter);
        if (distance == 1) {
            unfilterSamplePair<Filter>(raw0, out0, prev0, raw1, out1, length);
        } else if (distance == 3) {
            unfilterPixelPair<3, Filter>(raw0, out0, prev0, raw1, out1, length);
        } else {
            unfilterPixelPair<4, Filter>(raw0, out0, prev0, raw1, out1, length);
        }
    });
}

// Releases the inflater however decoding ends.
struct InflaterGuard {
    z_stream& stream;
    ~InflaterGuard() { inflateEnd(&stream); }
};

// A chunk type as its four letters where they are printable, else in hex.
std::string chunkName(std::int32_t type) {
    std::string name;
    for (int shift = 24; shift >= 0; shift -= 8) {
        char c = char((std::uint32_t(type) >> shift) & 0xFF);
        if (c < 0x20 || c > 0x7E) return hex(type);
        name += c;
    }
    return name;
}

}  // namespace

void PNGImageData::check(std::istream& in) {
    std::uint8_t signature[8];
    in.read(reinterpret_cast<char*>(signature), 8);
    if (in.gcount() != 8 || !std::equal(SIGNATURE.begin(), SIGNATURE.end(), signature)) {
        throw IOException("Not a valid PNG file");
    }
    std::array<std::uint8_t, 16384> block;
    bool header = false;
    bool data = false;
    for (;;) {
        std::uint8_t head[8];
        in.read(reinterpret_cast<char*>(head), 8);
        if (in.gcount() != 8) throw IOException("The file ends before its IEND chunk");
        std::uint32_t length = byteorder::be32(head);
        auto type = std::int32_t(byteorder::be32(head + 4));
        std::string name = chunkName(type);
        if (length > 0x7FFFFFFF) throw IOException("Invalid chunk length in chunk " + name);
        if (!header && type != IHDR) throw IOException("Expected chunk: " + hex(IHDR));
        if (type == IHDR && length != 13) throw IOException("Chunk has wrong size");
        uLong crc = crc32(crc32(0L, Z_NULL, 0), head + 4, 4);
        for (std::uint32_t left = length; left > 0;) {
            auto count = std::min<std::uint32_t>(left, std::uint32_t(block.size()));
            in.read(reinterpret_cast<char*>(block.data()), std::streamsize(count));
            if (in.gcount() != std::streamsize(count)) throw IOException("The file ends inside chunk " + name);
            if (type == IHDR && (byteorder::be32(block.data()) == 0 || byteorder::be32(block.data() + 4) == 0)) {
                throw IOException("The picture has no pixels");
            }
            crc = crc32(crc, block.data(), uInt(count));
            left -= count;
        }
        std::uint8_t stored[4];
        in.read(reinterpret_cast<char*>(stored), 4);
        if (in.gcount() != 4) throw IOException("The file ends inside chunk " + name);
        if (byteorder::be32(stored) != std::uint32_t(crc)) throw IOException("Invalid CRC in chunk " + name);
        header = true;
        if (type == IDAT) data = true;
        if (type == IEND) break;
    }
    if (!data) throw IOException("No IDAT chunk");
}

bool PNGImageData::hasAlpha() const {
    return colorType == COLOR_TRUEALPHA || !paletteA.empty() || !transPixel.empty();
}

bool PNGImageData::isRGB() const {
    return colorType == COLOR_TRUEALPHA || colorType == COLOR_TRUECOLOR || colorType == COLOR_INDEXED;
}

std::uint32_t PNGImageData::readInt() {
    std::uint8_t b[4];
    ByteStream::readFully(*input, b, 4);
    return byteorder::be32(b);
}

void PNGImageData::openChunk() {
    std::uint8_t header[8];
    ByteStream::readFully(*input, header, 8);
    auto be = [&](int at) { return std::int32_t(byteorder::be32(header + at)); };
    chunkLength = be(0);
    chunkType = be(4);
    // Chunk lengths stop at 2^31 - 1; anything above is corrupt, not a huge chunk.
    if (chunkLength < 0) throw IOException("Invalid chunk length");
    chunkRemaining = chunkLength;
    crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, header + 4, 4);
}

void PNGImageData::openChunk(std::int32_t expected) {
    openChunk();
    if (chunkType != expected) throw IOException("Expected chunk: " + hex(expected));
}

void PNGImageData::closeChunk() {
    if (chunkRemaining > 0) {
        // Unread data: skipped with its CRC, unchecked.
        input->ignore(std::streamsize(chunkRemaining) + 4);
    } else if (readInt() != std::uint32_t(crc)) {
        throw IOException("Invalid CRC");
    }
    chunkRemaining = 0;
    chunkLength = 0;
    chunkType = 0;
}

void PNGImageData::readChunk(std::uint8_t* into, int count) {
    ByteStream::readFully(*input, into, std::size_t(count));
    crc = crc32(crc, into, uInt(count));
    chunkRemaining -= count;
}

void PNGImageData::readIHDR() {
    if (chunkLength != 13) throw IOException("Chunk has wrong size");
    readChunk(buffer.data(), 13);
    auto be = [&](int at) { return std::int32_t(byteorder::be32(buffer.data() + at)); };
    width = be(0);
    height = be(4);
    if (buffer[8] != 8) throw IOException("Unsupported bit depth");
    colorType = buffer[9];
    switch (colorType) {
        case COLOR_GREYSCALE:
        case COLOR_INDEXED:
            bytesPerPixel = 1;
            break;
        case COLOR_TRUECOLOR:
            bytesPerPixel = 3;
            break;
        case COLOR_TRUEALPHA:
            bytesPerPixel = 4;
            break;
        default:
            throw IOException("unsupported color format");
    }
    if (buffer[10] != 0) throw IOException("unsupported compression method");
    if (buffer[11] != 0) throw IOException("unsupported filtering method");
    if (buffer[12] != 0) throw IOException("unsupported interlace method");
}

void PNGImageData::readPLTE() {
    int entries = chunkLength / 3;
    if (entries * 3 != chunkLength || entries < 1 || entries > 256) throw IOException("PLTE chunk has wrong length");
    palette.assign(std::size_t(chunkLength), 0);
    readChunk(palette.data(), chunkLength);
}

void PNGImageData::readtRNS() {
    switch (colorType) {
        case COLOR_GREYSCALE:
        case COLOR_TRUECOLOR: {
            int expected = colorType == COLOR_GREYSCALE ? 2 : 6;
            if (chunkLength != expected) throw IOException("Chunk has wrong size");
            transPixel.assign(std::size_t(expected), 0);
            readChunk(transPixel.data(), expected);
            break;
        }
        case COLOR_INDEXED: {
            if (palette.empty()) throw IOException("tRNS chunk without PLTE chunk");
            std::size_t entries = palette.size() / 3;
            paletteA.assign(entries, 255);
            readChunk(paletteA.data(), int(std::min<std::size_t>(std::size_t(chunkLength), entries)));
            break;
        }
        default:
            break;
    }
}

std::shared_ptr<PixelBuffer> PNGImageData::loadImage(std::istream& in, bool flipped, bool forceAlpha,
                                                     const TransparentColor& transparent) {
    if (transparent) forceAlpha = true;
    input = &in;

    std::uint8_t signature[8];
    in.read(reinterpret_cast<char*>(signature), 8);
    if (in.gcount() != 8 || !std::equal(SIGNATURE.begin(), SIGNATURE.end(), signature)) {
        throw IOException("Not a valid PNG file");
    }

    openChunk(IHDR);
    readIHDR();
    closeChunk();

    for (;;) {
        openChunk();
        if (chunkType == IDAT) break;
        if (chunkType == PLTE) {
            readPLTE();
        } else if (chunkType == tRNS) {
            readtRNS();
        }
        closeChunk();
    }

    if (!isRGB()) throw IOException("Only RGB formatted images are supported by the PNGLoader");
    texWidth = PixelBuffer::get2Fold(width);
    texHeight = PixelBuffer::get2Fold(height);
    int outBytes = hasAlpha() ? 4 : 3;
    // Checked for the widest buffer this load can make, forced alpha included.
    PixelBuffer::checkSize(width, height, 4);
    scratch = PixelBuffer::allocate(width, height, texWidth, texHeight, outBytes);
    std::size_t stride = std::size_t(texWidth) * outBytes;

    decode(scratch->data(), stride, flipped);
    scratch->copyEdges(width, height, texWidth, texHeight, outBytes, true);

    if (forceAlpha && !hasAlpha()) {
        auto rgba = std::make_shared<PixelBuffer>(std::size_t(texWidth) * std::size_t(texHeight) * 4);
        const std::uint8_t* src = scratch->data();
        std::uint8_t* dst = rgba->data();
        for (std::size_t i = 0, n = std::size_t(texWidth) * std::size_t(texHeight); i < n; i++, src += 3, dst += 4) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = 255;
        }
        scratch = rgba;
        colorType = COLOR_TRUEALPHA;
        bitDepth = 32;
    }
    if (transparent) scratch->clearTransparent(*transparent);
    return scratch;
}

void PNGImageData::refillInflater(z_stream& inflater) {
    while (chunkRemaining == 0) {
        closeChunk();
        openChunk(IDAT);
    }
    int count = std::min<int>(chunkRemaining, int(buffer.size()));
    readChunk(buffer.data(), count);
    inflater.next_in = buffer.data();
    inflater.avail_in = uInt(count);
}

void PNGImageData::writeRow(const std::uint8_t* row, std::uint8_t* dst) {
    std::size_t n = std::size_t(width);
    if (colorType == COLOR_INDEXED) {
        // Indices past the palette are looked up in zeroed entries and refused after the row.
        const auto& colours = paletteLookup;
        std::uint8_t invalid = 0;
        if (hasAlpha()) {
            for (std::size_t x = 0; x < n; x++) {
                invalid |= paletteInvalid[row[x]];
                std::memcpy(dst + 4 * x, colours[row[x]].data(), 4);
            }
        } else {
            // Four bytes written per three-byte pixel, each overwritten by the next; the last pixel exactly.
            for (std::size_t x = 0; x + 1 < n; x++) {
                invalid |= paletteInvalid[row[x]];
                std::memcpy(dst + 3 * x, colours[row[x]].data(), 4);
            }
            invalid |= paletteInvalid[row[n - 1]];
            std::memcpy(dst + 3 * (n - 1), colours[row[n - 1]].data(), 3);
        }
        if (invalid) {
            std::size_t bad = *std::find_if(row, row + n, [&](std::uint8_t i) { return paletteInvalid[i] != 0; });
            throw IOException("Palette index out of range: " + std::to_string(bad));
        }
    } else {
        // True colour with a key gets colour-keyed alpha; a 16-bit key sample with a high byte never
        // matches an 8-bit sample. Other true colour is unfiltered straight into the picture.
        int key[3];
        for (int c = 0; c < 3; c++) key[c] = transPixel[2 * c] == 0 ? transPixel[2 * c + 1] : -1;
        for (std::size_t x = 0; x < n; x++, row += 3, dst += 4) {
            dst[0] = row[0];
            dst[1] = row[1];
            dst[2] = row[2];
            dst[3] = row[0] == key[0] && row[1] == key[1] && row[2] == key[2] ? 0 : 255;
        }
    }
}

void PNGImageData::inflateRows(z_stream& inflater, std::uint8_t* into, std::size_t count, std::size_t rowLength) {
    inflater.next_out = into;
    inflater.avail_out = uInt(count);
    while (inflater.avail_out > 0) {
        if (inflaterFinished) throw EOFException();
        if (inflater.avail_in == 0) refillInflater(inflater);
        int status = inflate(&inflater, Z_NO_FLUSH);
        if (status == Z_STREAM_END) {
            inflaterFinished = true;
        } else if (status == Z_NEED_DICT) {
            std::size_t produced = count - inflater.avail_out;
            throw IOException("Can't inflate " + std::to_string(rowLength - produced % rowLength) + " bytes");
        } else if (status == Z_DATA_ERROR) {
            std::string why = inflater.msg ? inflater.msg : "corrupt data";
            throw IOException("inflate error", std::make_exception_ptr(IOException(why)));
        } else if (status == Z_MEM_ERROR) {
            throw std::bad_alloc();
        } else if (status == Z_BUF_ERROR && inflater.avail_in > 0) {
            throw IOException("inflate error");
        }
    }
}

void PNGImageData::decode(std::uint8_t* out, std::size_t stride, bool flipped) {
    std::size_t dataLength = std::size_t(width) * std::size_t(bytesPerPixel);
    std::size_t rowLength = 1 + dataLength;
    // Several rows are inflated at once: one inflate call per row is slow for narrow pictures, and zlib's
    // fast path needs room for whole matches. Nothing past the picture's last row is asked for.
    int batchRows = int(std::clamp<std::size_t>(STAGING_BYTES / rowLength, 1, std::size_t(height)));
    std::unique_ptr<std::uint8_t[]> staging(new std::uint8_t[std::size_t(batchRows) * rowLength]);
    std::vector<std::uint8_t> above(dataLength, 0);  // the last unfiltered row of the previous batch

    z_stream inflater{};
    int status = inflateInit(&inflater);
    if (status == Z_MEM_ERROR) throw std::bad_alloc();
    if (status != Z_OK) throw IOException("inflate error");
    InflaterGuard guard{inflater};
    // Decoding stops at the last row, before the stream's checksum, so computing it would be wasted work.
    inflateValidate(&inflater, 0);
    inflaterFinished = false;
    if (colorType == COLOR_INDEXED) {
        paletteInvalid.fill(1);
        for (std::size_t i = 0; i < palette.size() / 3; i++) {
            std::memcpy(paletteLookup[i].data(), &palette[3 * i], 3);
            paletteLookup[i][3] = i < paletteA.size() ? paletteA[i] : 255;
            paletteInvalid[i] = 0;
        }
    }

    // True colour without a key needs no conversion: rows are unfiltered straight into the picture, and
    // the row above is the picture's previous row. Otherwise they are unfiltered where they were inflated.
    bool direct = (colorType == COLOR_TRUECOLOR || colorType == COLOR_TRUEALPHA) && transPixel.empty();
    const std::uint8_t* prev = above.data();
    for (int y = 0; y < height;) {
        int rows = std::min(batchRows, height - y);
        inflateRows(inflater, staging.get(), std::size_t(rows) * rowLength, rowLength);
        for (int r = 0; r < rows; r++, y++) {
            const std::uint8_t* row = staging.get() + std::size_t(r) * rowLength;
            std::uint8_t* dst = out + std::size_t(flipped ? height - 1 - y : y) * stride;
            std::uint8_t* data = direct ? dst : staging.get() + std::size_t(r) * rowLength + 1;
            int filter = row[0];
            if ((filter == 1 || filter == 3 || filter == 4) && r + 1 < rows && row[rowLength] == filter) {
                const std::uint8_t* lowerRow = row + rowLength;
                int lowerY = y + 1;
                std::uint8_t* lowerDst = out + std::size_t(flipped ? height - 1 - lowerY : lowerY) * stride;
                std::uint8_t* lowerData = direct ? lowerDst : staging.get() + std::size_t(r + 1) * rowLength + 1;
                unfilterRowPair(bytesPerPixel, filter, row + 1, data, prev, lowerRow + 1, lowerData, dataLength);
                if (!direct) {
                    writeRow(data, dst);
                    writeRow(lowerData, lowerDst);
                }
                prev = lowerData;
                r++;
                y++;
                continue;
            }
            unfilterRow(bytesPerPixel, filter, row + 1, data, prev, dataLength);
            if (!direct) writeRow(data, dst);
            prev = data;
        }
        if (!direct) {
            // The staging block is refilled next: keep the row above.
            std::memcpy(above.data(), prev, dataLength);
            prev = above.data();
        }
    }
    bitDepth = hasAlpha() ? 32 : 24;
}

}  // namespace tavix
