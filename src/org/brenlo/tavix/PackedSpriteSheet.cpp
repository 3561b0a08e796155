/*
 * Reads a sprite atlas definition and cuts named sprites from its single image. read parses the
 * text: first a line naming the image file, then for each section a skipped line, the name, x, y,
 * width, height, the horizontal and vertical tile counts, and further lines it discards. The
 * constructor opens the definition as a resource, parses it, and only then loads the image from
 * the definition's own directory. getSprite and getSpriteSheet look a section up by name and build
 * a new sub-image, or a grid, over its rectangle.
 */
#include "org/brenlo/tavix/PackedSpriteSheet.h"

#include <exception>
#include <algorithm>
#include <climits>
#include <stdexcept>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/util/Decimal.h"
#include "org/brenlo/tavix/util/LineReader.h"
#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"

namespace tavix {

namespace {

std::optional<std::string> readLine(std::istream& in) {
    std::string line;
    if (!LineReader::readLine(in, line)) return std::nullopt;
    return line;
}

std::string trim(const std::string& text) {
    // Every character code up to the space counts as blank, so tabs, carriage returns and control
    // characters are trimmed too. For example, "  12\r" becomes "12".
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    auto begin = std::find_if_not(text.begin(), text.end(), blank);
    // The reverse search stops at begin, so an all-blank line yields an empty string rather than
    // crossing the front.
    auto end = std::find_if_not(text.rbegin(), std::make_reverse_iterator(begin), blank).base();
    return std::string(begin, end);
}

std::string requireLine(std::istream& in) {
    std::optional<std::string> line = readLine(in);
    if (!line) throw std::runtime_error("The definition ends inside a section");
    return *line;
}

int decimal(std::istream& in) {
    std::string text = trim(requireLine(in));
    // Anything that is not a whole number within the int range gives no value. That text is then
    // reported in an invalid_argument, which read wraps.
    std::optional<long long> value = Decimal::parse(text, INT_MIN, INT_MAX);
    if (!value) throw std::invalid_argument("For input string: \"" + text + "\"");
    return static_cast<int>(*value);
}

}  // namespace

PackedSpriteSheet::Definitions PackedSpriteSheet::read(std::istream& in) {
    try {
        Definitions definitions;
        definitions.imageName = trim(requireLine(in));
        // Each round consumes eleven lines: one skipped, the name, six numbers, two required
        // discarded lines and one optional trailing line. A file that ends in the middle of the
        // required lines throws from requireLine.
        while (in.peek() != std::char_traits<char>::eof()) {
            if (!readLine(in)) break;
            Section section;
            section.name = trim(requireLine(in));
            section.x = decimal(in);
            section.y = decimal(in);
            section.width = decimal(in);
            section.height = decimal(in);
            // Tile counts of zero or below become 1, so getSpriteSheet never divides by zero.
            section.tilesx = std::max(decimal(in), 1);
            section.tilesy = std::max(decimal(in), 1);
            requireLine(in);
            requireLine(in);
            // A later section with the same name replaces the earlier one.
            definitions.sections.insert_or_assign(section.name, section);
            if (!readLine(in)) break;
        }
        return definitions;
    } catch (const std::exception& e) {
        Log::error(e);
        // Every failure, whether a bad number or a short file, is logged and nested under this one
        // TavixException.
        std::throw_with_nested(TavixException("Failed to process definitions file - invalid format?"));
    }
}

PackedSpriteSheet::PackedSpriteSheet(const std::string& def) : PackedSpriteSheet(def, Image::FILTER_NEAREST, std::nullopt) {}

PackedSpriteSheet::PackedSpriteSheet(const std::string& def, const Color& colour)
    : PackedSpriteSheet(def, Image::FILTER_NEAREST, colour) {}

PackedSpriteSheet::PackedSpriteSheet(const std::string& def, int filter) : PackedSpriteSheet(def, filter, std::nullopt) {}

PackedSpriteSheet::PackedSpriteSheet(const std::string& def, int filter, const std::optional<Color>& colour) {
    std::string path = def;
    // Backslashes become slashes so that Windows-style paths split too. For example,
    // "gfx\\atlas.def" gives basePath "gfx/" and the image "gfx/" plus its name. A bare file name
    // gives an empty base.
    std::replace(path.begin(), path.end(), '\\', '/');
    std::size_t slash = path.rfind('/');
    basePath = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::unique_ptr<std::istream> in = ResourceLoader::getResourceAsStream(path);
    Definitions definitions = read(*in);
    sections = std::move(definitions.sections);
    // The image is created only after parsing succeeds, so a malformed definition fails before any
    // image is loaded.
    image = std::make_shared<Image>(basePath + definitions.imageName, false, filter, colour);
}

std::shared_ptr<Image> PackedSpriteSheet::getFullImage() { return image; }

const PackedSpriteSheet::Section& PackedSpriteSheet::section(const std::string& name) const {
    auto found = sections.find(name);
    // Both getSprite and getSpriteSheet look sections up through here, so both fail the same way
    // on an unknown name.
    if (found == sections.end()) throw std::runtime_error("Unknown sprite from packed sheet: " + name);
    return found->second;
}

std::shared_ptr<Image> PackedSpriteSheet::getSprite(const std::string& name) {
    const Section& s = section(name);
    return image->getSubImage(s.x, s.y, s.width, s.height);
}

std::shared_ptr<SpriteSheet> PackedSpriteSheet::getSpriteSheet(const std::string& name) {
    const Section& s = section(name);
    // Cell sizes use integer division. A 100x64 section with 3x2 tiles gives 33x32 cells, and the
    // sheet then cuts three columns and two rows.
    return std::make_shared<SpriteSheet>(getSprite(name), s.width / s.tilesx, s.height / s.tilesy);
}

}  // namespace tavix
