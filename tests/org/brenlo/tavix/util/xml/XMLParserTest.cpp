/*
 * Checks XMLParser and the XMLElement tree it returns. The tests cover attribute lookup with
 * defaults and typed reads, strict integer and lenient double parsing, child lists and text
 * content, and the exception each failure throws. They also cover internal entities expanding
 * while external ones add nothing, and element and attribute names keeping their prefixes as
 * written. Each parse goes through the local helper with the document name "test.xml".
 */
#include "org/brenlo/tavix/util/xml/XMLParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

#include "org/brenlo/tavix/util/xml/TavixXMLException.h"
#include "org/brenlo/tavix/util/xml/XMLElementList.h"

namespace tavix {
namespace {

XMLElement parse(const std::string& text) {
    std::istringstream in(text);
    return XMLParser().parse("test.xml", in);
}

// Rethrows the stored cause in order to read its message; callers pass only exceptions whose cause
// is set.
std::string causeOf(const TavixException& e) {
    try {
        std::rethrow_exception(e.getCause());
    } catch (const std::exception& cause) {
        return cause.what();
    }
}

TEST(XMLElement, AttributesAndTheirTypedForms) {
    XMLElement item = parse("<item id='3' type='a' ratio=' 2.5e1 ' flag='TRUE' empty=''/>");
    // toString keeps attribute values raw, so the spaces around 2.5e1 survive.
    EXPECT_EQ(item.toString(), "[XML item id=3 type=a ratio= 2.5e1  flag=TRUE empty=]");
    EXPECT_EQ(item.getIntAttribute("id"), 3);
    EXPECT_EQ(item.getDoubleAttribute("ratio"), 25.0);
    EXPECT_TRUE(item.getBooleanAttribute("flag"));
    EXPECT_TRUE(item.getBooleanAttribute("missing", true));
    EXPECT_EQ(item.getAttribute("none", "dflt"), "dflt");
    // An empty value counts as missing and gives the default, unlike getAttributeNames, which
    // still lists the attribute.
    EXPECT_EQ(item.getAttribute("empty", "dflt"), "dflt");
    EXPECT_EQ(item.getIntAttribute("missing", 7), 7);
    EXPECT_EQ(item.getDoubleAttribute("missing", 0.5), 0.5);
    // Names come back in document order.
    EXPECT_EQ(item.getAttributeNames(), (std::vector<std::string>{"id", "type", "ratio", "flag", "empty"}));

    struct Failure {
        std::function<void()> read;
        std::string message;
        bool hasCause;
    };
    // Number reads wrap the conversion error as a cause, while boolean failures carry none. A
    // default does not help when the attribute is present but not a boolean.
    const Failure failures[] = {
        {[&] { item.getDoubleAttribute("type"); }, "Value read: 'a' is not a double", true},
        {[&] { item.getIntAttribute("ratio"); }, "Value read: ' 2.5e1 ' is not an integer", true},
        {[&] { item.getBooleanAttribute("missing"); }, "Value read: '' is not a boolean", false},
        {[&] { item.getBooleanAttribute("type", false); }, "Value read: 'a' is not a boolean", false},
    };
    for (const Failure& f : failures) {
        try {
            f.read();
            ADD_FAILURE() << "read: " << f.message;
        } catch (const TavixXMLException& e) {
            EXPECT_EQ(e.what(), f.message);
            EXPECT_EQ(e.getCause() != nullptr, f.hasCause) << f.message;
        }
    }
}

TEST(XMLElement, NumberForms) {
    // parseInt accepts an optional sign and digits only: no spaces, no fraction, nothing empty,
    // and nothing beyond int. 2147483648 is one past INT_MAX.
    const std::pair<const char*, bool> ints[] = {{"3", true}, {"-3", true}, {"+3", true}, {" 3", false},
                                                 {"3.0", false}, {"", false}, {"2147483648", false}, {"-", false}};
    for (auto [text, ok] : ints) {
        bool parsed = true;
        try {
            XMLElement::parseInt(text);
        } catch (const std::invalid_argument&) {
            parsed = false;
        }
        EXPECT_EQ(parsed, ok) << '"' << text << '"';
    }
    // parseDouble accepts surrounding spaces, a leading dot or plus sign, exponents and the word
    // Infinity.
    const std::pair<const char*, double> doubles[] = {{"1", 1}, {"-2.5", -2.5}, {".5", 0.5}, {"1e3", 1000},
                                                      {" 4 ", 4}, {"+7", 7}, {"Infinity", HUGE_VAL}};
    for (auto [text, value] : doubles) EXPECT_EQ(XMLElement::parseDouble(text), value) << text;
    EXPECT_TRUE(std::isnan(XMLElement::parseDouble("NaN")));
    // Beyond a double's range: too small reads as zero, too large as infinity, with or without an exponent.
    const std::string zeros(400, '0');
    // 0.001e-320 is 1e-323, which still rounds to a subnormal, while 1000e-330 is 1e-327, which is
    // below the smallest subnormal and reads as 0. The 400 zeros with e800 give about 1e399, which
    // reads as infinity.
    const std::pair<std::string, double> outOfRange[] = {
        {"0." + zeros + "1", 0.0}, {"-0." + zeros + "1", -0.0}, {"1e-400", 0.0}, {"0.001e-330", 0.0}, {"0.001e-320", 1e-323},
        {"1" + zeros, HUGE_VAL}, {"1e400", HUGE_VAL}, {"-1e400", -HUGE_VAL}, {"0." + zeros + "1e800", HUGE_VAL},
        {"1000e-330", 0.0}};
    for (const auto& [text, value] : outOfRange) EXPECT_EQ(XMLElement::parseDouble(text), value) << text;
    // Hexadecimal, lowercase "inf" and an exponent without digits on either side are all rejected.
    for (const char* bad : {"", "a", "1x", "0x10", "inf", "e5", "1e"}) {
        EXPECT_THROW(XMLElement::parseDouble(bad), std::invalid_argument) << bad;
    }
}

TEST(XMLElement, ChildrenAndContent) {
    // Only elements count as children: 3 here (b, Item, item). Content joins the text and the
    // CDATA as "acd" and drops the comment.
    XMLElement root = parse("<t>a<b n='1'/><!-- c --><Item/><item/>c<![CDATA[d]]></t>");
    const XMLElementList& children = root.getChildren();
    // The list is held by the element, so the reference stays valid as long as root does.
    EXPECT_EQ(&root.getChildren(), &children) << "the same list on every call";
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children.get(0).getName(), "b");
    EXPECT_EQ(root.getContent(), "acd");
    // Name matching is case-sensitive, so Item is left out.
    XMLElementList items = root.getChildrenByName("item");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(children.contains(items.get(0)));
    EXPECT_FALSE(items.contains(children.get(1)));
    std::vector<XMLElement> all;
    children.addAllTo(all);
    EXPECT_EQ(all.size(), 3u);
    EXPECT_THROW(children.get(3), std::out_of_range);
}

// Each parse prints "close doc" once, and every failure, whether unclosed, empty, not XML or
// nested 5000 levels deep, becomes the same message with the reader's error as cause.
TEST(XMLParser, WritesCloseDocOncePerParseAndNamesFailures) {
    testing::internal::CaptureStdout();
    parse("<a/>");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "close doc\n");

