// Renders the SVG sources listed in a manifest and writes the game's pictures: loose PNGs and
// packed atlases (one PNG plus its XML sprite list each).
//
// Manifest lines (tab separated):
//   image   <output path>  <width> <height> <svg file>
//   sprite  <atlas name>   <sprite name> <width> <height> <svg file>
// An atlas "NAME" becomes resources/images/sheets/name.png and kx/data/sheets/name.xml.
// The same manifest always gives the same bytes: packing follows the manifest order.
#include <librsvg/rsvg.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "../ParallelFor.h"

namespace fs = std::filesystem;

namespace {

// One manifest line and its result. render() fills rgba or error. After rendering, each Job is
// written either alone to target or, when sprite is set, into the atlas named by target.
struct Job {
    bool sprite = false;
    std::string target;  // output path (image) or atlas name (sprite)
    std::string name;    // sprite name
    int width = 0, height = 0;
    std::string svg;
    std::vector<uint8_t> rgba;  // straight (not premultiplied) RGBA
    // Non-empty when reading or rendering the SVG failed; main stops before writing anything if
    // any job has one.
    std::string error;
};

// Sprites are kept apart by this many transparent pixels, so linear filtering never bleeds.
constexpr int kPadding = 2;
// Upper bound for a single picture's sides in main and for either side of an atlas page in pack().
constexpr int kMaxAtlasSide = 4096;

// Bytewise lowercasing; the cast through unsigned char keeps tolower defined for bytes above 127.
std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Renders the SVG into a width by height viewport on a Cairo ARGB32 surface, then converts every
// pixel into straight RGBA in rgba. A read failure returns with rgba left empty; a render failure
// records error but still converts the surface.
void render(Job& job) {
    GError* err = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(job.svg.c_str(), &err);
    if (!handle) {
        job.error = std::string("cannot read ") + job.svg + ": " + (err ? err->message : "?");
        if (err) g_error_free(err);
        return;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, job.width, job.height);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, double(job.width), double(job.height)};
    if (!rsvg_handle_render_document(handle, cr, &viewport, &err)) {
        job.error = std::string("cannot render ") + job.svg + ": " + (err ? err->message : "?");
        if (err) g_error_free(err);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    job.rgba.resize(size_t(job.width) * job.height * 4);
    for (int y = 0; y < job.height; ++y) {
        // Each row starts stride bytes after the previous one, which can be more than width*4.
        // ARGB32 stores a pixel as one native 32-bit word with alpha in the top byte, so channels
        // are taken by shifting rather than by byte position.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < job.width; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            uint8_t* o = &job.rgba[(size_t(y) * job.width + x) * 4];
            // Fully transparent pixels become all zero, which also keeps the division below from
            // ever seeing a zero alpha.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            // Cairo keeps premultiplied colour; PNG wants it straight.
            o[0] = uint8_t(std::min<uint32_t>(255, (r * 255 + a / 2) / a));
            o[1] = uint8_t(std::min<uint32_t>(255, (g * 255 + a / 2) / a));
            o[2] = uint8_t(std::min<uint32_t>(255, (b * 255 + a / 2) / a));
            o[3] = uint8_t(a);
        }
    }
    cairo_surface_destroy(surface);
    g_object_unref(handle);
}

// Creates missing parent folders, then writes 8-bit RGBA rows packed tightly (stride w*4); returns
// whether stb reported success.
bool writePng(const fs::path& path, int w, int h, const uint8_t* rgba) {
    fs::create_directories(path.parent_path());
    return stbi_write_png(path.string().c_str(), w, h, 4, rgba, w * 4) != 0;
}

