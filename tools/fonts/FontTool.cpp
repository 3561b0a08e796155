// Bakes bitmap fonts with FreeType: one text font file (.fnt) and one page image per font.
//
// usage: kxfont_tool LIST FACEDIR TEXTDIR OUTDIR
// LIST lines (blank-separated, '#' starts a comment):
//   <fnt path> <png path> <face file> <pixel size> <fill top> <fill bottom> <outline> <outline px>
//   <shadow> <shadow dx> <shadow dy>
// Colours are RRGGBBAA in hex; paths are relative to OUTDIR, face files to FACEDIR.
// A font holds only what the game can draw: printable ASCII (all a nickname may hold, and every number and
// label the code writes) and each character of the text files under TEXTDIR (every *.xml at any depth, with
// numeric character references read), up to 800, the last code the game's font reader takes.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <stb_image_write.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../ParallelFor.h"

namespace fs = std::filesystem;

namespace {

// Codes above this are dropped from every font, whatever the texts hold.
constexpr int kMaxCode = 800;
constexpr int kGap = 2;  // transparent pixels between glyphs on the page
// Page growth stops at this size in both directions; a set of glyphs that still does not fit fails
// the font.
constexpr int kMaxPage = 4096;

// Colour with straight alpha, each channel in 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// One parsed LIST line.
struct FontSpec {
    std::string fnt, png, face;
    int size = 0;
    Rgba top, bottom, outline, shadow;
    int outlinePx = 0, shadowDx = 0, shadowDy = 0;
};

// w and h include the outline and shadow padding. x and y are the page position, set only after
// packing. Glyphs with w 0 (the space or an empty bitmap) carry only an advance.
struct Glyph {
    int code = 0;
    int w = 0, h = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int x = 0, y = 0;
    std::vector<float> rgba;  // straight alpha, 0..1
};

// Takes exactly eight hex digits as RRGGBBAA, two at a time; any character strtoul stops at fails
// the whole colour.
bool parseColour(const std::string& s, Rgba& c) {
    if (s.size() != 8) return false;
    unsigned v[4];
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        std::string byte = s.substr(size_t(i) * 2, 2);
        v[i] = unsigned(std::strtoul(byte.c_str(), &end, 16));
        if (*end) return false;
    }
    c = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
    return true;
}

// Straight-alpha "over": src drawn on top of dst.
void over(float* dst, const Rgba& src, float coverage) {
    // coverage scales the source alpha, so a pixel with zero coverage leaves dst unchanged.
    float sa = src.a * coverage;
    if (sa <= 0) return;
    float da = dst[3];
    float oa = sa + da * (1 - sa);
    for (int i = 0; i < 3; ++i) {
        float s = (&src.r)[i];
        // The colour is the alpha-weighted mix divided by the result alpha; oa is positive
        // whenever sa is.
        dst[i] = (s * sa + dst[i] * da * (1 - sa)) / oa;
    }
    dst[3] = oa;
}

// Grows a coverage mask by a disc of radius r, keeping anti-aliased edges.
std::vector<float> dilate(const std::vector<float>& a, int w, int h, int r) {
    std::vector<float> out(a.size(), 0.f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float best = 0;
            // The window reaches r+1 so the soft edge is found. Once a full-strength source has
            // been found, no further rows are scanned.
            for (int dy = -r - 1; dy <= r + 1 && best < 1; ++dy)
                for (int dx = -r - 1; dx <= r + 1; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    float v = a[size_t(sy) * w + sx];
                    if (v <= 0) continue;
                    float d = std::sqrt(float(dx * dx + dy * dy));
                    // The weight is 1 within distance r and falls to 0 at r+1; with r 2 a source
                    // at distance 2.5 counts half. The strongest weighted source wins.
                    float weight = std::clamp(r + 0.5f - d + 0.5f, 0.f, 1.f);
                    best = std::max(best, v * weight);
                }
            out[size_t(y) * w + x] = best;
        }
    return out;
}

