// Decoding speed of the engine's PNG decoder against stb_image, libpng's simplified API and zlib's
// inflate alone on the same files, in MB/s of decoded pixels. The files are made at start.
#include <benchmark/benchmark.h>
#include <png.h>
#include <stb/stb_image.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/opengl/ByteStream.h"
#include "org/brenlo/tavix/opengl/PNGImageData.h"
#include "support/PngFixtures.h"

namespace {

// One fixture, described by kind, colour type and size, filled in by made() on first use.
struct BenchFile {
    const char* kind = "";
    int colorType = 0;
    int size = 0;
    bool made = false;
    std::string name;
    std::string png;
    int channels = 0;         // of the decoded output
    std::size_t rawSize = 0;  // inflated image data: rows with their filter bytes
    std::string idat;         // the zlib data of all IDAT chunks
    // size × size × channels: the decoded output that all four benchmarks report as bytes
    // processed, so their MB/s compare directly.
    std::size_t pixelBytes = 0;
};

// Something like game art: soft gradients, a few hard-edged discs and a little noise.
kxtest::PngPicture artLike(int colorType, int size) {
    kxtest::PngPicture p;
    p.width = size;
    p.height = size;
    p.colorType = colorType;
    // Samples per pixel: 3 for colour type 2 (RGB), 4 for 6 (RGBA), otherwise 1, which is a
    // palette index for type 3.
    int samples = colorType == 2 ? 3 : colorType == 6 ? 4 : 1;
    p.rows.resize(std::size_t(size) * size * samples);
    // A fixed-seed LCG, so every run draws the same picture and the files compress the same way.
    std::uint32_t noise = 1;
    for (int y = 0; y < size; y++) {
        for (int x = 0; x < size; x++) {
            float u = float(x) / size;
            float v = float(y) / size;
            // Two discs in unit coordinates: centre (0.3, 0.4) with radius 0.2, and centre (0.7,
            // 0.6) with radius 0.15.
            bool disc = std::hypot(u - 0.3f, v - 0.4f) < 0.2f || std::hypot(u - 0.7f, v - 0.6f) < 0.15f;
            noise = noise * 1103515245u + 12345u;
            // (noise >> 16) % 5 - 2 gives a jitter from -2 to 2.
            int jitter = int((noise >> 16) % 5) - 2;
            std::uint8_t* px = p.rows.data() + (std::size_t(y) * size + x) * samples;
            if (colorType == 3) {
                // Palette index: inside a disc it is 200 to 239, and elsewhere the gradient
                // u*60+v*60 (up to about 120) plus 0 to 2.
                px[0] = std::uint8_t(disc ? 200 + (x + y) % 40 : int(u * 60 + v * 60) + (noise >> 20) % 3);
                continue;
            }
            // Red ramps with x and green with y, blue waves between 28 and 228, and alpha is
            // opaque inside discs but ramps with y elsewhere; discs then override red and green
            // with 240 and 40.
            int base[4] = {int(255 * u), int(255 * v), int(128 + 100 * std::sin(u * 6)), disc ? 255 : int(255 * v)};
            if (disc) base[0] = 240, base[1] = 40;
            // Clamping stops the jitter from wrapping 0 to 254 or 255 to 1.
            for (int c = 0; c < samples; c++) px[c] = std::uint8_t(std::clamp(base[c] + jitter, 0, 255));
        }
    }
    if (colorType == 3) {
        // 256 RGB entries: index i maps to (i, 255-i, i*7 mod 256).
        for (int i = 0; i < 256; i++) {
            p.palette.push_back(std::uint8_t(i));
            p.palette.push_back(std::uint8_t(255 - i));
            p.palette.push_back(std::uint8_t(i * 7));
        }
    }
    return p;
}

// Made on first use, so a filtered run encodes only the files it decodes.
const BenchFile* made(BenchFile* f) {
    // Every benchmark calls this before its timing loop, so encoding is never timed and runs at
    // most once per file.
    if (f->made) return f;
    f->made = true;
    int colorType = f->colorType;
    int size = f->size;
    f->png = kxtest::encodePng(artLike(colorType, size));
    // Palette files decode to RGB and RGBA files to RGBA, and stb and libpng are asked for this
    // same channel count.
    f->channels = colorType == 6 ? 4 : 3;
    int fileBytes = colorType == 2 ? 3 : colorType == 6 ? 4 : 1;
    // Each row carries one filter byte before its samples: 256 px RGB gives 256 × (1 + 768) =
    // 196,864 bytes, the buffer uncompress needs.
    f->rawSize = std::size_t(size) * (1 + std::size_t(size) * fileBytes);
    for (const auto& chunk : kxtest::readChunks(f->png)) {
        // The IDAT payloads joined in order form one zlib stream.
        if (chunk.type == "IDAT") f->idat += chunk.data;
    }
    // For example, RGBA at 1024 gives 1024 × 1024 × 4 = 4,194,304 bytes.
    f->pixelBytes = std::size_t(size) * size * f->channels;
    return f;
}

void ours(benchmark::State& state, BenchFile* file) {
    const BenchFile* f = made(file);
    // A new ByteStream each iteration, so every decode reads from the start.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(f->png.data());
    for (auto _ : state) {
        tavix::ByteStream in(bytes, f->png.size());
        tavix::PNGImageData decoder;
        auto buffer = decoder.loadImage(in);
        benchmark::DoNotOptimize(buffer->data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f->pixelBytes));
}

void stb(benchmark::State& state, BenchFile* file) {
    const BenchFile* f = made(file);
    const auto* bytes = reinterpret_cast<const stbi_uc*>(f->png.data());
    for (auto _ : state) {
        int w, h, n;
        // The last argument forces the output to f->channels, so palette files come back expanded
        // to RGB.
        stbi_uc* pixels = stbi_load_from_memory(bytes, int(f->png.size()), &w, &h, &n, f->channels);
        if (!pixels) state.SkipWithError("stb_image failed");
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f->pixelBytes));
}

