/*
 * Checks that PackedSpriteSheet::read turns a plain-text definitions stream into an image name and
 * a map of named sections, and that malformed text is both logged and refused. In the texts used
 * here, each section is a name line, six number lines and two further lines whose content is not
 * read, with blank lines between sections.
 */
#include "org/brenlo/tavix/PackedSpriteSheet.h"

#include <gtest/gtest.h>

#include <sstream>

#include "org/brenlo/tavix/TavixException.h"
#include "support/RecordingLog.h"

namespace tavix {
namespace {

using Section = PackedSpriteSheet::Section;

// Wraps the text in a stream so each case can be written as a string literal.
PackedSpriteSheet::Definitions read(const std::string& text) {
    std::istringstream in(text);
    return PackedSpriteSheet::read(in);
}

TEST(PackedSpriteSheet, ReadsSectionsWithTheirGrids) {
    // Names are trimmed of spaces and of the carriage return, a tile count of -3 is stored as 1,
    // and the second hero section replaces the first one.
    auto definitions = read(
        "  atlas.png \r\n"
        "\n"
        " hero \n0\n 10\n64\n32\n4\n0\nignored\nignored\n"
        "\n"
        "\n"
        "wall\n64\n0\n16\n16\n-3\n2\n\n\n"
        "\n"
        "\n"
        "hero\n1\n2\n3\n4\n1\n1\n\n\n");
    EXPECT_EQ(definitions.imageName, "atlas.png");
    EXPECT_EQ(definitions.sections,
              (std::map<std::string, Section>{{"hero", {1, 2, 3, 4, 1, 1, "hero"}},
                                              {"wall", {64, 0, 16, 16, 1, 2, "wall"}}}));
    // A file with nothing after the image line holds no sections.
    EXPECT_TRUE(read("atlas.png\n").sections.empty());
}

TEST(PackedSpriteSheet, BadDefinitionsAreLoggedAndRefused) {
    kxtest::RecordingLog log;
    // One case each: a word for a number, a decimal, a text cut off after three numbers, a section
    // missing its last line, and a number too large for an int.
    const char* cases[] = {
        "atlas.png\n\nhero\nzero\n0\n1\n1\n1\n1\n\n\n",
        "atlas.png\n\nhero\n0\n0\n1\n1.5\n1\n1\n\n\n",
        "atlas.png\n\nhero\n0\n0\n1\n",
        "atlas.png\n\nhero\n0\n0\n1\n1\n1\n1\n\n",
        "atlas.png\n\nhero\n0\n0\n99999999999\n1\n1\n1\n\n\n",
    };
    for (const char* text : cases) {
        // The log size is taken before each case so the check below counts only the lines this
        // case added.
        std::size_t logged = log.lines().size();
        try {
            read(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const TavixException& e) {
            EXPECT_STREQ(e.what(), "Failed to process definitions file - invalid format?");
            EXPECT_TRUE(e.getCause());
        }
        EXPECT_GT(log.lines().size(), logged) << "not logged: " << text;
    }
}

}  // namespace
}  // namespace tavix
