/*
 * Wraps a libxml2 element node together with shared ownership of its document, so every XMLElement
 * keeps the whole tree alive for as long as it exists. Names keep their prefixes. Attribute values
 * come from libxml2 with entity references expanded and declared defaults applied. The typed
 * getters read numbers and booleans strictly and report bad values as TavixXMLException. Each
 * element builds its list of children on first request and keeps it.
 */
#include "org/brenlo/tavix/util/xml/XMLElement.h"

#include <libxml/entities.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "org/brenlo/tavix/util/xml/TavixXMLException.h"
#include "org/brenlo/tavix/util/xml/XMLElementList.h"

namespace tavix {

namespace {

// Null reads as empty text, so a missing attribute or name gives "".
std::string text(const xmlChar* value) { return value ? reinterpret_cast<const char*>(value) : ""; }

// A name as the document writes it, with its prefix: <p:c/> and <c/> are two names.
std::string qualified(const xmlNs* ns, const xmlChar* local) {
    return ns && ns->prefix ? text(ns->prefix) + ":" + text(local) : text(local);
}

// A linear scan over the written attributes; "p:c" is found only under its prefix.
xmlAttr* findAttribute(xmlNode* element, const std::string& name) {
    for (xmlAttr* a = element->properties; a; a = a->next)
        if (qualified(a->ns, a->name) == name) return a;
    return nullptr;
}

// Text of internal entities goes into content as it does into attributes; external ones stay unread.
// The parser refuses reference loops and expansion bombs; the budget is a second guard.
void appendText(const xmlNode* first, std::string& out, int depth) {
    // The budget is 16 MiB of text, checked after each node.
    constexpr std::size_t MAX_CONTENT = std::size_t(1) << 24;
    for (const xmlNode* n = first; n; n = n->next) {
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            out += text(n->content);
        } else if (n->type == XML_ENTITY_REF_NODE && depth < 40) {
            // For an entity reference, libxml2 points children at the entity's declaration.
            const auto* entity = reinterpret_cast<const xmlEntity*>(n->children);
            if (entity && entity->type == XML_ENTITY_DECL && entity->etype == XML_INTERNAL_GENERAL_ENTITY)
                appendText(entity->children, out, depth + 1);
        }
        if (out.size() > MAX_CONTENT) throw TavixXMLException("Content too large");
    }
}

// b must already be lowercase; only a's letters are folded.
bool equalsIgnoringCase(const std::string& a, const char* b) {
    std::size_t n = std::char_traits<char>::length(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; i++) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

[[noreturn]] void notA(const std::string& text) { throw std::invalid_argument("For input string: \"" + text + "\""); }

// to_chars writes the shortest text that reads back to the same double, so a default survives the
// round trip.
std::string decimal(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Whole integers: an optional sign and ASCII digits, nothing else, within the type's range.
template <typename Int>
Int parseInteger(const std::string& text) {
    // A sign is allowed only first, so "", "+" and "-" fail, as do " 1", "1.0" and "0x10".
    std::size_t start = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (start == text.size()) notA(text);
    for (std::size_t i = start; i < text.size(); i++)
        if (text[i] < '0' || text[i] > '9') notA(text);
    Int value = 0;
    // from_chars takes '-' but not '+'.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    auto result = std::from_chars(first, text.data() + text.size(), value);
    // A value out of range fails too: "2147483648" as an int gives result_out_of_range.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) notA(text);
    return value;
}

}  // namespace

// The qualified name is worked out once, when the element is made.
XMLElement::XMLElement(std::shared_ptr<_xmlDoc> document, _xmlNode* dom)
    : document(std::move(document)), dom(dom), name(qualified(dom->ns, dom->name)) {}

std::string XMLElement::toString() const {
    std::string out = "[XML " + name;
    // Values are shown raw, without quotes.
    for (const std::string& attribute : getAttributeNames()) out += " " + attribute + "=" + getAttribute(attribute);
    return out + "]";
}

std::string XMLElement::getAttribute(const std::string& attribute) const {
    // Not written on the element: a default the document's own declarations give, if any.
    xmlAttr* found = findAttribute(dom, attribute);
    // Passing 1 to xmlNodeListGetString substitutes entity references in the value.
    xmlChar* value = found ? xmlNodeListGetString(dom->doc, found->children, 1)
                           : xmlGetNoNsProp(dom, reinterpret_cast<const xmlChar*>(attribute.c_str()));
    std::string out = text(value);
    xmlFree(value);
    return out;
}

std::string XMLElement::getAttribute(const std::string& attribute, const std::string& def) const {
    std::string value = getAttribute(attribute);
    // An empty attribute counts as missing: a="" gives def.
    return value.empty() ? def : value;
}

std::vector<std::string> XMLElement::getAttributeNames() const {
    std::vector<std::string> names;
    for (xmlAttr* a = dom->properties; a; a = a->next) names.push_back(qualified(a->ns, a->name));
    return names;
}

namespace {

bool readBoolean(const std::string& value) {
    if (equalsIgnoringCase(value, "true")) return true;
    if (equalsIgnoringCase(value, "false")) return false;
    throw TavixXMLException("Value read: '" + value + "' is not a boolean");
}

}  // namespace

bool XMLElement::getBooleanAttribute(const std::string& attribute) const {
    return readBoolean(getAttribute(attribute));
}

bool XMLElement::getBooleanAttribute(const std::string& attribute, bool def) const {
    // The default goes through readBoolean as well; an attribute that is present but not a boolean
    // still throws.
    return readBoolean(getAttribute(attribute, def ? "true" : "false"));
}

const XMLElementList& XMLElement::getChildren() const {
    // Built on the first call only; later calls return the same list. Only element nodes become
    // children, and each one shares the document.
    if (!children) {
        children = std::make_shared<XMLElementList>();
        for (xmlNode* n = dom->children; n; n = n->next)
            if (n->type == XML_ELEMENT_NODE) children->add(XMLElement(document, n));
    }
    return *children;
}

XMLElementList XMLElement::getChildrenByName(const std::string& childName) const {
    XMLElementList out;
    const XMLElementList& all = getChildren();
    for (std::size_t i = 0; i < all.size(); i++)
        if (all.get(i).getName() == childName) out.add(all.get(i));
    return out;
}

std::string XMLElement::getContent() const {
    std::string out;
    appendText(dom->children, out, 0);
    return out;
}

namespace {

// The value read as a number; a value that does not read fails naming it and the kind.
template <typename Parse>
auto readNumber(const std::string& value, const char* kind, Parse parse) {
    try {
        return parse(value);
    } catch (const std::invalid_argument&) {
        throw TavixXMLException("Value read: '" + value + "' is not " + kind, std::current_exception());
    }
}

}  // namespace

double XMLElement::getDoubleAttribute(const std::string& attribute) const {
    return readNumber(getAttribute(attribute), "a double", parseDouble);
}

double XMLElement::getDoubleAttribute(const std::string& attribute, double def) const {
    return readNumber(getAttribute(attribute, decimal(def)), "a double", parseDouble);
}

int XMLElement::getIntAttribute(const std::string& attribute) const {
    return readNumber(getAttribute(attribute), "an integer", parseInt);
}

int XMLElement::getIntAttribute(const std::string& attribute, int def) const {
    // The default is written as text and read back, so it passes the same checks as a written
    // value.
    return readNumber(getAttribute(attribute, std::to_string(def)), "an integer", parseInt);
}

int XMLElement::parseInt(const std::string& value) { return parseInteger<int>(value); }

long long XMLElement::parseLong(const std::string& value) { return parseInteger<long long>(value); }

namespace {

// The power of ten of a well-formed decimal's leading digit ("0.001" is -3, "12e5" is 6); saturates.
long long decimalExponent(const std::string& number) {
    // Trace for "0.001": the mantissa is "0.001" with 1 integer digit and its first nonzero digit
    // at index 4, giving -(4-1) = -3. For "12e5": exponent 5, first digit at 0 of 2 integer
    // digits, giving 1 + 5 = 6.
    std::size_t e = number.find_first_of("eE");
    std::string mantissa = number.substr(0, e);
    long long exponent = 0;
    if (e != std::string::npos) {
        std::size_t i = e + 1;
        bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+')) i++;
        // Saturates at 2^40, so however long the exponent, the sum cannot overflow.
        for (; i < number.size(); i++) exponent = std::min<long long>(exponent * 10 + (number[i] - '0'), 1LL << 40);
        if (negative) exponent = -exponent;
    }
    std::size_t point = mantissa.find('.');
    std::size_t integerDigits = point == std::string::npos ? mantissa.size() : point;
    std::size_t lead = mantissa.find_first_not_of("0.");
    // All zeros, such as "0.000e999", gives 0, which counts as underflow.
    if (lead == std::string::npos) return 0;
    long long position = lead < integerDigits ? static_cast<long long>(integerDigits - lead) - 1
                                              : -static_cast<long long>(lead - integerDigits);
    return position + exponent;
}

}  // namespace

// Decimal and exponent forms, "NaN" and "Infinity" with an optional sign; surrounding ASCII blanks are
// ignored.
double XMLElement::parseDouble(const std::string& value) {
    std::size_t first = 0;
    std::size_t last = value.size();
    while (first < last && static_cast<unsigned char>(value[first]) <= ' ') first++;
    while (last > first && static_cast<unsigned char>(value[last - 1]) <= ' ') last--;
    std::string body = value.substr(first, last - first);
    bool negative = !body.empty() && body[0] == '-';
    std::string unsigned_ = !body.empty() && (body[0] == '-' || body[0] == '+') ? body.substr(1) : body;
    // Only the exact spellings "NaN" and "Infinity" count; a sign before NaN is accepted and
    // ignored.
    if (unsigned_ == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (unsigned_ == "Infinity") return negative ? -HUGE_VAL : HUGE_VAL;
    // Requiring a digit or '.' first rejects from_chars's own "inf" and "nan" spellings and a
    // second sign such as "+-1".
    if (unsigned_.empty() || !(std::isdigit(static_cast<unsigned char>(unsigned_[0])) || unsigned_[0] == '.')) {
        notA(value);
    }
    double result = 0;
    // general accepts both fixed and exponent forms.
    auto parsed = std::from_chars(unsigned_.data(), unsigned_.data() + unsigned_.size(), result,
                                  std::chars_format::general);
    // Trailing text fails: "1.5x" is not a double.
    if (parsed.ec == std::errc::invalid_argument || parsed.ptr != unsigned_.data() + unsigned_.size()) notA(value);
    // Out of range: from_chars leaves the value; overflow reads as infinity, underflow as zero.
    if (parsed.ec == std::errc::result_out_of_range) result = decimalExponent(unsigned_) < 0 ? 0.0 : HUGE_VAL;
    // Negating last makes "-0" read as negative zero.
    return negative ? -result : result;
}

}  // namespace tavix
