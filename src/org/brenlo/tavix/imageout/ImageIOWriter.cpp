/*
 * Encodes an image with stb_image_write in PNG, BMP, TGA or JPEG. saveImage first packs every
 * pixel from Image::getColor into 8-bit RGB or RGBA bytes, row by row. It then picks the encoder
 * by the lower-cased format name, and stb writes through the toStream callback. Encoder failure,
 * an unknown name and a failed stream each raise an IOException.
 */
#include "org/brenlo/tavix/imageout/ImageIOWriter.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/util/IOException.h"

namespace tavix {

namespace {

// stb's output callback; the context is the std::ostream passed to saveImage.
void toStream(void* context, void* data, int size) {
    static_cast<std::ostream*>(context)->write(static_cast<const char*>(data), size);
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// These names must match the branches in saveImage; the factory registers this writer under each
// of them.
std::vector<std::string> ImageIOWriter::getWriterFormatNames() { return {"bmp", "jpeg", "jpg", "png", "tga"}; }

void ImageIOWriter::saveImage(Image& image, const std::string& format, std::ostream& output, bool writeAlpha) {
    int width = image.getWidth();
    int height = image.getHeight();
    int comp = writeAlpha ? 4 : 3;
    // The first multiplication is done in size_t, so a large width times height is not computed in
    // int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * comp);
    std::size_t i = 0;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            Color c = image.getColor(x, y);
            pixels[i++] = channelByte(c.r);
            pixels[i++] = channelByte(c.g);
            pixels[i++] = channelByte(c.b);
            if (writeAlpha) pixels[i++] = channelByte(c.a);
        }
    }

    // Lower-cased, so "PNG" and "Jpg" reach the same encoders as their lower-case names.
    std::string name = lower(format);
    int done;
    if (name == "png") {
        // The row stride is width * comp because the rows are packed with no padding.
        done = stbi_write_png_to_func(toStream, &output, width, height, comp, pixels.data(), width * comp);
    } else if (name == "bmp") {
        done = stbi_write_bmp_to_func(toStream, &output, width, height, comp, pixels.data());
    } else if (name == "tga") {
        done = stbi_write_tga_to_func(toStream, &output, width, height, comp, pixels.data());
    } else if (name == "jpg" || name == "jpeg") {
        done = stbi_write_jpg_to_func(toStream, &output, width, height, comp, pixels.data(), JPG_QUALITY);
    } else {
        // Writing nothing and reporting success would leave an empty file that looks saved.
        throw IOException("No encoder for the image format: " + format);
    }
    // stb reports failure as 0.
    if (!done) throw IOException("Unable to encode the image as " + format);
    output.flush();
    // The callback ignores write errors, so the stream state is checked after flushing to catch
    // bytes the stream refused.
    if (!output) throw IOException("Failed to write the image data");
}

}  // namespace tavix
