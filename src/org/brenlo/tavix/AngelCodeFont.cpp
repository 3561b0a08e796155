/*
 * Reads AngelCode text font files into glyph tables, cuts each glyph from one page image, and
 * draws and measures UTF-8 text with kerning. Every constructor ends in load, which reserves a
 * block of display lists, parses through parseFnt (readFnt with its run-time errors wrapped to
 * name the file) and cuts the sub-images. drawString records whole-string draws as display lists,
 * kept in a least-recently-used list plus a map from text to list node. getWidth, getHeight and
 * getYOffset store their answers on those same entries, so they are cached only for texts already
 * drawn.
 */
#include "org/brenlo/tavix/AngelCodeFont.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/util/Decimal.h"
#include "org/brenlo/tavix/util/LineReader.h"
#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"

namespace tavix {

namespace {

// Runs of spaces and '=' collapse, so "char id=65 x=0" gives "char", "id", "65", "x", "0": names
// at even positions from 1, values at odd positions from 3.
std::vector<std::string> tokens(const std::string& line) {
    std::vector<std::string> result;
    std::string current;
    for (char c : line) {
        if (c == ' ' || c == '=') {
            if (!current.empty()) result.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) result.push_back(std::move(current));
    return result;
}

// Token n (from 1) of a line; a short line is a malformed one.
const std::string& token(const std::vector<std::string>& tokens, std::size_t n, const std::string& line) {
    if (n > tokens.size()) throw std::runtime_error("Too few fields in font line: " + line);
    return tokens[n - 1];
}

// A value Decimal::parse rejects within these bounds becomes a runtime_error, which parseFnt turns
// into a refusal naming the file.
long long decimal(const std::string& text, long long low, long long high) {
    std::optional<long long> value = Decimal::parse(text, low, high);
    if (!value) throw std::runtime_error("For input string: \"" + text + "\"");
    return *value;
}

// The bounds make the narrowing cast exact.
int16_t parseShort(const std::string& text) { return static_cast<int16_t>(decimal(text, SHRT_MIN, SHRT_MAX)); }

int parseInt(const std::string& text) { return static_cast<int>(decimal(text, INT_MIN, INT_MAX)); }

// rfind from position 0 can match only at the start.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The number a counts line declares ("chars count=95"); none when it declares none that can be read.
std::optional<long long> declaredCount(const std::string& line) {
    // "chars count=95" splits into "chars", "count", "95", so the number is the third token; a
    // negative or unreadable one gives none, and the count check is then skipped.
    std::vector<std::string> t = tokens(line);
    if (t.size() < 3) return std::nullopt;
    return Decimal::parse(t[2], 0, INT_MAX);
}

// A damaged file: the run-time error of its content reaches the caller (a default font that fails this way
// is not passed over as one that could not be read), with the file named around the reason.
[[noreturn]] void refuse(const std::string& description, std::exception_ptr reason) {
    try {
        // Rethrowing inside try lets throw_with_nested attach the original error as the nested
        // cause of the new one.
        std::rethrow_exception(std::move(reason));
    } catch (...) {
        std::throw_with_nested(std::runtime_error("Failed to parse font file: " + description));
    }
}

// UTF-8 to code points; a byte that starts no valid sequence becomes U+FFFD, which no font here has.
std::u32string codePoints(const std::string& text) {
    std::u32string result;
    result.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size();
    // Example: "é" is C3 A9; C3 has the form 110xxxxx, so extra is 1 and code starts at 0x03, then
    // (0x03 << 6) | 0x29 gives 0xE9.
    for (std::size_t i = 0; i < n;) {
        unsigned char b = p[i];
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        char32_t code = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        // A sequence that would run past the end is invalid, and only its lead byte is consumed,
        // so the following bytes are read again as new characters.
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < n;
        for (int k = 1; valid && k <= extra; k++) {
            unsigned char c = p[i + static_cast<std::size_t>(k)];
            if ((c & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (c & 0x3F);
        }
        if (!valid) {
            result.push_back(0xFFFD);
            i++;
        } else {
            result.push_back(code);
            i += static_cast<std::size_t>(extra) + 1;
        }
    }
    return result;
}

}  // namespace

// Glyphs

void AngelCodeFont::CharDef::draw(float px, float py) const {
    // The glyph's offsets are added to the pen position; width and height are its size on the
    // page.
    image->drawEmbedded(px + xoffset, py + yoffset, static_cast<float>(width), static_cast<float>(height));
}

int AngelCodeFont::CharDef::getKerning(int code) const {
    if (!kerning) return 0;
    const std::vector<int16_t>& values = *kerning;
    // Only the low 8 bits of the stored second character take part, so a pair whose second character
    // is 256 or above answers under its code modulo 256, and pairs out of that order can be missed.
    int low = 0;
    int high = static_cast<int>(values.size()) - 1;
    while (low <= high) {
        // Adding as unsigned keeps the sum from overflowing int before the halving.
        int mid = static_cast<int>((static_cast<unsigned>(low) + static_cast<unsigned>(high)) >> 1);
        int value = values[static_cast<std::size_t>(mid)];
        int found = value & 255;
        if (found < code) {
            low = mid + 1;
        } else if (found > code) {
            high = mid - 1;
        } else {
            // The int16 is sign-extended, so the shift gives back a signed amount (see the packing
            // example in readFnt).
            return value >> 8;
        }
    }
    return 0;
}

std::string AngelCodeFont::CharDef::toString() const {
    return "[CharDef id=" + std::to_string(id) + " x=" + std::to_string(x) + " y=" + std::to_string(y) + "]";
}

// Parsing

AngelCodeFont::Definition AngelCodeFont::parseFnt(std::istream& in, const std::string& description) {
    try {
        return readFnt(in, description);
    } catch (const TavixException&) {
        throw;
    } catch (const std::runtime_error&) {
        // A malformed line, or a file cut short, says what; the file is named around it.
        refuse(description, std::current_exception());
    }
}

AngelCodeFont::Definition AngelCodeFont::readFnt(std::istream& in, const std::string& description) {
    Definition definition;
    std::vector<CharDef> parsed;
    std::map<int16_t, std::vector<int16_t>> kerning;
    int maxChar = 0;
    // A file cut short holds fewer glyph or kerning lines than its counts lines declare, or ends inside a line.
    std::optional<long long> charsDeclared;
    std::optional<long long> kerningsDeclared;
    long long charLines = 0;
    long long kerningLines = 0;
    std::optional<std::string> unended;
    std::string line;
    bool ended = true;
    // The first three lines are skipped without being read as fields, so the line height comes
    // from the glyphs, not from the file.
    for (int i = 0; i < 3; i++) LineReader::readLine(in, line);
    while (LineReader::readLine(in, line, ended)) {
        // Only the last line can lack its line end, so this holds the final line when the file is
        // cut inside it.
        if (!ended) unended = line;
        // Checked before "char" because a counts line also starts with "char".
        if (startsWith(line, "chars c")) {
            charsDeclared = declaredCount(line);
        } else if (startsWith(line, "char")) {
            charLines++;
            std::vector<std::string> t = tokens(line);
            CharDef def;
            // Values are taken by position, in the order id, x, y, width, height, xoffset,
            // yoffset, xadvance; the field names are not checked.
            def.id = parseShort(token(t, 3, line));
            def.x = parseShort(token(t, 5, line));
            def.y = parseShort(token(t, 7, line));
            def.width = parseShort(token(t, 9, line));
            def.height = parseShort(token(t, 11, line));
            def.xoffset = parseShort(token(t, 13, line));
            def.yoffset = parseShort(token(t, 15, line));
            def.xadvance = parseShort(token(t, 17, line));
            // A glyph line with a negative id still counts toward the declared total but is
            // dropped.
            if (def.id >= 0) {
                if (def.id > MAX_CHAR) {
                    throw TavixException("Invalid character '" + std::to_string(def.id) +
                                         "': AngelCodeFont does not support characters above " +
                                         std::to_string(MAX_CHAR));
                }
                // The space is left out; the line height is the lowest glyph bottom, e.g. height
                // 20 with yoffset 3 gives 23.
                if (def.id != 32) definition.lineHeight = std::max(definition.lineHeight, def.height + def.yoffset);
                maxChar = std::max(maxChar, static_cast<int>(def.id));
                parsed.push_back(std::move(def));
            }
        }
        if (startsWith(line, "kernings c")) {
            kerningsDeclared = declaredCount(line);
        } else if (startsWith(line, "kerning")) {
            kerningLines++;
            std::vector<std::string> t = tokens(line);
            int16_t first = parseShort(token(t, 3, line));
            // Read as int so the amount and second character keep their full value until they are
            // packed.
            int second = parseInt(token(t, 5, line));
            int amount = parseInt(token(t, 7, line));
            // Kept as 16 bits: the amount in the high byte, the second character in the low byte (its
            // bit 8 and above leak into the amount).
            auto packed = static_cast<uint16_t>((static_cast<uint32_t>(amount) << 8) | static_cast<uint32_t>(second));
            // Pairs keep file order per first character; getKerning's halving search assumes that
            // order.
            kerning[first].push_back(static_cast<int16_t>(packed));
        }
    }
    // bad() marks a failed read, not the end of the file; it is thrown as a TavixException and so
    // passes parseFnt unwrapped.
    if (in.bad()) {
        TavixException failure("Failed to parse font file: " + description);
        Log::error(failure);
        throw failure;
    }
    if (unended) throw std::runtime_error("The last line has no line end, the file is cut short: " + *unended);
    auto tooFew = [&](long long held, const char* what, const char* count, long long declared) {
        return std::runtime_error("The file holds " + std::to_string(held) + " " + what + " lines but says " + count +
                                  "=" + std::to_string(declared));
    };
    // More lines than declared are accepted; a file with no counts line is not checked.
    if (charsDeclared && charLines < *charsDeclared) throw tooFew(charLines, "glyph", "chars count", *charsDeclared);
    if (kerningsDeclared && kerningLines < *kerningsDeclared) {
        throw tooFew(kerningLines, "kerning", "kernings count", *kerningsDeclared);
    }
    // With no glyph line maxChar stays 0, so chars holds one empty slot and load refuses the file.
    definition.chars.resize(static_cast<std::size_t>(maxChar) + 1);
    // A later line with the same id replaces the earlier glyph.
    for (CharDef& def : parsed) definition.chars[static_cast<std::size_t>(def.id)] = std::move(def);
    for (auto& [first, values] : kerning) {
        // A pair whose first character has no glyph has nowhere to go and is dropped.
        if (first < 0 || first >= static_cast<int>(definition.chars.size())) continue;
        std::optional<CharDef>& def = definition.chars[static_cast<std::size_t>(first)];
        // All kerning lines with the same first character end up on that one glyph.
        if (def) def->kerning = std::move(values);
    }
    return definition;
}

// Construction

SGL& AngelCodeFont::GL() {
    return Renderer::current();
}

AngelCodeFont::AngelCodeFont(const std::string& fntFile, const std::string& imgFile)
    : AngelCodeFont(fntFile, imgFile, true) {}

AngelCodeFont::AngelCodeFont(const std::string& fntFile, const std::string& imgFile, bool caching)
    : AngelCodeFont(fntFile, std::make_shared<Image>(imgFile), caching) {}

AngelCodeFont::AngelCodeFont(const std::string& fntFile, std::shared_ptr<Image> image)
    : AngelCodeFont(fntFile, std::move(image), true) {}

AngelCodeFont::AngelCodeFont(const std::string& fntFile, std::shared_ptr<Image> image, bool caching)
    : displayListCaching(caching), fontImage(std::move(image)) {
    std::unique_ptr<std::istream> in = ResourceLoader::getResourceAsStream(fntFile);
    load(*in, fntFile);
}

AngelCodeFont::AngelCodeFont(const std::string& name, std::istream& fntFile, std::istream& imgFile)
    : AngelCodeFont(name, fntFile, imgFile, true) {}

AngelCodeFont::AngelCodeFont(const std::string& name, std::istream& fntFile, std::istream& imgFile, bool caching)
    : displayListCaching(caching), fontImage(std::make_shared<Image>(imgFile, name, false)) {
    load(fntFile, name);
}

void AngelCodeFont::load(std::istream& in, const std::string& description) {
    if (!fontImage) throw std::invalid_argument("A font needs a page image");
    if (displayListCaching) {
        // glGenLists answers 0 when it cannot reserve the block; drawing then goes uncached. On
        // success insert uses the ids base to base + 599.
        baseDisplayListID = GL().glGenLists(DISPLAY_LIST_CACHE_SIZE);
        if (baseDisplayListID == 0) displayListCaching = false;
    }
    Definition definition = parseFnt(in, description);
    // A damaged file may hold no glyph line at all; it would draw every text blank.
    auto glyph = [](const std::optional<CharDef>& def) { return def.has_value(); };
    // Checked here rather than in readFnt, so parseFnt alone still returns an empty definition.
    if (std::none_of(definition.chars.begin(), definition.chars.end(), glyph)) {
        refuse(description, std::make_exception_ptr(std::runtime_error("The file holds no glyph")));
    }
    lineHeight = definition.lineHeight;
    chars = std::move(definition.chars);
    for (std::optional<CharDef>& def : chars) {
        // Sub-images are cut only after the glyphs are placed in chars, so every glyph present
        // gets its image.
        if (def) def->image = fontImage->getSubImage(def->x, def->y, def->width, def->height);
    }
}

// Drawing

void AngelCodeFont::drawString(float x, float y, const std::string& text) {
    drawString(x, y, text, Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void AngelCodeFont::drawString(float x, float y, const std::string& text, const Color& col) {
    // The end index is the last code point, not the last byte, so it matches the range test in
    // drawString.
    drawString(x, y, text, col, 0, static_cast<int>(codePoints(text).size()) - 1);
}

void AngelCodeFont::drawString(float x, float y, const std::string& text, const Color& col, int startIndex,
                               int endIndex) {
    // Colour and position are set before any list is recorded, so one list serves its text at any
    // position and colour.
    fontImage->bind();
    col.bind();
    SGL& gl = GL();
    gl.glTranslatef(x, y, 0);
    std::u32string codes = codePoints(text);
    // Only a whole-text draw is cached; a partial range is always rendered directly.
    if (displayListCaching && startIndex == 0 && endIndex == static_cast<int>(codes.size()) - 1) {
        if (DisplayList* cached = lookup(text)) {
            gl.glCallList(cached->id);
        } else {
            DisplayList& entry = insert(text);
            // COMPILE_AND_EXECUTE draws the text now while recording it.
            gl.glNewList(entry.id, SGL::GL_COMPILE_AND_EXECUTE);
            render(codes, 0, endIndex);
            gl.glEndList();
        }
    } else {
        render(codes, startIndex, endIndex);
    }
    // Undoing the translation leaves the caller's matrix as it was.
    gl.glTranslatef(-x, -y, 0);
}

void AngelCodeFont::render(const std::u32string& text, int start, int end) {
    SGL& gl = GL();
    gl.glBegin(SGL::GL_QUADS);
    int x = 0;
    int y = 0;
    const CharDef* previous = nullptr;
    // Every code point before `start` still moves the pen and sets the kerning partner, so a
    // partial draw puts glyphs where a full draw would; indices count newlines and missing glyphs
    // too.
    for (int i = 0; i < static_cast<int>(text.size()); i++) {
        char32_t code = text[static_cast<std::size_t>(i)];
        if (code == '\n') {
            x = 0;
            y += lineHeight;
            continue;
        }
        // A code without a glyph takes no space and leaves the kerning partner unchanged.
        if (code >= chars.size() || !chars[code]) continue;
        const CharDef& def = *chars[code];
        if (previous) x += previous->getKerning(static_cast<int>(code));
        previous = &def;
        if (i >= start && i <= end) def.draw(static_cast<float>(x), static_cast<float>(y));
        x += def.xadvance;
    }
    gl.glEnd();
}

AngelCodeFont::DisplayList* AngelCodeFont::lookup(const std::string& text) {
    auto found = displayLists.find(text);
    if (found == displayLists.end()) return nullptr;
    // splice moves the node to the most recent end without invalidating iterators, so the map's
    // entries stay valid.
    entries.splice(entries.end(), entries, found->second);
    return &*found->second;
}

AngelCodeFont::DisplayList& AngelCodeFont::insert(const std::string& text) {
    int n = static_cast<int>(displayLists.size());
    int id;
    // The first 600 entries take fresh ids from the reserved block; later ones reuse the id of the
    // evicted entry.
    if (n < DISPLAY_LIST_CACHE_SIZE) {
        id = baseDisplayListID + n;
    } else {
        // The entry that was eldest at the previous insertion gives up its list, even if drawn since.
        id = eldestDisplayListID;
        auto victim = eldestDisplayList ? displayLists.find(*eldestDisplayList) : displayLists.end();
        if (victim != displayLists.end()) {
            entries.erase(victim->second);
            displayLists.erase(victim);
        }
    }
    entries.push_back(DisplayList{id, std::nullopt, std::nullopt, std::nullopt, text});
    auto inserted = std::prev(entries.end());
    displayLists[text] = inserted;
    // The eldest is recorded now and used at the next insertion that finds the cache full.
    eldestDisplayList = entries.front().text;
    eldestDisplayListID = entries.front().id;
    return *inserted;
}

// Measuring

int AngelCodeFont::getWidth(const std::string& text) {
    // Measuring a cached text also counts as a use and moves its entry to the most recent end.
    DisplayList* cached = displayListCaching ? lookup(text) : nullptr;
    if (cached && cached->width) return *cached->width;
    std::u32string codes = codePoints(text);
    int width = 0;
    int max = 0;
    const CharDef* previous = nullptr;
    for (std::size_t i = 0; i < codes.size(); i++) {
        char32_t code = codes[i];
        // A line break starts a new width while max keeps the widest line; the kerning partner
        // stays.
        if (code == '\n') {
            width = 0;
            continue;
        }
        if (code >= chars.size() || !chars[code]) continue;
        const CharDef& def = *chars[code];
        if (previous) width += previous->getKerning(static_cast<int>(code));
        previous = &def;
        // Each glyph adds its advance, but the last code point adds its visible width: "AB" with A
        // advancing 10 and B 8 wide gives 18. Only the text's last code point counts, so a glyph
        // before a trailing newline adds its advance.
        width += i < codes.size() - 1 ? def.xadvance : def.width;
        max = std::max(max, width);
    }
    if (cached) cached->width = max;
    return max;
}

int AngelCodeFont::getHeight(const std::string& text) {
    DisplayList* cached = displayListCaching ? lookup(text) : nullptr;
    if (cached && cached->height) return *cached->height;
    // The height is the lowest glyph bottom of the last line plus lineHeight per line break:
    // "a\nb" with lineHeight 23 and b reaching 18 gives 41.
    int lines = 0;
    int max = 0;
    for (char32_t code : codePoints(text)) {
        if (code == '\n') {
            lines++;
            max = 0;
            continue;
        }
        // The space is skipped here, as in the line height.
        if (code == ' ' || code >= chars.size() || !chars[code]) continue;
        max = std::max(max, chars[code]->height + chars[code]->yoffset);
    }
    int height = max + lines * lineHeight;
    if (cached) cached->height = height;
    return height;
}

int AngelCodeFont::getYOffset(const std::string& text) {
    DisplayList* cached = displayListCaching ? lookup(text) : nullptr;
    if (cached && cached->yOffset) return *cached->yOffset;
    // Only the first line counts; a text with no glyph before its first newline keeps 10000.
    int minY = 10000;
    for (char32_t code : codePoints(text)) {
        if (code == '\n') break;
        if (code >= chars.size() || !chars[code]) continue;
        minY = std::min(minY, static_cast<int>(chars[code]->yoffset));
    }
    if (cached) cached->yOffset = minY;
    return minY;
}

}  // namespace tavix
