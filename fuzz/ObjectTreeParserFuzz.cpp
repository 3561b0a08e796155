// The XML object-tree reader must survive any document: no crash, no unbounded recursion, every failure
// a TavixXMLException.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/xml/ObjectTreeParser.h"
#include "org/brenlo/tavix/util/xml/TavixXMLException.h"
#include "org/brenlo/tavix/util/xml/XMLElementList.h"
#include "org/brenlo/tavix/util/xml/XMLParser.h"

namespace {

// Node is what the object-tree parser builds for each "item" element; its fields span int, double,
// bool, long long, float and string, so each typed conversion the registration below names gets
// reached.
struct Node {
    int x = 0;
    double size = 0;
    bool on = false;
    long long big = 0;
    float ratio = 0;
    std::string label;
    std::string name;
    std::vector<std::shared_ptr<Node>> children;
    void setX(int v) { x = v; }
    void setLabel(const std::string& v) { label = v; }
    void setXMLElementName(const std::string& v) { name = v; }
    void add(std::shared_ptr<Node> child) { children.push_back(std::move(child)); }
};

const tavix::XMLClass& nodeClass() {
    // The class is registered once, on the first call, and held in a function-local static, so
    // every later input reuses the same "fuzz.node" definition.
    static const tavix::XMLClass& type = [] () -> tavix::XMLClass& {
        auto& c = tavix::XMLClass::define<Node>("fuzz.node");
        c.constructor<Node>()
            .setter("setX", &Node::setX)
            .setter("setLabel", &Node::setLabel)
            .operation("setSize", 2)
            .field("size", &Node::size)
            .field("on", &Node::on)
            .field("big", &Node::big)
            .field("ratio", &Node::ratio)
            .elementName(&Node::setXMLElementName);
        // Naming c as its own child class lets items nest inside items, so the input alone decides
        // how deep the built tree goes.
        c.adder("add", c, &Node::add);
        return c;
    }();
    return type;
}

// Walks every element and reads every attribute in each typed form.
void readAll(const tavix::XMLElement& e) {
    (void)e.toString();
    (void)e.getContent();
    for (const std::string& a : e.getAttributeNames()) {
        // Each typed read is caught on its own, so an attribute that fails as an int is still
        // tried as a double and a boolean.
        try { (void)e.getIntAttribute(a); } catch (const tavix::TavixXMLException&) {}
        try { (void)e.getDoubleAttribute(a); } catch (const tavix::TavixXMLException&) {}
        try { (void)e.getBooleanAttribute(a); } catch (const tavix::TavixXMLException&) {}
    }
    const tavix::XMLElementList& children = e.getChildren();
    // Recursion follows the parsed tree, one frame per nesting level of the document.
    for (std::size_t i = 0; i < children.size(); i++) readAll(children.get(i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tavix::Log::setVerbose(false);
    // Every parse writes a line on standard output; at fuzzing speed that is only noise.
    static bool quiet = (std::cout.rdbuf(nullptr), std::cerr.rdbuf(nullptr), true);
    (void)quiet;
    // The bytes are copied once so both parsers read the same text from separate streams.
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        std::istringstream in(text);
        // The plain parse is walked in full; its failure is caught separately so the object-tree
        // parse below still runs on every input.
        readAll(tavix::XMLParser().parse("fuzz.xml", in));
    } catch (const tavix::TavixXMLException&) {
    }
    try {
        tavix::ObjectTreeParser parser("fuzz");
        // Only "item" is mapped and "skip" ignored; any other element name exercises how the
        // parser treats elements it was not told about.
        parser.addElementMapping("item", nodeClass());
        parser.addIgnoredElement("skip");
        std::istringstream in(text);
        parser.parse("fuzz.xml", in);
    } catch (const tavix::TavixXMLException&) {
    }
    return 0;
}