// The code points of UTF-8 text; "&#N;" and "&#xH;" count as the character they name. Malformed bytes are
// skipped: the game's XML reader refuses such a file anyway.
void addCharacters(const std::string& text, std::set<int>& codes) {
    for (size_t i = 0; i < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // Numeric character reference: up to 8 digits before ';', decimal or hex after 'x', so
        // &#233; and &#xE9; both give 233.
        if (b == '&' && i + 2 < text.size() && text[i + 1] == '#') {
            bool hex = text[i + 2] == 'x' || text[i + 2] == 'X';
            size_t from = i + (hex ? 3 : 2);
            size_t end = text.find(';', from);
            if (end != std::string::npos && end > from && end - from <= 8) {
                std::string digits = text.substr(from, end - from);
                char* stop = nullptr;
                long code = std::strtol(digits.c_str(), &stop, hex ? 16 : 10);
                // The reference counts only if every digit parsed; otherwise the '&' falls through
                // and is read as a plain byte.
                if (*stop == 0) {
                    codes.insert(int(code));
                    i = end + 1;
                    continue;
                }
            }
        }
        // The lead byte gives the sequence length: 110 for 2, 1110 for 3, 11110 for 4. A stray
        // continuation byte or a truncated sequence is skipped one byte at a time.
        int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + size_t(length) > text.size()) {
            ++i;
            continue;
        }
        // The lead keeps its low 7-length bits and each continuation byte adds 6, so C3 A9 gives
        // (3 << 6) | 0x29 = 233. Continuation bytes are not checked.
        int code = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
        codes.insert(code);
        i += size_t(length);
    }
}

// The codes every font bakes, in ascending order.
std::vector<int> drawnCodes(const fs::path& textDir) {
    std::set<int> codes;
    // Printable ASCII is always present, even when there are no texts.
    for (int code = 32; code < 127; ++code) codes.insert(code);
    std::vector<fs::path> files;
    // Every .xml file below TEXTDIR at any depth is read. A directory that cannot be read throws
    // filesystem_error, which main reports.
    for (const auto& entry : fs::recursive_directory_iterator(textDir))
        if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        addCharacters(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), codes);
    }
    std::vector<int> out;
    for (int code : codes)
        if (code >= 32 && code <= kMaxCode && !(code >= 127 && code < 160)) out.push_back(code);
    return out;
}