void libpng(benchmark::State& state, BenchFile* file) {
    const BenchFile* f = made(file);
    std::vector<std::uint8_t> out(f->pixelBytes);
    for (auto _ : state) {
        // The simplified API needs a zeroed png_image with its version set before the read begins.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, f->png.data(), f->png.size())) {
            state.SkipWithError("libpng failed");
            break;
        }
        image.format = f->channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
        // Row stride 0 asks libpng for packed rows, which fit out's size × size × channels bytes
        // exactly.
        if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) {
            state.SkipWithError("libpng failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f->pixelBytes));
}

// The floor: inflating the same data into one buffer, with nothing else done.
void inflateOnly(benchmark::State& state, BenchFile* file) {
    const BenchFile* f = made(file);
    std::vector<std::uint8_t> out(f->rawSize);
    for (auto _ : state) {
        uLongf length = uLongf(out.size());
        // One call inflates the whole stream; nothing is unfiltered or converted.
        if (uncompress(out.data(), &length, reinterpret_cast<const Bytef*>(f->idat.data()), uLong(f->idat.size())) !=
            Z_OK) {
            state.SkipWithError("inflate failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    // Counts decoded pixel bytes, not rawSize, so this floor's rate lines up with the decoders'.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(f->pixelBytes));
}

}  // namespace

int main(int argc, char** argv) {
    // Static and filled completely before any &f is taken, so the pointers given to
    // RegisterBenchmark stay valid while the benchmarks run.
    static std::vector<BenchFile> files;
    for (int size : {64, 256, 1024, 2048}) {
        // 4 sizes × 3 kinds make 12 files, and each is registered with 4 decoders, 48 benchmarks
        // in all.
        for (auto [kind, colorType] : {std::pair{"rgb", 2}, {"rgba", 6}, {"palette", 3}}) {
            BenchFile f;
            f.kind = kind;
            f.colorType = colorType;
            f.size = size;
            // Names such as rgba_1024 make up the "ours/rgba_1024" filters.
            f.name = std::string(kind) + "_" + std::to_string(size);
            files.push_back(f);
        }
    }
    for (BenchFile& f : files) {
        benchmark::RegisterBenchmark(("ours/" + f.name).c_str(), ours, &f)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("libpng/" + f.name).c_str(), libpng, &f)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("stb/" + f.name).c_str(), stb, &f)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("inflate/" + f.name).c_str(), inflateOnly, &f)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
