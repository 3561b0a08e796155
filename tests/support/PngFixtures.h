#pragma once
// PNG pictures made inside the tests: encoded with libpng, edited chunk by chunk, and decoded with
// libpng as the reference the engine's decoders are held to.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "org/brenlo/tavix/opengl/ImageData.h"

namespace kxtest {

struct PngPicture {
    int width = 0;
    int height = 0;
    int colorType = 2;  // the file's colour type: 0, 2, 3, 4 or 6
    int bitDepth = 8;
    bool interlaced = false;
    int filters = 0xF8;                     // libpng's filter mask; one bit forces that filter on every row
    std::vector<std::uint8_t> rows;         // packed rows as the file stores them, 16-bit samples big-endian
    std::vector<std::uint8_t> palette;      // red, green, blue per entry
    std::vector<std::uint8_t> paletteAlpha; // a tRNS chunk for an indexed picture, when not empty
    std::optional<std::array<std::uint16_t, 3>> transColor;  // a tRNS chunk for grey (first value) or RGB
    std::size_t idatSize = 8192;            // the encoder's buffer: smaller values split the data over IDATs
};

/// A picture of varied content (gradients and noise, so every filter has work) of the given form.
/// Indexed pictures get a palette of paletteSize entries and use all of them.
PngPicture samplePicture(int colorType, int width, int height, int bitDepth = 8, int paletteSize = 40);
/// The filter mask that forces one filter type (0 none, 1 Sub, 2 Up, 3 Average, 4 Paeth) on every row.
int onlyFilter(int type);

std::string encodePng(const PngPicture& picture);

struct PngChunk {
    std::string type;
    std::string data;
    bool badCrc = false;
};
/// The chunks after the signature.
std::vector<PngChunk> readChunks(const std::string& png);
/// The signature and the chunks, each with its CRC (spoilt where badCrc is set).
std::string writeChunks(const std::vector<PngChunk>& chunks);
/// The same file with its image data cut into IDAT chunks of the given sizes (0 makes an empty chunk);
/// what the sizes leave over goes into one more chunk.
std::string splitIdat(const std::string& png, const std::vector<std::size_t>& sizes);

/// zlib data of the given bytes; a dictionary makes the stream ask for it before it yields anything.
std::string zlibCompress(const std::string& bytes, const std::string& dictionary = "");
/// A file of IHDR (8-bit, the given colour type), the extra chunks, one IDAT of the given zlib data and IEND.
std::string pngOf(int width, int height, int colorType, const std::vector<PngChunk>& extra, const std::string& idat);

struct DecodedPicture {
    int width = 0;
    int height = 0;
    int channels = 0;  // 3 or 4; 4 when the file has alpha or a transparency chunk
    std::vector<std::uint8_t> pixels;  // top row first, no padding
};
/// libpng's reading, expanded to 8-bit RGB or RGBA (16-bit samples keep their high byte).
DecodedPicture decodeWithLibpng(const std::string& png);

/// Asserts that a decoder's picture area holds exactly the reference pixels (top row first unless
/// flipped), at the reference's depth and in a buffer of the decoder's texture size.
void expectSamePicture(const tavix::ImageData& decoder, const tavix::PixelBuffer& buffer, const DecodedPicture& want,
                       bool flipped = false);

}  // namespace kxtest
