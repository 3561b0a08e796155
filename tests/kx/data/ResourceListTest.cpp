// Reading the resource list: items at any depth in document order, their attributes and untrimmed text,
// and the numbers items carry.
#include "kx/data/ResourceList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "org/brenlo/tavix/TavixException.h"
#include "support/Thrown.h"

namespace {

using kx::ResourceList;

// Checks how ResourceList::parse turns XML bytes into items and how Item reads their attributes
// and numbers. Every item element is found at any depth, in document order, with its raw text
// including nested elements' text. A broken document fails with the list's name, a line number and
// a reason. Item::number accepts only plain decimal integers within the given bounds, and its
// failure messages name the attribute, value and item. The parse helper passes a string literal to
// the one-argument parse as the byte span it takes.
std::vector<ResourceList::Item> parse(const std::string& xml) {
    return ResourceList::parse(std::span(reinterpret_cast<const unsigned char*>(xml.data()), xml.size()));
}

TEST(ResourceListReaderTest, ItemsAtAnyDepthInDocumentOrder) {
    auto items = parse(R"(<?xml version="1.0"?>
<resources>
  <item type="image" id="A">back/a.png</item>
  <group><other><item type="font" id="B" comments="x"/></other></group>
  <!-- a comment --> stray text
  <item type="sound" id="C"> c.ogg </item>
  <items><item type="music" id="D">d<b>.ogg</b></item></items>
</resources>)");
    // The comment, the stray text and the non-item elements group, other, items and b yield no
    // items, so only the four item elements are counted.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].type, "image");
    EXPECT_EQ(items[0].id, "A");
    EXPECT_EQ(items[0].text, "back/a.png");
    EXPECT_EQ(items[1].id, "B");
    EXPECT_EQ(items[1].attribute("comments"), "x");
    // attribute() answers an empty string for an attribute the item lacks rather than failing.
    EXPECT_EQ(items[1].attribute("absent"), "");
    // The text is used as it stands, spaces and all, and includes the text of nested elements.
    EXPECT_EQ(items[2].text, " c.ogg ");
    // The parent's "d" and the nested b's ".ogg" join in order to give "d.ogg".
    EXPECT_EQ(items[3].text, "d.ogg");
}

TEST(ResourceListReaderTest, AnItemInsideAnItemFollowsIt) {
    auto items = parse(R"(<resources><item type="a" id="1"><item type="b" id="2"/></item><item type="c" id="3"/></resources>)");
    // Item 1 contains item 2, and the order 1, 2, 3 shows that an item is placed at its start tag,
    // so the child comes before its parent's next sibling.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].id, "1");
    EXPECT_EQ(items[1].id, "2");
    EXPECT_EQ(items[2].id, "3");
}

// The failure names the list, and its cause gives libxml2's reason with the line it found it on.
TEST(ResourceListReaderTest, ABrokenDocumentFailsNamingTheListAndWhy) {
    const struct {
        const char* xml;
        int line;
    } cases[] = {
        {"", 1},
        {"<resources><item type=\"image\" id=\"A\">", 1},
        {"not xml at all", 1},
        {"<a></b>", 1},
        {"<resources>\n<item type=\"font\" id=\"fW22\">\n</itme>\n</resources>\n", 3},
    };
    for (const auto& c : cases) {
        // The test reads an empty result as nothing thrown, which the ASSERT_TRUE below turns into
        // a failure.
        std::optional<std::string> message = kxtest::thrownMessage<tavix::TavixException>([&] {
            ResourceList::parse(std::span(reinterpret_cast<const unsigned char*>(c.xml), std::strlen(c.xml)),
                                "list.xml");
        });
        const std::string named =
            "Failed to parse the resource list: list.xml <- line " + std::to_string(c.line) + ": ";
        ASSERT_TRUE(message) << c.xml;
        EXPECT_THAT(*message, ::testing::StartsWith(named)) << c.xml;
        EXPECT_GT(message->size(), named.size()) << "a reason follows: " << c.xml;
    }
}

TEST(ResourceListReaderTest, NumbersAreDecimalIntegersWithinTheirRange) {
    // One attribute for each rule. Only a, b and c parse, and c is reused below with a range that
    // excludes it.
    auto items = parse(R"(<resources><item type="anim" id="X" a="64" b="+7" c="-3" d="6x" e="" f="0x10"
        g="99999999999999999999" h=" 5" i="1025"/></resources>)");
    ASSERT_EQ(items.size(), 1u);
    const auto& item = items[0];
    EXPECT_EQ(item.number("a", 1, 100), 64);
    // A leading plus sign is accepted, so "+7" gives 7, and a minus sign gives a negative value.
    EXPECT_EQ(item.number("b", 0, 100), 7);
    EXPECT_EQ(item.number("c", -10, 10), -3);
    // A leading space, a hex prefix, a trailing letter, an empty value and a value beyond the int
    // range are all malformed. A value that parses but lies outside min..max is out of range, and
    // its message gives the bounds.
    struct Bad {
        const char* name;
        int min, max;
        const char* message;
    } bad[] = {
        {"c", 0, 10, "Number out of range c=-3 (0 to 10) of item anim X"},
        {"d", 0, 10, "Malformed number d=\"6x\" of item anim X"},
        {"e", 0, 10, "Malformed number e=\"\" of item anim X"},
        {"f", 0, 100, "Malformed number f=\"0x10\" of item anim X"},
        {"g", 0, 100, "Malformed number g=\"99999999999999999999\" of item anim X"},
        {"h", 0, 100, "Malformed number h=\" 5\" of item anim X"},
        {"i", 0, 1024, "Number out of range i=1025 (0 to 1024) of item anim X"},
        {"missing", 0, 10, "Missing number missing of item anim X"},
    };
    // A call that returns instead of throwing is recorded as a failure, and the loop goes on to
    // the next case.
    for (const auto& b : bad) {
        try {
            item.number(b.name, b.min, b.max);
            ADD_FAILURE() << b.name << " was accepted";
        } catch (const tavix::TavixException& e) {
            EXPECT_EQ(std::string(e.what()), b.message);
        }
    }
}

}  // namespace
