/*
 * Reads an XML atlas description into named rectangles and cuts one sub-image of a single loaded
 * image for each. parse walks every element, collects sprite elements with name, x, y, width and
 * height attributes, and rethrows any standard exception as a TavixException. The constructor
 * finds the XML in the embedded packed resources and parses it under the resource name. It then
 * stores the cut sub-images in a map that getSprite reads.
 */
#include "org/brenlo/tavix/XMLPackedSheet.h"

#include <exception>
#include <libxml/tree.h>

#include <climits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/util/Decimal.h"
#include "org/brenlo/tavix/util/PackedResources.h"
#include "org/brenlo/tavix/util/xml/XMLDocumentReader.h"

namespace tavix {

namespace {

constexpr const char* FAILURE = "Failed to parse sprite sheet XML";

// A missing attribute throws std::invalid_argument, which parse turns into its own failure; the
// libxml copy is freed once it has been copied into the string.
std::string attribute(xmlNode* node, const char* key) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(key));
    if (!value) throw std::invalid_argument(std::string("A sprite has no attribute ") + key);
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

// Any text Decimal::parse rejects for the int range throws std::invalid_argument naming both the
// key and the offending text.
int number(xmlNode* node, const char* key) {
    std::string text = attribute(node, key);
    // No blanks, no units, nothing beyond 32 bits.
    std::optional<long long> value = Decimal::parse(text, INT_MIN, INT_MAX);
    if (!value) {
        throw std::invalid_argument(std::string("Attribute ") + key + " is not a decimal integer: \"" + text + "\"");
    }
    return static_cast<int>(*value);
}

}  // namespace

std::map<std::string, XMLPackedSheet::Area> XMLPackedSheet::parse(std::span<const unsigned char> xml,
                                                                   const std::string& document) {
    try {
        XMLDocumentReader::Document doc = XMLDocumentReader::read(xml, "sheet.xml");
        std::map<std::string, Area> areas;
        // Depth first in document order, without recursion.
        std::vector<xmlNode*> pending{xmlDocGetRootElement(doc.get())};
        while (!pending.empty()) {
            xmlNode* node = pending.back();
            pending.pop_back();
            // xmlDocGetRootElement gives null for a document without a root element, which leaves
            // the map empty.
            if (!node) continue;
            // The sibling is pushed before the children, so the children pop first and document
            // order holds; non-element nodes such as text still pass their next sibling on.
            if (node->next) pending.push_back(node->next);
            if (node->type != XML_ELEMENT_NODE) continue;
            if (node->children) pending.push_back(node->children);
            if (xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>("sprite")) != 0) continue;
            std::string name = attribute(node, "name");
            Area area{number(node, "x"), number(node, "y"), number(node, "width"), number(node, "height")};
            areas.insert_or_assign(name, area);
        }
        return areas;
    } catch (const std::exception& e) {
        // Without a document name, the current exception is nested with std::throw_with_nested,
        // where getCause finds it. With a name, the cause is a new runtime_error whose text is the
        // name, ": " and the original message, for example "hud.xml: A sprite has no attribute x".
        if (document.empty()) std::throw_with_nested(TavixException(FAILURE));
        // Which of the atlases is broken.
        throw TavixException(FAILURE, std::make_exception_ptr(std::runtime_error(document + ": " + e.what())));
    }
}

XMLPackedSheet::XMLPackedSheet(const std::string& imageRef, const std::string& xmlRef, int filter)
    : image(std::make_shared<Image>(imageRef, false, filter)) {
    // The atlas image is already loaded when a missing resource throws here.
    std::optional<std::span<const unsigned char>> xml = PackedResources::embedded().find(xmlRef);
    if (!xml) {
        throw TavixException(FAILURE, std::make_exception_ptr(std::runtime_error("Resource not found: " + xmlRef)));
    }
    for (const auto& [name, area] : parse(*xml, xmlRef)) {
        // Every rectangle is cut from the one shared atlas image, and the sprites are stored by
        // name.
        sprites[name] = image->getSubImage(area.x, area.y, area.width, area.height);
    }
}

std::shared_ptr<Image> XMLPackedSheet::getSprite(const std::string& name) {
    auto found = sprites.find(name);
    return found == sprites.end() ? nullptr : found->second;
}

}  // namespace tavix
