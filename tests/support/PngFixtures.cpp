/*
 * Builds, rewrites and checks PNG test data. samplePicture makes raw rows for a colour type and
 * depth, and encodePng writes them through libpng with chosen filters, interlace and transparency.
 * readChunks, writeChunks, splitIdat and pngOf work at the chunk level to make exact or damaged
 * files. decodeWithLibpng gives a reference 8-bit RGB or RGBA result, which expectSamePicture
 * compares row by row with an engine decoder's buffer.
 */
#include "support/PngFixtures.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <stdexcept>

namespace kxtest {

namespace {

// Reads four bytes as a big-endian number, the byte order PNG uses. Each byte is cast to 8-bit
// unsigned first so values above 127 do not sign-extend.
std::uint32_t be32(const std::string& s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) << 24 | std::uint32_t(std::uint8_t(s[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 8 | std::uint8_t(s[at + 3]);
}

void put32(std::string& s, std::uint32_t v) {
    s += char(v >> 24);
    s += char(v >> 16);
    s += char(v >> 8);
    s += char(v);
}

// PNG colour types: 2 is RGB, 4 grey with alpha, 6 RGBA. Grey (0) and palette (3) have one sample
// per pixel.
int channelsOf(int colorType) {
    switch (colorType) {
        case 2: return 3;
        case 4: return 2;
        case 6: return 4;
        default: return 1;
    }
}

struct MemoryReader {
    const std::string* bytes;
    std::size_t at;
};

}  // namespace

// Maps filter type 0 to 4 (none, sub, up, average, Paeth) to the libpng mask that allows only that
// filter.
int onlyFilter(int type) {
    static const int masks[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH};
    return masks[type];
}

PngPicture samplePicture(int colorType, int width, int height, int bitDepth, int paletteSize) {
    PngPicture p;
    p.width = width;
    p.height = height;
    p.colorType = colorType;
    p.bitDepth = bitDepth;
    int samples = channelsOf(colorType);
    std::size_t bitsPerRow = std::size_t(width) * samples * bitDepth;
    // Rows are padded to whole bytes: three pixels of 2-bit grey are 6 bits, stored in one byte.
    std::size_t rowBytes = (bitsPerRow + 7) / 8;
    p.rows.assign(rowBytes * height, 0);
    // Fixed seed for a linear congruential generator, so equal arguments always give equal rows.
    std::uint32_t noise = 12345;
    int maxValue = (1 << bitDepth) - 1;
    // Palette indices stay below paletteSize: a 4-bit picture with 10 entries tops out at index 9.
    if (colorType == 3) maxValue = std::min(maxValue, paletteSize - 1);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            for (int c = 0; c < samples; c++) {
                noise = noise * 1103515245u + 12345u;
                // Smooth areas with some noise on the right, so filters other than none pay off.
                int value = x < width / 2 ? (x * 9 + y * 5 + c * 70) : int(noise >> 16);
                // The modulo fits the value to the depth: 200 at 4 bits becomes 200 % 16 = 8.
                value %= maxValue + 1;
                std::size_t sample = (std::size_t(x) * samples + c);
                std::uint8_t* row = p.rows.data() + rowBytes * y;
                if (bitDepth == 16) {
                    int wide = value * 257 + int(noise >> 24);
                    // 16-bit samples are stored most significant byte first, as PNG requires.
                    row[sample * 2] = std::uint8_t(wide >> 8);
                    row[sample * 2 + 1] = std::uint8_t(wide);
                } else if (bitDepth == 8) {
                    row[sample] = std::uint8_t(value);
                } else {
                    // Sub-byte samples pack from the high bits. At 2 bits, sample 1 starts at bit
                    // 2, so its shift is 8-2-2 = 4.
                    std::size_t bit = sample * bitDepth;
                    int shift = 8 - bitDepth - int(bit % 8);
                    row[bit / 8] |= std::uint8_t(value << shift);
                }
            }
        }
    }
    if (colorType == 3) {
        for (int i = 0; i < paletteSize; i++) {
            // Each entry comes from simple formulas so entries differ: entry 2 is (74, 233, 4).
            p.palette.push_back(std::uint8_t(i * 37));
            p.palette.push_back(std::uint8_t(255 - i * 11));
            p.palette.push_back(std::uint8_t(i * i));
        }
    }
    return p;
}

std::string encodePng(const PngPicture& picture) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here. The structs are freed and the error is thrown as
    // an exception.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not encode the picture");
    }
    // A lambda without captures converts to libpng's write function pointer and appends to out. No
    // flush function is given.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colorType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Only whole RGB triples become palette entries, so one or two trailing bytes are ignored.
    for (std::size_t i = 0; i + 2 < picture.palette.size(); i += 3) {
        palette.push_back({picture.palette[i], picture.palette[i + 1], picture.palette[i + 2]});
    }
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    png_color_16 trans{};
    // libpng reads gray for grey pictures and red, green and blue for RGB ones, so element 0 fills
    // both. transColor wins over paletteAlpha.
    if (picture.transColor) {
        trans.gray = (*picture.transColor)[0];
        trans.red = (*picture.transColor)[0];
        trans.green = (*picture.transColor)[1];
        trans.blue = (*picture.transColor)[2];
        png_set_tRNS(png, info, nullptr, 0, &trans);
    } else if (!picture.paletteAlpha.empty()) {
        png_set_tRNS(png, info, picture.paletteAlpha.data(), int(picture.paletteAlpha.size()), nullptr);
    }
    png_set_filter(png, 0, picture.filters);
    // The compression buffer size is also the most data libpng puts in one IDAT chunk.
    png_set_compression_buffer_size(png, picture.idatSize);
    png_write_info(png, info);
    // rows must hold exactly height rows of equal length, since the row length is derived by
    // division.
    std::size_t rowBytes = picture.rows.size() / picture.height;
    std::vector<png_bytep> rows;
    for (int y = 0; y < picture.height; y++) {
        rows.push_back(const_cast<png_bytep>(picture.rows.data() + rowBytes * y));
    }
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<PngChunk> readChunks(const std::string& png) {
    std::vector<PngChunk> chunks;
    // Skips the 8-byte signature. Each chunk has 4 bytes of length, 4 of type, its data and 4 of
    // CRC, hence 12 plus length. The CRC is not checked, and a length running past the end gives
    // shorter data.
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        std::uint32_t length = be32(png, at);
        PngChunk chunk;
        chunk.type = png.substr(at + 4, 4);
        chunk.data = png.substr(at + 8, length);
        chunks.push_back(chunk);
        at += 12 + length;
    }
    return chunks;
}

