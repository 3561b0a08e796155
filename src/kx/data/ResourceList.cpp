/*
 * Turns the resource list's bytes into Items. The document is parsed, and every "item" element is
 * gathered with an explicit stack, so deep nesting needs no recursion. Each element's attributes
 * and full text are copied into plain strings before the document is released. Item::number checks
 * one attribute as a bounded decimal integer and names the item's type and id in every failure.
 */
#include "kx/data/ResourceList.h"

#include <libxml/tree.h>

#include <charconv>
#include <memory>
#include <stdexcept>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/util/xml/XMLDocumentReader.h"

namespace kx {

namespace {

std::string text(xmlChar* owned) {
    // Null (no value) becomes ""; otherwise the libxml2 buffer is freed once it is copied.
    if (!owned) return "";
    std::string out(reinterpret_cast<const char*>(owned));
    xmlFree(owned);
    return out;
}

ResourceList::Item readItem(xmlNode* element) {
    ResourceList::Item item;
    for (xmlAttr* a = element->properties; a; a = a->next) {
        std::string name(reinterpret_cast<const char*>(a->name));
        item.attributes[name] = text(xmlNodeListGetString(element->doc, a->children, 1));
    }
    // Read from the map after it is filled, so an item lacking type or id gets "".
    item.type = item.attribute("type");
    item.id = item.attribute("id");
    item.text = text(xmlNodeGetContent(element));
    return item;
}

// Depth first, parents before their children: document order without recursion.
void collect(xmlNode* root, std::vector<ResourceList::Item>& items) {
    std::vector<xmlNode*> pending{root};
    while (!pending.empty()) {
        xmlNode* node = pending.back();
        pending.pop_back();
        if (node->type != XML_ELEMENT_NODE) continue;
        if (xmlStrEqual(node->name, BAD_CAST "item")) {
            // Checked before each push: exactly MAX_ITEMS items are accepted, and the next one
            // fails.
            if (items.size() >= ResourceList::MAX_ITEMS) throw tavix::TavixException("Resource list has too many items");
            items.push_back(readItem(node));
        }
        std::vector<xmlNode*> children;
        for (xmlNode* c = node->children; c; c = c->next) children.push_back(c);
        // Children are pushed in reverse so the first child is popped next: for children a, b, c
        // the stack ends c, b, a.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

}  // namespace

std::string ResourceList::Item::attribute(const std::string& name) const {
    auto found = attributes.find(name);
    return found == attributes.end() ? "" : found->second;
}

int ResourceList::Item::number(const std::string& name, int min, int max) const {
    auto found = attributes.find(name);
    std::string where = " of item " + type + " " + id;
    if (found == attributes.end()) throw tavix::TavixException("Missing number " + name + where);
    const std::string& value = found->second;
    long long parsed = 0;
    const char* first = value.data();
    const char* last = value.data() + value.size();
    // from_chars takes no plus sign, so one leading '+' is skipped here: "+7" reads 7, while "++7"
    // and "+" fail as malformed.
    if (first != last && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, parsed);
    // Spaces, trailing text or a value beyond long long also end up here as malformed.
    if (value.empty() || error != std::errc() || end != last) {
        throw tavix::TavixException("Malformed number " + name + "=\"" + value + "\"" + where);
    }
    // For value "12" with min 0 and max 10 the message is "Number out of range n=12 (0 to 10) of
    // item T I".
    if (parsed < min || parsed > max) {
        throw tavix::TavixException("Number out of range " + name + "=" + value + " (" + std::to_string(min) + " to " +
                                    std::to_string(max) + ")" + where);
    }
    return static_cast<int>(parsed);
}

std::vector<ResourceList::Item> ResourceList::parse(std::span<const unsigned char> bytes, const std::string& name) {
    tavix::XMLDocumentReader::Document doc;
    try {
        doc = tavix::XMLDocumentReader::read(bytes, name);
    } catch (const std::runtime_error&) {
        throw tavix::TavixException("Failed to parse the resource list: " + name, std::current_exception());
    }
    xmlNode* root = xmlDocGetRootElement(doc.get());
    std::vector<Item> items;
    // A document without a root element yields an empty list.
    if (root) collect(root, items);
    return items;
}

}  // namespace kx