bool bake(FT_Library lib, const FontSpec& style, const std::vector<int>& codes, const fs::path& faceDir,
          const fs::path& outDir) {
    FT_Face face;
    if (FT_New_Face(lib, (faceDir / style.face).string().c_str(), 0, &face)) {
        std::cerr << "cannot open face " << style.face << "\n";
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(style.size));
    const int r = style.outlinePx;
    // Padding holds the outline on every side, plus the shadow on the side it falls to; outline 2
    // with shadowDx 3 gives padL 2 and padR 5.
    const int padL = r + std::max(0, -style.shadowDx), padR = r + std::max(0, style.shadowDx);
    const int padT = r + std::max(0, -style.shadowDy), padB = r + std::max(0, style.shadowDy);
    // FreeType metrics are 26.6 fixed point, hence the /64. The ascender rounds up and the
    // (negative) descender rounds down.
    const int ascender = int(std::ceil(face->size->metrics.ascender / 64.0));
    const int descender = int(std::floor(face->size->metrics.descender / 64.0));
    // base includes the top padding, and lineHeight includes both top and bottom padding, so
    // padded glyphs fit the line.
    const int base = ascender + padT;
    const int lineHeight = int(std::ceil(face->size->metrics.height / 64.0)) + padT + padB;
    // Outlined text gets a little extra room per letter, else the outlines touch.
    const int extraAdvance = (r + 1) / 2;

    std::vector<Glyph> glyphs;
    for (int code : codes) {
        FT_UInt index = FT_Get_Char_Index(face, FT_ULong(code));
        // A character the face lacks, or one that fails to load, is left out of the font entirely.
        if (!index || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) continue;
        FT_GlyphSlot slot = face->glyph;
        Glyph g;
        g.code = code;
        g.xadvance = int(std::lround(slot->advance.x / 64.0));
        // Outline 3 adds 2 pixels, for example; zero advances stay zero.
        if (g.xadvance > 0) g.xadvance += extraAdvance;
        const FT_Bitmap& bm = slot->bitmap;
        // The space and empty bitmaps keep w 0, so they are neither packed nor given pixels.
        if (code == 32 || bm.width == 0 || bm.rows == 0) {
            glyphs.push_back(g);
            continue;
        }
        const int bw = int(bm.width), bh = int(bm.rows);
        g.w = bw + padL + padR;
        g.h = bh + padT + padB;
        g.xoffset = slot->bitmap_left - padL;
        // yoffset is measured from the line top: base minus the bitmap's top bearing, less the
        // padding above.
        g.yoffset = base - slot->bitmap_top - padT;
        std::vector<float> fill(size_t(g.w) * g.h, 0.f);
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x)
                fill[size_t(y + padT) * g.w + x + padL] = bm.buffer[y * bm.pitch + x] / 255.f;
        // Without an outline, the ring is the fill itself and serves only as the shadow's shape.
        std::vector<float> ring = r > 0 ? dilate(fill, g.w, g.h, r) : fill;
        g.rgba.assign(size_t(g.w) * g.h * 4, 0.f);
        const float span = float(std::max(1, ascender - descender));
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) {
                float* px = &g.rgba[(size_t(y) * g.w + x) * 4];
                if (style.shadow.a > 0) {
                    int sx = x - style.shadowDx, sy = y - style.shadowDy;
                    // Layers go bottom to top: the shadow (the ring shifted by the offset), then
                    // the outline, then the fill.
                    if (sx >= 0 && sy >= 0 && sx < g.w && sy < g.h) over(px, style.shadow, ring[size_t(sy) * g.w + sx]);
                }
                if (r > 0) over(px, style.outline, ring[size_t(y) * g.w + x]);
                // The fill runs from the top colour at the ascender to the bottom one at the descender.
                float t = std::clamp((g.yoffset + y - padT) / span, 0.f, 1.f);
                Rgba c{style.top.r + (style.bottom.r - style.top.r) * t, style.top.g + (style.bottom.g - style.top.g) * t,
                       style.top.b + (style.bottom.b - style.top.b) * t, style.top.a + (style.bottom.a - style.top.a) * t};
                over(px, c, fill[size_t(y) * g.w + x]);
            }
        glyphs.push_back(std::move(g));
    }

    // Page: the smallest power-of-two square-ish page that holds every glyph.
    std::vector<stbrp_rect> rects;
    // Each rectangle gets kGap extra width and height so packed glyphs stay apart; id links it
    // back to its glyph.
    for (size_t i = 0; i < glyphs.size(); ++i)
        if (glyphs[i].w > 0) {
            stbrp_rect rc{};
            rc.id = int(i);
            rc.w = glyphs[i].w + kGap;
            rc.h = glyphs[i].h + kGap;
            rects.push_back(rc);
        }
    int pw = 64, ph = 64;
    // Starting at 64x64, width and height double in turn (128x64, 128x128, ...) until
    // stb_rect_pack places every rectangle.
    for (;;) {
        // One node per pixel of the page width, as stb_rect_pack expects for a full packing.
        std::vector<stbrp_node> nodes(static_cast<size_t>(pw));
        stbrp_context ctx;
        stbrp_init_target(&ctx, pw, ph, nodes.data(), int(nodes.size()));
        if (stbrp_pack_rects(&ctx, rects.data(), int(rects.size()))) break;
        // Fails with an error once 4096 by 4096 also fails.
        if (pw == kMaxPage && ph == kMaxPage) {
            std::cerr << style.fnt << ": glyphs do not fit a page\n";
            return false;
        }
        if (ph < pw) ph *= 2; else pw *= 2;
    }
    std::vector<uint8_t> page(size_t(pw) * ph * 4, 0);
    for (auto& rc : rects) {
        Glyph& g = glyphs[size_t(rc.id)];
        g.x = rc.x;
        g.y = rc.y;
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x)
                for (int c = 0; c < 4; ++c)
                    page[((size_t(g.y) + y) * pw + g.x + x) * 4 + c] =
                        uint8_t(std::lround(std::clamp(g.rgba[(size_t(y) * g.w + x) * 4 + c], 0.f, 1.f) * 255));
    }
    fs::path pngPath = outDir / style.png;
    fs::create_directories(pngPath.parent_path());
    if (!stbi_write_png(pngPath.string().c_str(), pw, ph, 4, page.data(), pw * 4)) {
        std::cerr << "cannot write " << pngPath << "\n";
        return false;
    }

    // Kerning: the reader finds a pair by the low byte of its second character in a sorted list,
    // so only second characters below 256 are written, in ascending order.
    std::ostringstream kern;
    int kernCount = 0;
    if (FT_HAS_KERNING(face)) {
        for (const Glyph& a : glyphs) {
            FT_UInt ia = FT_Get_Char_Index(face, FT_ULong(a.code));
            for (const Glyph& b : glyphs) {
                // glyphs follow the ascending code order, so the first code above 255 ends the
                // inner loop.
                if (b.code > 255) break;
                FT_Vector k;
                if (FT_Get_Kerning(face, ia, FT_Get_Char_Index(face, FT_ULong(b.code)), FT_KERNING_DEFAULT, &k))
                    continue;
                // Kerning is converted from 26.6 to whole pixels and clamped to -128..127. Pairs
                // with zero kerning, or where the lookup fails, are not written.
                int amount = std::clamp(int(std::lround(k.x / 64.0)), -128, 127);
                if (amount == 0) continue;
                kern << "kerning first=" << a.code << " second=" << b.code << " amount=" << amount << "\n";
                ++kernCount;
            }
        }
    }

    fs::path fntPath = outDir / style.fnt;
    fs::create_directories(fntPath.parent_path());
    std::ofstream out(fntPath, std::ios::binary | std::ios::trunc);
    // The padding field lists top, right, bottom, left; the spacing field repeats kGap.
    out << "info face=\"" << face->family_name << " " << face->style_name << "\" size=" << style.size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=" << padT << "," << padR
        << "," << padB << "," << padL << " spacing=" << kGap << "," << kGap << "\n";
    out << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pw << " scaleH=" << ph
        << " pages=1 packed=0\n";
    // Only the page image's file name is written, not its path.
    out << "page id=0 file=\"" << pngPath.filename().string() << "\"\n";
    // The count includes the space and any other glyphs without pixels.
    out << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs)
        out << "char id=" << g.code << " x=" << g.x << " y=" << g.y << " width=" << g.w << " height=" << g.h
            << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset << " xadvance=" << g.xadvance
            << " page=0 chnl=0\n";
    out << "kernings count=" << kernCount << "\n" << kern.str();
    FT_Done_Face(face);
    // Success depends only on the stream state after the last write.
    return out.good();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: kxfont_tool LIST FACEDIR TEXTDIR OUTDIR\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<FontSpec> specs;
    std::string line;
    int lineNo = 0;
    // Text after '#' is dropped, and lines with no first field are skipped.
    while (std::getline(in, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream ls(line);
        std::string top, bottom, outline, shadow;
        FontSpec s;
        if (!(ls >> s.fnt)) continue;
        // Every field must parse and every colour must be valid. Size must be 4..200 and the
        // outline 0..16 pixels, while the shadow offsets are not limited. Extra fields at the end
        // are ignored.
        if (!(ls >> s.png >> s.face >> s.size >> top >> bottom >> outline >> s.outlinePx >> shadow >> s.shadowDx >>
              s.shadowDy) ||
            !parseColour(top, s.top) || !parseColour(bottom, s.bottom) || !parseColour(outline, s.outline) ||
            !parseColour(shadow, s.shadow) || s.size < 4 || s.size > 200 || s.outlinePx < 0 || s.outlinePx > 16) {
            // One bad line stops the whole run before anything is baked.
            std::cerr << argv[1] << ":" << lineNo << ": malformed font line\n";
            return 1;
        }
        specs.push_back(s);
    }
    std::vector<int> codes;
    try {
        // Computed once and shared read-only by all the bakes.
        codes = drawnCodes(argv[3]);
    } catch (const fs::filesystem_error& e) {
        std::cerr << "cannot read the texts: " << e.what() << "\n";
        return 1;
    }
    // A failed font clears this flag but the other fonts still bake; the exit code is then 1.
    std::atomic<bool> ok{true};
    // FreeType wants one library per thread.
    kxtools::parallelFor(specs.size(), 4, [&] {
        struct Baker {
            // A failed init leaves lib null, which makes every font given to this callable fail.
            Baker() {
                if (FT_Init_FreeType(&lib)) lib = nullptr;
            }
            // Moving hands the library over, so only one Baker ever frees it.
            Baker(Baker&& other) noexcept : lib(std::exchange(other.lib, nullptr)) {}
            ~Baker() {
                if (lib) FT_Done_FreeType(lib);
            }
            FT_Library lib = nullptr;
        };
        // Each callable owns a Baker, so its FreeType library lives exactly as long as the
        // callable.
        return [&, baker = Baker()](size_t i) {
            if (!baker.lib || !bake(baker.lib, specs[i], codes, argv[2], argv[4])) ok = false;
        };
    });
    return ok ? 0 : 1;
}
