#pragma once
// The engine's own PNG decoder: 8-bit true colour, true colour with alpha and indexed pictures,
// streamed chunk by chunk and inflated row by row. Other forms are refused so a composite can hand
// them to the general reader.
#include <array>
#include <cstdint>
#include <istream>
#include <vector>

#include <zlib.h>

#include "org/brenlo/tavix/opengl/LoadableImageData.h"

namespace tavix {

class PNGImageData : public LoadableImageData {
public:
    using LoadableImageData::loadImage;

    static constexpr std::array<std::uint8_t, 8> SIGNATURE = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    static constexpr std::int32_t IHDR = 0x49484452;
    static constexpr std::int32_t PLTE = 0x504C5445;
    static constexpr std::int32_t tRNS = 0x74524E53;
    static constexpr std::int32_t IDAT = 0x49444154;
    static constexpr std::int32_t IEND = 0x49454E44;
    static constexpr std::uint8_t COLOR_GREYSCALE = 0;
    static constexpr std::uint8_t COLOR_TRUECOLOR = 2;
    static constexpr std::uint8_t COLOR_INDEXED = 3;
    static constexpr std::uint8_t COLOR_GREYALPHA = 4;
    static constexpr std::uint8_t COLOR_TRUEALPHA = 6;

    /// The edges are always copied.
    void configureEdging(bool) override {}
    /// Reads nothing after the picture's last needed data and leaves the stream open.
    std::shared_ptr<PixelBuffer> loadImage(std::istream& in, bool flipped, bool forceAlpha,
                                           const TransparentColor& transparent) override;

    int getDepth() const override { return bitDepth; }
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }
    int getTexWidth() const override { return texWidth; }
    int getTexHeight() const override { return texHeight; }
    std::shared_ptr<PixelBuffer> getImageBufferData() override { return scratch; }

    /// Reads a PNG through to its IEND chunk without inflating it: the signature, an IHDR chunk first with a
    /// size, at least one IDAT chunk, every chunk whole and matching its CRC. Fails with an IOException
    /// saying what is wrong. Costs a CRC over the file, a small part of decoding it.
    static void check(std::istream& in);

    /// Colour type 6, palette alpha, or a true-colour transparency chunk.
    virtual bool hasAlpha() const;
    /// Colour type 2, 3 or 6.
    virtual bool isRGB() const;

protected:
    bool flippedByDefault() const override { return false; }

private:
    void openChunk();
    void openChunk(std::int32_t expected);
    void closeChunk();
    void readChunk(std::uint8_t* into, int count);
    std::uint32_t readInt();
    void readIHDR();
    void readPLTE();
    void readtRNS();
    void decode(std::uint8_t* out, std::size_t stride, bool flipped);
    void inflateRows(z_stream& inflater, std::uint8_t* into, std::size_t count, std::size_t rowLength);
    void refillInflater(z_stream& inflater);
    void writeRow(const std::uint8_t* row, std::uint8_t* dst);

    std::istream* input = nullptr;
    uLong crc = 0;
    std::array<std::uint8_t, 4096> buffer{};
    std::int32_t chunkLength = 0;
    std::int32_t chunkType = 0;
    std::int32_t chunkRemaining = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t colorType = 0;
    std::int32_t bytesPerPixel = 0;
    std::vector<std::uint8_t> palette;
    std::vector<std::uint8_t> paletteA;
    std::vector<std::uint8_t> transPixel;
    std::int32_t bitDepth = 0;
    std::int32_t texWidth = 0;
    std::int32_t texHeight = 0;
    std::shared_ptr<PixelBuffer> scratch;
    bool inflaterFinished = false;
    std::array<std::array<std::uint8_t, 4>, 256> paletteLookup{};  // RGBA per index
    std::array<std::uint8_t, 256> paletteInvalid{};                // 1 for indices past the palette

    /// Inflated rows are gathered in a block of about this size before they are unfiltered.
    static constexpr std::size_t STAGING_BYTES = 32768;
};

}  // namespace tavix
