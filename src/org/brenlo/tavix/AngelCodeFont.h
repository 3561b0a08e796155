#pragma once
// A bitmap font: a text font-definition file placing every glyph in one page image. Whole strings are
// recorded as display lists, up to 600 per font, so text drawn every frame costs one list call.
#include <cstdint>
#include <istream>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/Font.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"

namespace tavix {

class AngelCodeFont : public Font {
public:
    static constexpr int DISPLAY_LIST_CACHE_SIZE = 600;
    static constexpr int MAX_CHAR = 800;

    /// One glyph: its rectangle on the page, offsets and advance in pixels, and its kerning pairs.
    class CharDef {
    public:
        int16_t id = 0;
        int16_t x = 0;
        int16_t y = 0;
        int16_t width = 0;
        int16_t height = 0;
        int16_t xoffset = 0;
        int16_t yoffset = 0;
        int16_t xadvance = 0;
        std::shared_ptr<Image> image;
        /// Each value packs the second character in its low 8 bits and the signed amount in the high 8.
        std::optional<std::vector<int16_t>> kerning;

        /// Emits the glyph's quad for a batch opened elsewhere.
        void draw(float x, float y) const;
        /// The amount to move after this glyph when `code` follows; 0 when there is no pair.
        int getKerning(int code) const;
        /// "[CharDef id=65 x=0 y=0]".
        std::string toString() const;
    };

    /// What a font file holds, before the glyphs are cut from a page.
    struct Definition {
        /// Indexed by character code; length largest id + 1; codes without a glyph have none.
        std::vector<std::optional<CharDef>> chars;
        int lineHeight = 0;
    };

    /// Each fails with "Failed to parse font file: " and the file's description when parseFnt refuses the file
    /// or it holds no glyph.
    AngelCodeFont(const std::string& fntFile, const std::string& imgFile);
    AngelCodeFont(const std::string& fntFile, const std::string& imgFile, bool caching);
    AngelCodeFont(const std::string& fntFile, std::shared_ptr<Image> image);
    AngelCodeFont(const std::string& fntFile, std::shared_ptr<Image> image, bool caching);
    AngelCodeFont(const std::string& name, std::istream& fntFile, std::istream& imgFile);
    AngelCodeFont(const std::string& name, std::istream& fntFile, std::istream& imgFile, bool caching);

    /// Draws in opaque white.
    void drawString(float x, float y, const std::string& text) override;
    void drawString(float x, float y, const std::string& text, const Color& col) override;
    void drawString(float x, float y, const std::string& text, const Color& col, int startIndex,
                     int endIndex) override;
    int getHeight(const std::string& text) override;
    int getLineHeight() override { return lineHeight; }
    int getWidth(const std::string& text) override;
    /// The smallest y offset of the glyphs of the first line; 10000 when it has none.
    virtual int getYOffset(const std::string& text);

    /// Reads a font file without touching OpenGL or the page. A malformed line, a last line without its line
    /// end, or fewer glyph or kerning lines than the counts lines declare fail with "Failed to parse font
    /// file: " + `description` and the reason as the cause.
    static Definition parseFnt(std::istream& in, const std::string& description);

private:
    struct DisplayList {
        int id = 0;
        std::optional<int> yOffset;
        std::optional<int> width;
        std::optional<int> height;
        std::string text;
    };
    using Entries = std::list<DisplayList>;

    void load(std::istream& in, const std::string& description);
    /// parseFnt, without the file named around a malformed line or a file cut short.
    static Definition readFnt(std::istream& in, const std::string& description);
    void render(const std::u32string& text, int start, int end);
    /// The cache entry of a text, made the most recently used; null when there is none.
    DisplayList* lookup(const std::string& text);
    DisplayList& insert(const std::string& text);
    static SGL& GL();

    bool displayListCaching = true;
    std::shared_ptr<Image> fontImage;

public:
    /// The page every glyph is cut from.
    std::shared_ptr<Image> getPage() const { return fontImage; }
    std::vector<std::optional<CharDef>> chars;
    int lineHeight = 0;
    int baseDisplayListID = -1;
    int eldestDisplayListID = 0;
    std::optional<std::string> eldestDisplayList;
    /// Least recently used first.
    Entries entries;
    std::unordered_map<std::string, Entries::iterator> displayLists;
};

}  // namespace tavix
