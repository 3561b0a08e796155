#include "org/brenlo/tavix/imageout/TGAWriter.h"

#include <vector>

#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/util/IOException.h"

namespace tavix {

namespace {

// Collects bytes and hands them to the stream in blocks.
class BufferedOut {
public:
    explicit BufferedOut(std::ostream& out) : out(out) { buffer.reserve(TGAWriter::BUFFER_SIZE); }

    void put(std::uint8_t b) {
        buffer.push_back(static_cast<char>(b));
        if (buffer.size() == TGAWriter::BUFFER_SIZE) drain();
    }

    /// Little-endian, as the header wants.
    void putShort(std::int16_t value) {
        auto swapped = static_cast<std::uint16_t>(TGAWriter::flipEndian(value));
        put(static_cast<std::uint8_t>(swapped >> 8));
        put(static_cast<std::uint8_t>(swapped & 0xFF));
    }

    void flush() {
        drain();
        out.flush();
        if (!out) throw IOException("Failed to write the TGA data");
    }

private:
    void drain() {
        if (!buffer.empty()) out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        buffer.clear();
    }

    std::ostream& out;
    std::vector<char> buffer;
};

}  // namespace

std::int16_t TGAWriter::flipEndian(std::int16_t value) {
    auto v = static_cast<std::uint16_t>(value);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((v << 8) | (v >> 8)));
}

void TGAWriter::saveImage(Image& image, const std::string&, std::ostream& output, bool writeAlpha) {
    BufferedOut out(output);
    int width = image.getWidth();
    int height = image.getHeight();

    out.put(0);  // identifier length
    out.put(0);  // no colour map
    out.put(2);  // uncompressed true colour
    out.putShort(0);
    out.putShort(0);
    out.put(0);
    out.putShort(0);  // x origin
    out.putShort(0);  // y origin
    out.putShort(static_cast<std::int16_t>(width & 0xFFFF));
    out.putShort(static_cast<std::int16_t>(height & 0xFFFF));
    out.put(writeAlpha ? 32 : 24);
    out.put(writeAlpha ? 1 : 0);

    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            Color c = image.getColor(x, y);
            out.put(channelByte(c.b));
            out.put(channelByte(c.g));
            out.put(channelByte(c.r));
            if (writeAlpha) out.put(channelByte(c.a));
        }
    }
    // A failed flush used to pass as success and leave a short file; it is an error here.
    out.flush();
}

}  // namespace tavix