std::string writeChunks(const std::vector<PngChunk>& chunks) {
    // Every chunk gets a CRC computed over its type and data, so edited chunks stay valid unless
    // badCrc is set.
    std::string out("\x89PNG\r\n\x1a\n", 8);
    for (const auto& chunk : chunks) {
        put32(out, std::uint32_t(chunk.data.size()));
        std::string body = chunk.type + chunk.data;
        out += body;
        std::uint32_t crc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
        // badCrc flips one bit of the correct CRC, so the checksum fails.
        put32(out, chunk.badCrc ? crc ^ 0x00010000u : crc);
    }
    return out;
}

// Joins all IDAT data and writes it back as chunks of the given sizes where the first IDAT stood,
// dropping the other IDATs. Leftover data goes in one last chunk, and sizes past the end give
// empty chunks. Example: 100 bytes with sizes {30, 30} become chunks of 30, 30 and 40.
std::string splitIdat(const std::string& png, const std::vector<std::size_t>& sizes) {
    std::vector<PngChunk> in = readChunks(png);
    std::string data;
    for (const auto& chunk : in) {
        if (chunk.type == "IDAT") data += chunk.data;
    }
    std::vector<PngChunk> out;
    bool placed = false;
    for (const auto& chunk : in) {
        if (chunk.type != "IDAT") {
            out.push_back(chunk);
            continue;
        }
        if (placed) continue;
        placed = true;
        std::size_t at = 0;
        for (std::size_t size : sizes) {
            out.push_back({"IDAT", data.substr(at, size)});
            at = std::min(data.size(), at + size);
        }
        if (at < data.size()) out.push_back({"IDAT", data.substr(at)});
    }
    return writeChunks(out);
}