    const char* bad[] = {"<a>", "", "not xml",
                         // Nested deeper than the reader's limit.
                         nullptr};
    std::string deep;
    for (int i = 0; i < 5000; i++) deep += "<a>";
    for (int i = 0; i < 5000; i++) deep += "</a>";
    for (const char* text : bad) {
        std::string document = text ? text : deep;
        testing::internal::CaptureStdout();
        try {
            parse(document);
            ADD_FAILURE() << "parsed: " << document.substr(0, 20);
        } catch (const TavixXMLException& e) {
            EXPECT_STREQ(e.what(), "Failed to parse document: test.xml");
            EXPECT_FALSE(causeOf(e).empty());
        }
        testing::internal::GetCapturedStdout();
    }
}

// &ext; adds nothing to the content, so only the internal entities x and y expand, and they expand
// alike in attributes and text.
TEST(XMLParser, InternalEntitiesReadTheSameInContentAndAttributesExternalOnesNever) {
    XMLElement root = parse(
        "<!DOCTYPE a [<!ENTITY x 'xy'><!ENTITY y '&x;-&x;'>"
        "<!ENTITY ext SYSTEM 'file:///etc/passwd'>]><a v='&y;'>&y;&ext;!<b>&x;</b></a>");
    EXPECT_EQ(root.getAttribute("v"), "xy-xy");
    EXPECT_EQ(root.getContent(), "xy-xy!");
    EXPECT_EQ(root.getChildren().get(0).getContent(), "xy");

    // An expansion bomb is refused by the reader, not expanded.
    std::string bomb = "<!DOCTYPE a [<!ENTITY e0 'aaaaaaaaaa'>";
    // Ten levels, each holding ten references to the one below, so e9 would expand to 10^10
    // characters.
    for (int i = 1; i < 10; i++) {
        bomb += "<!ENTITY e" + std::to_string(i) + " '";
        for (int k = 0; k < 10; k++) bomb += "&e" + std::to_string(i - 1) + ";";
        bomb += "'>";
    }
    bomb += "]><a>&e9;</a>";
    testing::internal::CaptureStdout();
    EXPECT_THROW(parse(bomb), TavixXMLException);
    testing::internal::GetCapturedStdout();
}

// Prefixes are neither resolved to their namespaces nor stripped, so p:c, q:c and c are three
// distinct names and are looked up as written.
TEST(XMLElement, NamesKeepTheirPrefixes) {
    XMLElement root = parse(
        "<r xmlns:p='urn:p' xmlns:q='urn:q'><p:c p:v='1' v='2'/><q:c/><c/><u:c u:w='3'/></r>");
    const XMLElementList& children = root.getChildren();
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children.get(0).getName(), "p:c");
    EXPECT_EQ(children.get(1).getName(), "q:c");
    EXPECT_EQ(children.get(2).getName(), "c");
    EXPECT_EQ(children.get(3).getName(), "u:c") << "an undeclared prefix stays too";
    EXPECT_EQ(root.getChildrenByName("c").size(), 1u);
    EXPECT_EQ(root.getChildrenByName("p:c").size(), 1u);
    const XMLElement& pc = children.get(0);
    EXPECT_EQ(pc.getAttributeNames(), (std::vector<std::string>{"p:v", "v"}));
    EXPECT_EQ(pc.getAttribute("p:v"), "1");
    EXPECT_EQ(pc.getAttribute("v"), "2");
    EXPECT_EQ(pc.toString(), "[XML p:c p:v=1 v=2]");
    EXPECT_EQ(children.get(3).getAttribute("u:w"), "3");
}

}  // namespace
}  // namespace tavix