// Finds the smallest power-of-two page (by area, then the squarer) that holds every rectangle.
bool pack(std::vector<stbrp_rect>& rects, int& outW, int& outH) {
    // Candidates are every pair of sides from 64 up to kMaxAtlasSide by doubling, 49 in all. The
    // sort puts smaller areas first and, at equal area, the smaller longest side, so 128x128
    // precedes 64x256. The stable sort keeps 64x256 ahead of 256x64, so the choice is repeatable.
    std::vector<std::pair<int, int>> sizes;
    for (int w = 64; w <= kMaxAtlasSide; w *= 2)
        for (int h = 64; h <= kMaxAtlasSide; h *= 2) sizes.push_back({w, h});
    std::stable_sort(sizes.begin(), sizes.end(), [](auto a, auto b) {
        long aa = long(a.first) * a.second, bb = long(b.first) * b.second;
        return aa != bb ? aa < bb : std::max(a.first, a.second) < std::max(b.first, b.second);
    });
    long need = 0;
    for (auto& r : rects) need += long(r.w) * r.h;
    for (auto [w, h] : sizes) {
        // A page with less area than the rectangles' total cannot hold them, so it is skipped
        // without trying to pack.
        if (long(w) * h < need) continue;
        // Where the bottom-left skyline leaves a page too small, the best-fit one sometimes fills it.
        for (int heuristic : {STBRP_HEURISTIC_Skyline_BL_sortHeight, STBRP_HEURISTIC_Skyline_BF_sortHeight}) {
            // One node per column of the page, so the packer can use the full target width.
            std::vector<stbrp_node> nodes(static_cast<size_t>(w));
            stbrp_context ctx;
            stbrp_init_target(&ctx, w, h, nodes.data(), int(nodes.size()));
            stbrp_setup_heuristic(&ctx, heuristic);
            for (auto& r : rects) r.was_packed = 0;
            // stbrp_pack_rects returns nonzero only when every rectangle was placed; rects then
            // carry their x and y on this page.
            if (stbrp_pack_rects(&ctx, rects.data(), int(rects.size()))) {
                outW = w;
                outH = h;
                return true;
            }
        }
    }
    return false;
}

