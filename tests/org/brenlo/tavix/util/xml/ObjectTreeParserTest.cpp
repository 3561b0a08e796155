/*
 * Checks how ObjectTreeParser turns an XML document into objects through classes registered with
 * XMLClass: element names pick a class, attributes reach setters or fields, and child elements
 * reach an add operation. SetUp registers a Shape base class whose hooks receive each element's
 * name and text, two constructible subclasses, and a Fixed class with no constructor. Each test
 * parses through a parser built with the "test" prefix, so elements resolve as "test." plus their
 * name. The tests cover successful trees, ignored elements, parsing onto an existing object, and
 * the message and cause of each failure.
 */
#include "org/brenlo/tavix/util/xml/ObjectTreeParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "org/brenlo/tavix/util/xml/TavixXMLException.h"
#include "support/RecordingLog.h"

namespace tavix {
namespace {

// Base class for the registered shapes; its two setters are bound in SetUp as the element-name and
// element-content hooks, which the subclasses inherit.
struct Shape {
    virtual ~Shape() = default;
    std::string elementName;
    std::string content;
    void setXMLElementName(const std::string& name) { elementName = name; }
    void setXMLElementContent(const std::string& text) { content = text; }
};

// Offers one member for each way an attribute can arrive: a one-argument setter, a public field,
// an operation with two arguments, and a setter that throws or takes a vector.
struct Box : Shape {
    int x = 0;
    int X = 0;  // the field the two-argument setter leaves to
    int w = 0;
    float ratio = 0;
    bool visible = false;
    std::string label;
    std::vector<std::shared_ptr<Shape>> parts;
    void setX(int v) { x = v; }
    void setLabel(const std::string& v) { label = v; }
    // Lets the failure test see that an exception thrown by a setter becomes the cause of the
    // parser's exception.
    void setFail(int) { throw std::runtime_error("refused"); }
    // Its parameter type has no primitive conversion, so any "ref" attribute fails to convert.
    void setRef(std::vector<int>) {}
    void addPart(std::shared_ptr<Shape> part) { parts.push_back(std::move(part)); }
};

struct Ball : Shape {
    double radius = 0;
};

struct Fixed {
    int n = 0;
};

class ObjectTreeParserTest : public ::testing::Test {
protected:
    // Registering again for each test is assumed to replace the earlier definitions, since every
    // test goes through this fixture.
    void SetUp() override {
        XMLClass& shape = XMLClass::define<Shape>("test.shape")
                              .elementName(&Shape::setXMLElementName)
                              .elementContent(&Shape::setXMLElementContent);
        // The adder accepts children whose class is shape or derives from it, so both ball and box
        // children can be added.
        XMLClass::define<Box, Shape>("test.box", shape)
            .constructor<Box>()
            .setter("setX", &Box::setX)
            .setter("setLabel", &Box::setLabel)
            .setter("setFail", &Box::setFail)
            .setter("setRef", &Box::setRef)
            .operation("setW", 2)
            .field("w", &Box::w)
            .field("ratio", &Box::ratio)
            .field("visible", &Box::visible)
            .adder("addPart", shape, &Box::addPart);
        XMLClass::define<Ball, Shape>("test.ball", shape).constructor<Ball>().field("radius", &Ball::radius);
        // Registered without a constructor, so an element mapped here can only fill an object it
        // is given, as parseOnto does.
        XMLClass::define<Fixed>("test.fixed").field("n", &Fixed::n);
        // Lowercase while the adder is registered as "addPart"; the first test expects both
        // children added, so the parser matches the two names.
        parser.setAddMethodName("addpart");
    }

    // The parser writes "close doc" to stdout on each parse, so capture begins before the parse
    // and is ended on both paths. Rethrowing after the capture ends keeps the next test's output
    // from being swallowed.
    XMLObject parse(const std::string& text) {
        std::istringstream in(text);
        testing::internal::CaptureStdout();
        try {
            XMLObject out = parser.parse("doc.xml", in);
            testing::internal::GetCapturedStdout();
            return out;
        } catch (...) {
            testing::internal::GetCapturedStdout();
            throw;
        }
    }
    // Turns a failing parse into "message | cause", with the cause present only when getCause is
    // set. "no failure" is returned when nothing throws, so a document that parses shows up as a
    // mismatch.
    std::string failure(const std::string& text) {
        try {
            parse(text);
        } catch (const TavixXMLException& e) {
            std::string out = e.what();
            if (e.getCause()) {
                try {
                    std::rethrow_exception(e.getCause());
                } catch (const std::exception& cause) {
                    out += " | " + std::string(cause.what());
                }
            }
            return out;
        }
        return "no failure";
    }