// With a dictionary, the output can only be inflated with that same dictionary.
std::string zlibCompress(const std::string& bytes, const std::string& dictionary) {
    z_stream z{};
    deflateInit(&z, Z_DEFAULT_COMPRESSION);
    if (!dictionary.empty()) {
        deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary.data()), uInt(dictionary.size()));
    }
    // deflateBound plus slack is room enough for one Z_FINISH call to finish the stream. The
    // string is then trimmed to total_out.
    std::string out(deflateBound(&z, uLong(bytes.size())) + 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Writes an IHDR with depth 8, the colour type and zero compression, filter and interlace, then
// the extra chunks, one IDAT with idat as given, and IEND. idat must already be zlib data, such as
// zlibCompress returns.
std::string pngOf(int width, int height, int colorType, const std::vector<PngChunk>& extra, const std::string& idat) {
    std::string header;
    put32(header, std::uint32_t(width));
    put32(header, std::uint32_t(height));
    header += char(8);
    header += char(colorType);
    header += std::string(3, '\0');
    std::vector<PngChunk> chunks{{"IHDR", header}};
    chunks.insert(chunks.end(), extra.begin(), extra.end());
    chunks.push_back({"IDAT", idat});
    chunks.push_back({"IEND", ""});
    return writeChunks(chunks);
}

// Expands palette, low depths and tRNS, strips 16 bits to 8, turns grey into RGB and assembles
// interlaced passes. The result is 8-bit RGB or RGBA rows.
DecodedPicture decodeWithLibpng(const std::string& bytes) {
    DecodedPicture out;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error("libpng could not decode the picture");
    }
    MemoryReader reader{&bytes, 0};
    png_set_read_fn(png, &reader, [](png_structp p, png_bytep data, png_size_t length) {
        auto* r = static_cast<MemoryReader*>(png_get_io_ptr(p));
        // A read past the end raises png_error, which lands in the setjmp above.
        if (r->at + length > r->bytes->size()) png_error(p, "truncated");
        std::memcpy(data, r->bytes->data() + r->at, length);
        r->at += length;
    });
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    // Updating the info after the transformations makes channels and row bytes describe the
    // transformed output.
    png_read_update_info(png, info);
    out.width = int(png_get_image_width(png, info));
    out.height = int(png_get_image_height(png, info));
    out.channels = png_get_channels(png, info);
    std::size_t rowBytes = png_get_rowbytes(png, info);
    out.pixels.assign(rowBytes * out.height, 0);
    std::vector<png_bytep> rows;
    for (int y = 0; y < out.height; y++) rows.push_back(out.pixels.data() + rowBytes * y);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

// Checks that size and depth match, then compares each row's first width·channels bytes with the
// reference. Buffer rows are texture-width long, so padding beyond the width is not compared.
void expectSamePicture(const tavix::ImageData& decoder, const tavix::PixelBuffer& buffer, const DecodedPicture& want,
                       bool flipped) {
    ASSERT_EQ(decoder.getWidth(), want.width);
    ASSERT_EQ(decoder.getHeight(), want.height);
    ASSERT_EQ(decoder.getDepth(), want.channels * 8);
    std::size_t stride = std::size_t(decoder.getTexWidth()) * want.channels;
    ASSERT_EQ(buffer.size(), stride * decoder.getTexHeight());
    std::size_t rowBytes = std::size_t(want.width) * want.channels;
    for (int y = 0; y < want.height; y++) {
        // With flipped set, reference row y is compared with buffer row height-1-y: for height 4,
        // row 0 is checked against buffer row 3.
        const std::uint8_t* mine = buffer.data() + std::size_t(flipped ? want.height - 1 - y : y) * stride;
        std::vector<std::uint8_t> got(mine, mine + rowBytes);
        std::vector<std::uint8_t> expected(want.pixels.begin() + std::size_t(y) * rowBytes,
                                           want.pixels.begin() + std::size_t(y + 1) * rowBytes);
        ASSERT_EQ(got, expected) << "row " << y;
    }
}

}  // namespace kxtest
