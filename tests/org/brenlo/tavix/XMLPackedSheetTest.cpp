/*
 * Tests XMLPackedSheet::parse, which reads an atlas document into a map from sprite name to area.
 * Only elements named sprite count, and they are found at any depth; extra attributes are ignored,
 * and a repeated name keeps its last area. A malformed document or number makes it throw a
 * TavixException with a cause attached.
 */
#include "org/brenlo/tavix/XMLPackedSheet.h"

#include <gtest/gtest.h>

#include <string>

#include "org/brenlo/tavix/TavixException.h"

namespace tavix {
namespace {

using Areas = std::map<std::string, XMLPackedSheet::Area>;

Areas parse(const std::string& xml) {
    // Passes the string's bytes and length in the form that parse takes.
    return XMLPackedSheet::parse({reinterpret_cast<const unsigned char*>(xml.data()), xml.size()});
}

TEST(XMLPackedSheet, TakesEverySpriteAtAnyDepth) {
    Areas areas = parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<atlas>
  <sprite name="ZONE_OFF_0" x="0" y="691" width="383" height="272"/>
  <group kind="x"><sprite name="deep" x="-3" y="+4" width="5" height="6" extra="ignored"/></group>
  <other name="not a sprite" x="1"/>
  <sprite name="twice" x="1" y="1" width="1" height="1"/>
  <sprite name="twice" x="2" y="2" width="2" height="2"/>
</atlas>)");
    // A leading plus sign is accepted: y="+4" becomes 4.
    EXPECT_EQ(areas, (Areas{{"ZONE_OFF_0", {0, 691, 383, 272}},
                            {"deep", {-3, 4, 5, 6}},
                            {"twice", {2, 2, 2, 2}}}));
    EXPECT_TRUE(parse("<sheet/>").empty());
}

TEST(XMLPackedSheet, MalformedDocumentsFailWithTheCause) {
    // A number must be the whole attribute and fit in 32 bits, so suffixes, a leading space,
    // exponents, 2147483648, an empty value and a lone minus all fail. So do a missing attribute
    // or name, a cut-off document, empty input and text that is not XML.
    const char* cases[] = {
        R"(<sheet><sprite name="a" x="12px" y="0" width="1" height="1"/></sheet>)",
        R"(<sheet><sprite name="a" x=" 12" y="0" width="1" height="1"/></sheet>)",
        R"(<sheet><sprite name="a" x="1e3" y="0" width="1" height="1"/></sheet>)",
        R"(<sheet><sprite name="a" x="2147483648" y="0" width="1" height="1"/></sheet>)",
        R"(<sheet><sprite name="a" x="" y="0" width="1" height="1"/></sheet>)",
        R"(<sheet><sprite name="a" x="-" y="0" width="1" height="1"/></sheet>)",
        R"(<sheet><sprite name="a" y="0" width="1" height="1"/></sheet>)",
        R"(<sheet><sprite x="0" y="0" width="1" height="1"/></sheet>)",
        R"(<sheet><sprite name="a" x="0" y="0" width="1" hei)",
        "",
        "not xml at all",
    };
    for (const char* xml : cases) {
        try {
            parse(xml);
            ADD_FAILURE() << "accepted: " << xml;
        } catch (const TavixException& e) {
            EXPECT_STREQ(e.what(), "Failed to parse sprite sheet XML") << xml;
            EXPECT_TRUE(e.getCause()) << xml;
        }
    }
    // The extremes of the 32-bit range are numbers like any other.
    EXPECT_EQ(parse(R"(<s><sprite name="a" x="2147483647" y="-2147483648" width="0" height="0"/></s>)").at("a"),
              (XMLPackedSheet::Area{2147483647, -2147483647 - 1, 0, 0}));
}

}  // namespace
}  // namespace tavix
