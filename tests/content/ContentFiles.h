#pragma once
// Reads the game's packed content straight from its file formats: the resource list, atlas
// XML, PNG pictures and bitmap font files, through the same resource lookup the game uses.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <stb_image.h>

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "org/brenlo/tavix/XMLPackedSheet.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"

namespace content {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    uint8_t alpha(int x, int y) const { return rgba[(size_t(y) * width + x) * 4 + 3]; }
    // Whether any pixel of the rectangle is not fully transparent.
    bool visible(int x0, int y0, int w, int h) const {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (alpha(x, y)) return true;
        return false;
    }
};

inline Picture loadPicture(const std::string& path) {
    auto bytes = tavix::ResourceLoader::getResourceBytes(path);
    Picture p;
    int channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &p.width, &p.height, &channels, 4);
    if (!data) throw std::runtime_error("not a picture: " + path);
    p.rgba.assign(data, data + size_t(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

struct XmlDoc {
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc{nullptr, xmlFreeDoc};
    xmlNodePtr root() const { return xmlDocGetRootElement(doc.get()); }
};

inline XmlDoc loadXml(const std::string& path) {
    auto bytes = tavix::ResourceLoader::getResourceBytes(path);
    XmlDoc d;
    d.doc.reset(xmlReadMemory(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()), path.c_str(), nullptr,
                              XML_PARSE_NONET));
    if (!d.doc) throw std::runtime_error("not XML: " + path);
    return d;
}

inline std::string attr(xmlNodePtr n, const char* name) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    if (!v) return {};
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

inline std::string textOf(xmlNodePtr n) {
    xmlChar* v = xmlNodeGetContent(n);
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}

// Every element of the given name, at any depth, in document order.
inline void collect(xmlNodePtr n, const char* name, std::vector<xmlNodePtr>& out) {
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(name)) == 0)
            out.push_back(n);
        collect(n->children, name, out);
    }
}

struct Item {
    std::string type, id, text;
    std::map<std::string, std::string> attrs;
};

inline std::vector<Item> resourceItems() {
    XmlDoc d = loadXml("/kx/data/resources.xml");
    std::vector<xmlNodePtr> nodes;
    collect(d.root(), "item", nodes);
    std::vector<Item> items;
    for (xmlNodePtr n : nodes) {
        Item it;
        for (xmlAttrPtr a = n->properties; a; a = a->next)
            it.attrs[reinterpret_cast<const char*>(a->name)] = attr(n, reinterpret_cast<const char*>(a->name));
        it.type = it.attrs["type"];
        it.id = it.attrs["id"];
        it.text = textOf(n);
        items.push_back(it);
    }
    return items;
}

// Every bitmap font of the pack (the engine's default font and the listed ones): its file and first page.
struct FontPaths {
    std::string fnt, png;
};

inline std::vector<FontPaths> allFonts() {
    std::vector<FontPaths> out = {{"resources/data/defaultfont.fnt", "resources/data/defaultfont.png"}};
    for (auto& it : resourceItems())
        if (it.type == "font") {
            out.push_back({"resources/fonts/" + it.id + ".fnt", "resources/fonts/" + it.id + "_00.png"});
        }
    return out;
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The named sprites of one atlas, read by the engine's own atlas parser.
inline std::map<std::string, Rect> atlasSprites(const std::string& base) {
    auto bytes = tavix::ResourceLoader::getResourceBytes("/kx/data/sheets/" + base + ".xml");
    std::map<std::string, Rect> out;
    for (auto& [name, a] : tavix::XMLPackedSheet::parse(bytes)) out[name] = {a.x, a.y, a.width, a.height};
    return out;
}

struct Glyph {
    int id = 0, x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
};

struct FontFile {
    std::map<int, Glyph> glyphs;
    std::map<int, std::vector<std::pair<int, int>>> kerning;  // first -> (second, amount) in file order
    int lineHeight = 0;

    int kern(int first, int second) const {
        auto it = kerning.find(first);
        if (it == kerning.end()) return 0;
        for (auto [s, amount] : it->second)
            if (s == second) return amount;
        return 0;
    }
};

inline std::vector<std::string> tokens(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : line) {
        if (c == ' ' || c == '=') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// Parses a font file the way the game's font reader does: the first three lines are skipped,
// glyph and kerning values are taken by token position.
inline FontFile loadFont(const std::string& path) {
    auto bytes = tavix::ResourceLoader::getResourceBytes(path);
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    FontFile f;
    std::string line;
    for (int i = 0; i < 3; ++i) std::getline(in, line);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto t = tokens(line);
        if (line.rfind("chars c", 0) != 0 && line.rfind("char", 0) == 0) {
            if (t.size() < 17) throw std::runtime_error("short glyph line in " + path + ": " + line);
            Glyph g{std::stoi(t[2]), std::stoi(t[4]),  std::stoi(t[6]),  std::stoi(t[8]),
                    std::stoi(t[10]), std::stoi(t[12]), std::stoi(t[14]), std::stoi(t[16])};
            f.glyphs[g.id] = g;
            if (g.id != 32) f.lineHeight = std::max(f.lineHeight, g.height + g.yoffset);
        }
        if (line.rfind("kernings c", 0) != 0 && line.rfind("kerning", 0) == 0) {
            if (t.size() < 7) throw std::runtime_error("short kerning line in " + path + ": " + line);
            f.kerning[std::stoi(t[2])].push_back({std::stoi(t[4]), std::stoi(t[6])});
        }
    }
    return f;
}

// The code points of a UTF-8 text.
inline std::vector<int> codePoints(const std::string& s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        int cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// A line's advance in a font: every letter's advance plus the kerning between neighbours.
inline int lineWidth(const FontFile& font, const std::string& line) {
    int width = 0, prev = -1;
    for (int cp : codePoints(line)) {
        auto g = font.glyphs.find(cp);
        if (g != font.glyphs.end()) width += g->second.xadvance + (prev >= 0 ? font.kern(prev, cp) : 0);
        prev = cp;
    }
    return width;
}

// A font of the resource list with the distance between lines its file declares.
struct LoadedFont {
    FontFile file;
    int lineHeight = 0;
};

inline const LoadedFont& gameFont(const std::string& id) {
    static std::map<std::string, LoadedFont> cache;
    auto it = cache.find(id);
    if (it == cache.end()) {
        std::string path = "resources/fonts/" + id + ".fnt";
        LoadedFont f{loadFont(path)};
        auto bytes = tavix::ResourceLoader::getResourceBytes(path);
        std::string text(bytes.begin(), bytes.end());
        size_t at = text.find("lineHeight=");
        if (at != std::string::npos) f.lineHeight = std::stoi(text.substr(at + 11));
        it = cache.emplace(id, std::move(f)).first;
    }
    return it->second;
}

}  // namespace content
