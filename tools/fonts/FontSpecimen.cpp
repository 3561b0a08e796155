// Sets a line of text in every bitmap font of the pack straight from the font files (pen, offsets,
// advances and kerning as the game's font draws them) and writes the page for a person to read.
// Usage: kxfont_specimen <output.png>. Fails when a font lacks a character of the line.
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/ContentFiles.h"

using namespace content;

namespace {

// The UTF-8 text (one- and two-byte forms) as character codes.
std::vector<int> codesOf(const std::string& text) {
    std::vector<int> codes;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = text[i];
        if (c < 0x80 || i + 1 >= text.size()) {
            codes.push_back(c);
            i += 1;
        } else {
            codes.push_back(((c & 0x1F) << 6) | (text[i + 1] & 0x3F));
            i += 2;
        }
    }
    return codes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
        return 2;
    }
    const std::string sample = " Ember & Frost: AVATAR To Wä Łódź 0123456789 ?!";
    struct Line {
        FontFile font;
        Picture page;
        std::string id;
    };
    std::vector<Line> lines;
    int height = 8;
    for (auto& f : allFonts()) {
        Line l{loadFont(f.fnt), loadPicture(f.png), f.fnt.substr(f.fnt.rfind('/') + 1)};
        height += l.font.lineHeight + 8;
        lines.push_back(std::move(l));
    }
    const int width = 1400;
    std::vector<uint8_t> sheet(size_t(width) * height * 4);
    for (size_t i = 0; i < sheet.size(); i += 4) {
        sheet[i] = 120, sheet[i + 1] = 130, sheet[i + 2] = 150, sheet[i + 3] = 255;
    }
    int y = 8;
    for (auto& l : lines) {
        int penX = 8, previous = -1;
        for (int code : codesOf(l.id + sample)) {
            auto g = l.font.glyphs.find(code);
            if (g == l.font.glyphs.end()) {
                std::fprintf(stderr, "%s lacks character %d\n", l.id.c_str(), code);
                return 1;
            }
            if (previous >= 0) penX += l.font.kern(previous, code);
            previous = code;
            const Glyph& gl = g->second;
            for (int gy = 0; gy < gl.height; ++gy)
                for (int gx = 0; gx < gl.width; ++gx) {
                    int sx = penX + gl.xoffset + gx, sy = y + gl.yoffset + gy;
                    if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
                    const uint8_t* s = &l.page.rgba[(size_t(gl.y + gy) * l.page.width + gl.x + gx) * 4];
                    uint8_t* d = &sheet[(size_t(sy) * width + sx) * 4];
                    float a = s[3] / 255.f;
                    for (int k = 0; k < 3; ++k) d[k] = uint8_t(s[k] * a + d[k] * (1 - a));
                }
            penX += gl.xadvance;
        }
        y += l.font.lineHeight + 8;
    }
    std::filesystem::path out(argv[1]);
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
    if (!stbi_write_png(out.c_str(), width, height, 4, sheet.data(), width * 4)) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("font specimen: %s\n", out.c_str());
    return 0;
}