    ObjectTreeParser parser{"test"};
};

// X='3' reaches setX and leaves the field X at 0; w='4' reaches the field because the setW
// operation takes two arguments. Ratio reaches the field ratio, and visible='True' reads as true.
TEST_F(ObjectTreeParserTest, BuildsTheTreeThroughSettersFieldsAndAddOperations) {
    kxtest::RecordingLog log;
    XMLObject root = parse(
        "<box X='3' w='4' label='top' Ratio='0.5' visible='True' colour='red'>hello"
        "<ball radius='2.5'/><box x='-1'/></box>");
    ASSERT_EQ(root.type, XMLClass::forName("test.box"));
    auto box = root.as<Box>();
    EXPECT_EQ(box->x, 3) << "x reaches setX ignoring case";
    EXPECT_EQ(box->w, 4) << "the two-argument setW is skipped for the field";
    EXPECT_EQ(box->label, "top");
    EXPECT_EQ(box->ratio, 0.5f);
    EXPECT_TRUE(box->visible);
    EXPECT_EQ(box->elementName, "box");
    EXPECT_EQ(box->content, "hello");
    // The unknown attribute colour is logged once at INFO level and skipped rather than failing
    // the parse.
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(),
                         "INFO:Unable to find property on: test.box for attribute: colour"),
              1);
    // The ball and the inner box are both added; the element text "hello" went to the content hook
    // instead.
    EXPECT_EQ(box->parts.size(), 2u);
}

TEST_F(ObjectTreeParserTest, IgnoredElementsMakeNothing) {
    parser.addIgnoredElement("ignored");
    // Nothing inside the ignored element is built, not even the unmapped element nothing. The
    // parts keep document order, ball first.
    XMLObject root = parse("<box><ball radius='2.5'/><ignored><nothing/></ignored><box x='-1'/></box>");
    auto box = root.as<Box>();
    ASSERT_EQ(box->parts.size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<Ball>(box->parts[0])->radius, 2.5);
    EXPECT_EQ(std::dynamic_pointer_cast<Box>(box->parts[1])->x, -1);
    EXPECT_EQ(box->parts[1]->elementName, "box");
}

TEST_F(ObjectTreeParserTest, MappingsOntoTargetsAndAddOperationsThatAcceptNothing) {
    kxtest::RecordingLog log;
    // With no prefix, elements resolve only through the explicit mappings.
    ObjectTreeParser plain;
    plain.addElementMapping("thing", *XMLClass::forName("test.ball"));
    plain.addElementMapping("holder", *XMLClass::forName("test.fixed"));
    auto target = std::make_shared<Fixed>();
    std::istringstream in("<holder n='9'><thing/></holder>");
    testing::internal::CaptureStdout();
    // The parser fills the given target instead of constructing a Fixed, which would fail because
    // Fixed has no constructor.
    XMLObject out = plain.parseOnto("doc.xml", in, XMLObject::of(target, *XMLClass::forName("test.fixed")));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.object, target);
    EXPECT_EQ(target->n, 9);
    // Fixed has no add operation, so the ball child is logged and dropped. The text after "@"
    // varies, so only the start and the end of the line are checked.
    bool logged = std::any_of(log.lines().begin(), log.lines().end(), [](const std::string& line) {
        return line.rfind("INFO:Unable to find method to add: test.ball@", 0) == 0 &&
               line.find(" to test.fixed") != std::string::npos;
    });
    EXPECT_TRUE(logged);
}

// Each document fails at a different stage: mapping, construction, conversion with its cause, an
// unsupported type, a throwing setter, and the reader itself.
TEST_F(ObjectTreeParserTest, FailuresNameTheirCause) {
    const std::pair<const char*, const char*> cases[] = {
        {"<foo/>", "Unable to map element foo to a class, define the mapping"},
        {"<box><fixed/></box>",
         "Unable to instance test.fixed for element fixed, no zero parameter constructor? | test.fixed has no "
         "constructor"},
        {"<box x='a'/>", "Failed to convert: a to the expected primitive type: int | For input string: \"a\""},
        {"<box ref='1'/>", "Failed to convert: 1 to the expected primitive type: object | Unsupported primitive: object"},
        {"<box fail='1'/>", "Failed to invoke: setFail for an XML attribute, is it valid? | refused"},
        {"<box", "Failed to parse document: doc.xml"},
    };
    for (auto [text, expected] : cases) {
        std::string got = failure(text);
        // When the expected text has no cause, any cause is cut off before comparing, because the
        // reader's own message for "<box" is not fixed here.
        if (std::string(expected).find(" | ") == std::string::npos) got = got.substr(0, got.find(" | "));
        EXPECT_EQ(got, expected) << text;
    }
}

TEST(ObjectTreeParserValues, TypeValue) {
    EXPECT_EQ(std::get<bool>(ObjectTreeParser::typeValue("TRUE", XMLType::BOOLEAN)), true);
    // Anything other than a case-insensitive "true" reads as false here instead of failing.
    EXPECT_EQ(std::get<bool>(ObjectTreeParser::typeValue("yes", XMLType::BOOLEAN)), false);
    EXPECT_EQ(std::get<long long>(ObjectTreeParser::typeValue("9000000000", XMLType::LONG)), 9000000000LL);
    EXPECT_EQ(std::get<std::string>(ObjectTreeParser::typeValue(" a ", XMLType::TEXT)), " a ");
    // 2147483648 is one more than the largest int, so it cannot convert to INT although it would
    // fit LONG.
    EXPECT_THROW(ObjectTreeParser::typeValue("2147483648", XMLType::INT), TavixXMLException);
}

}  // namespace
}  // namespace tavix
