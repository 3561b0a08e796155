#include "org/brenlo/tavix/opengl/PNGImageData.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "org/brenlo/tavix/opengl/ByteStream.h"
#include "org/brenlo/tavix/util/EOFException.h"
#include "org/brenlo/tavix/util/IOException.h"

namespace tavix {

namespace {

std::string hex(std::int32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", unsigned(code));
    return text;
}

inline std::uint8_t paeth(int a, int b, int c) {
    int pa = std::abs(b - c);
    int pb = std::abs(a - c);
    int pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) return std::uint8_t(a);
    return std::uint8_t(pb <= pc ? b : c);
}

// Undoes one row's filter in place; distance is the bytes per pixel, prev the unfiltered row above.
template <int Distance>
void unfilter(int type, std::uint8_t* cur, const std::uint8_t* prev, std::size_t length) {
    switch (type) {
        case 0:
            break;
        case 1:
            for (std::size_t i = Distance; i < length; i++) cur[i] = std::uint8_t(cur[i] + cur[i - Distance]);
            break;
        case 2:
            for (std::size_t i = 0; i < length; i++) cur[i] = std::uint8_t(cur[i] + prev[i]);
            break;
        case 3:
            for (std::size_t i = 0; i < Distance && i < length; i++) cur[i] = std::uint8_t(cur[i] + (prev[i] >> 1));
            for (std::size_t i = Distance; i < length; i++) {
                cur[i] = std::uint8_t(cur[i] + ((cur[i - Distance] + prev[i]) >> 1));
            }
            break;
        case 4:
            for (std::size_t i = 0; i < Distance && i < length; i++) cur[i] = std::uint8_t(cur[i] + prev[i]);
            for (std::size_t i = Distance; i < length; i++) {
                cur[i] = std::uint8_t(cur[i] + paeth(cur[i - Distance], prev[i], prev[i - Distance]));
            }
            break;
        default:
            throw IOException("invalide filter type in scanline: " + std::to_string(int(std::int8_t(type))));
    }
}

// Releases the inflater however decoding ends.
struct InflaterGuard {
    z_stream& stream;
    ~InflaterGuard() { inflateEnd(&stream); }
};

}  // namespace

bool PNGImageData::hasAlpha() const {
    return colorType == COLOR_TRUEALPHA || !paletteA.empty() || !transPixel.empty();
}

bool PNGImageData::isRGB() const {
    return colorType == COLOR_TRUEALPHA || colorType == COLOR_TRUECOLOR || colorType == COLOR_INDEXED;
}

std::uint32_t PNGImageData::readInt() {
    std::uint8_t b[4];
    ByteStream::readFully(*input, b, 4);
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

void PNGImageData::openChunk() {
    std::uint8_t header[8];
    ByteStream::readFully(*input, header, 8);
    auto be = [&](int at) {
        return std::int32_t(std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
                            std::uint32_t(header[at + 2]) << 8 | header[at + 3]);
    };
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
    auto be = [&](int at) {
        return std::int32_t(std::uint32_t(buffer[at]) << 24 | std::uint32_t(buffer[at + 1]) << 16 |
                            std::uint32_t(buffer[at + 2]) << 8 | buffer[at + 3]);
    };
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
        // One lookup per index; entries past the palette are refused, not read.
        std::size_t entries = palette.size() / 3;
        bool alpha = hasAlpha();
        for (std::size_t x = 0; x < n; x++) {
            std::size_t index = row[x];
            if (index >= entries) throw IOException("Palette index out of range: " + std::to_string(index));
            const std::uint8_t* rgb = palette.data() + index * 3;
            dst[0] = rgb[0];
            dst[1] = rgb[1];
            dst[2] = rgb[2];
            if (alpha) {
                dst[3] = index < paletteA.size() ? paletteA[index] : 255;
                dst += 4;
            } else {
                dst += 3;
            }
        }
    } else if (colorType == COLOR_TRUECOLOR && !transPixel.empty()) {
        // Colour-keyed alpha: a 16-bit key sample with a high byte never matches an 8-bit sample.
        int key[3];
        for (int c = 0; c < 3; c++) key[c] = transPixel[2 * c] == 0 ? transPixel[2 * c + 1] : -1;
        for (std::size_t x = 0; x < n; x++, row += 3, dst += 4) {
            dst[0] = row[0];
            dst[1] = row[1];
            dst[2] = row[2];
            dst[3] = row[0] == key[0] && row[1] == key[1] && row[2] == key[2] ? 0 : 255;
        }
    } else {
        std::memcpy(dst, row, n * std::size_t(bytesPerPixel));
    }
}

void PNGImageData::decode(std::uint8_t* out, std::size_t stride, bool flipped) {
    std::size_t dataLength = std::size_t(width) * std::size_t(bytesPerPixel);
    std::size_t rowLength = 1 + dataLength;
    std::vector<std::uint8_t> rows(2 * rowLength, 0);
    std::uint8_t* cur = rows.data();
    std::uint8_t* prev = rows.data() + rowLength;

    z_stream inflater{};
    int status = inflateInit(&inflater);
    if (status == Z_MEM_ERROR) throw std::bad_alloc();
    if (status != Z_OK) throw IOException("inflate error");
    InflaterGuard guard{inflater};
    bool finished = false;

    for (int y = 0; y < height; y++) {
        inflater.next_out = cur;
        inflater.avail_out = uInt(rowLength);
        while (inflater.avail_out > 0) {
            if (finished) throw EOFException();
            if (inflater.avail_in == 0) refillInflater(inflater);
            status = inflate(&inflater, Z_NO_FLUSH);
            if (status == Z_STREAM_END) {
                finished = true;
            } else if (status == Z_NEED_DICT) {
                throw IOException("Can't inflate " + std::to_string(inflater.avail_out) + " bytes");
            } else if (status == Z_DATA_ERROR) {
                std::string why = inflater.msg ? inflater.msg : "corrupt data";
                throw IOException("inflate error", std::make_exception_ptr(IOException(why)));
            } else if (status == Z_MEM_ERROR) {
                throw std::bad_alloc();
            } else if (status == Z_BUF_ERROR && inflater.avail_in > 0) {
                throw IOException("inflate error");
            }
        }

        const std::uint8_t* above = prev + 1;
        std::uint8_t* data = cur + 1;
        switch (bytesPerPixel) {
            case 1:
                unfilter<1>(cur[0], data, above, dataLength);
                break;
            case 3:
                unfilter<3>(cur[0], data, above, dataLength);
                break;
            default:
                unfilter<4>(cur[0], data, above, dataLength);
                break;
        }
        writeRow(data, out + std::size_t(flipped ? height - 1 - y : y) * stride);
        std::swap(cur, prev);
    }
    bitDepth = hasAlpha() ? 32 : 24;
}

}  // namespace tavix