// Escapes the characters that matter inside a double-quoted attribute; every other byte passes
// through unchanged.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Packs one atlas's sprites, copies their pixels onto a zeroed page, and writes the PNG and then
// the XML list. Returns false when the sprites do not fit or a write fails.
bool writeAtlas(const fs::path& outRoot, const std::string& atlas, const std::vector<Job*>& sprites) {
    std::vector<stbrp_rect> rects;
    for (size_t i = 0; i < sprites.size(); ++i) {
        stbrp_rect r{};
        r.id = int(i);
        // The padding only enlarges the packed rectangle. The sprite is copied at its top-left, so
        // the extra pixels stay transparent along its right and bottom edges.
        r.w = sprites[i]->width + kPadding;
        r.h = sprites[i]->height + kPadding;
        rects.push_back(r);
    }
    int w = 0, h = 0;
    if (!pack(rects, w, h)) {
        std::cerr << "atlas " << atlas << " does not fit in " << kMaxAtlasSide << " pixels\n";
        return false;
    }
    std::vector<uint8_t> page(size_t(w) * h * 4, 0);
    std::vector<std::string> lines(sprites.size());
    for (auto& r : rects) {
        // r.id is the sprite's manifest index, so pixels and XML line belong to the right sprite
        // whatever order rects end up in.
        const Job& s = *sprites[size_t(r.id)];
        for (int y = 0; y < s.height; ++y)
            std::copy_n(&s.rgba[size_t(y) * s.width * 4], size_t(s.width) * 4,
                        &page[((size_t(r.y) + y) * w + r.x) * 4]);
        std::ostringstream line;
        line << "  <sprite name=\"" << xmlEscape(s.name) << "\" x=\"" << r.x << "\" y=\"" << r.y << "\" width=\""
             << s.width << "\" height=\"" << s.height << "\"/>\n";
        // Stored by index so the XML lists sprites in manifest order, keeping the output bytes
        // stable.
        lines[size_t(r.id)] = line.str();
    }
    // Both files are named after the lowercased atlas name.
    std::string base = lower(atlas);
    if (!writePng(outRoot / "resources/images/sheets" / (base + ".png"), w, h, page.data())) {
        std::cerr << "cannot write atlas image " << base << "\n";
        return false;
    }
    fs::path xml = outRoot / "kx/data/sheets" / (base + ".xml");
    fs::create_directories(xml.parent_path());
    // Binary mode keeps the line endings as written; good() after the last write reports any
    // stream failure.
    std::ofstream out(xml, std::ios::binary | std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sheet>\n";
    for (auto& l : lines) out << l;
    out << "</sheet>\n";
    return out.good();
}

// Splits on every tab with no trimming: two adjacent tabs give an empty field, and a line without
// tabs gives one field.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : line) {
        if (c == '\t') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 marks wrong usage; 1 marks bad input or a failed render or write.
    if (argc != 3) {
        std::cerr << "usage: kxart_tool MANIFEST OUTDIR\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    fs::path outRoot(argv[2]);
    std::vector<Job> jobs;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Blank lines and lines starting with # are skipped but still counted, so messages name
        // the right line.
        if (line.empty() || line[0] == '#') continue;
        auto p = splitTabs(line);
        Job j;
        try {
            // Field counts must match exactly. stoi throws when a size does not start with a
            // number, and both that and an unknown line are reported as malformed.
            if (p.size() == 5 && p[0] == "image") {
                j.target = p[1];
                j.width = std::stoi(p[2]);
                j.height = std::stoi(p[3]);
                j.svg = p[4];
            } else if (p.size() == 6 && p[0] == "sprite") {
                j.sprite = true;
                j.target = p[1];
                j.name = p[2];
                j.width = std::stoi(p[3]);
                j.height = std::stoi(p[4]);
                j.svg = p[5];
            } else {
                throw std::invalid_argument("bad line");
            }
        } catch (const std::exception&) {
            std::cerr << argv[1] << ":" << lineNo << ": malformed entry\n";
            return 1;
        }
        // Checked here so the renderer and the packer never get a zero, negative or oversized
        // picture.
        if (j.width <= 0 || j.height <= 0 || j.width > kMaxAtlasSide || j.height > kMaxAtlasSide) {
            std::cerr << argv[1] << ":" << lineNo << ": bad size\n";
            return 1;
        }
        jobs.push_back(std::move(j));
    }

    // Rendering runs on up to four threads. Each call touches only its own Job, and jobs is not
    // resized while the threads run.
    kxtools::parallelFor(jobs.size(), 4, [&] { return [&](size_t i) { render(jobs[i]); }; });

    bool ok = true;
    for (auto& j : jobs)
        if (!j.error.empty()) {
            std::cerr << j.error << "\n";
            ok = false;
        }
    // Nothing is written unless every job rendered.
    if (!ok) return 1;

    // Loose pictures and atlases are written in parallel as well: PNG encoding dominates.
    std::map<std::string, std::vector<Job*>> atlases;
    std::vector<Job*> images;
    for (auto& j : jobs) {
        if (j.sprite)
            atlases[j.target].push_back(&j);
        else
            images.push_back(&j);
    }
    // Atlases first: they are the largest writes.
    std::vector<std::function<bool()>> writes;
    // The lambdas keep pointers into the map, which is not changed again before all writes finish.
    for (auto& [name, sprites] : atlases) {
        const std::string* n = &name;
        const std::vector<Job*>* s = &sprites;
        writes.push_back([n, s, &outRoot] { return writeAtlas(outRoot, *n, *s); });
    }
    for (Job* j : images)
        writes.push_back([j, &outRoot] {
            bool r = writePng(outRoot / j->target, j->width, j->height, j->rgba.data());
            if (!r) std::cerr << "cannot write " << j->target << "\n";
            return r;
        });
    // Atomic because several write threads may clear it at the same time.
    std::atomic<bool> allOk{true};
    kxtools::parallelFor(writes.size(), 4, [&] {
        return [&](size_t i) {
            if (!writes[i]()) allOk = false;
        };
    });
    return allOk ? 0 : 1;
}
