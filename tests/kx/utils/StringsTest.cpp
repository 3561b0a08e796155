// Cutting a text to a width: whole when it fits, else its longest start and "..." within the width.
#include <gtest/gtest.h>

#include "kx/utils/Strings.h"
#include "support/TestFont.h"

namespace {

TEST(StringsTest, FitWidthKeepsWhatFitsAndCutsTheRestWithAnEllipsis) {
    kxtest::TestFont font;  // 8 pixels a byte
    struct Case {
        std::string text;
        int width;
        std::string shown;
    };
    const Case cases[] = {
        {"Ann", 24, "Ann"},                    // exactly as wide as the box
        {"", 0, ""},
        {"WWWWWWWWWW", 80, "WWWWWWWWWW"},
        {"WWWWWWWWWW", 79, "WWWWWW..."},       // six letters and the dots make 72
        {"Bob Smithson", 56, "Bob..."},        // a blank before the cut is dropped, not kept before the dots
        {"Zoé Zoé", 50, "Zo..."},              // "é" is two bytes: never split in half
        {"Zoé Zoé", 64, "Zoé..."},
        {"Ann", 20, "..."},                    // no letter fits beside the dots
        {"Annabel", 10, "..."},
    };
    for (const Case& c : cases) {
        std::string shown = kx::Strings::fitWidth(font, c.text, c.width);
        EXPECT_EQ(shown, c.shown) << "'" << c.text << "' in " << c.width;
        if (shown != "...") { EXPECT_LE(font.getWidth(shown), c.width) << "'" << c.text << "'"; }
    }
    // A damaged file's very long name is cut as quickly as a short one.
    std::string longName(200000, 'x');
    EXPECT_EQ(kx::Strings::fitWidth(font, longName, 40), "xx...");
}

}  // namespace
