#pragma once
// The resource list: every "item" element of the document, at any depth, in document order, with its
// attributes and its whole text. Reading it needs no display; making the resources is Config's work.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace kx {

class ResourceList {
public:
    struct Item {
        std::string type;
        std::string id;
        /// Every attribute, type and id included.
        std::map<std::string, std::string> attributes;
        /// The element's whole text, untrimmed.
        std::string text;

        /// The attribute as a decimal integer in [min, max]; fails with a TavixException naming the item when
        /// it is missing, not a plain decimal number, or out of range.
        int number(const std::string& name, int min, int max) const;
        /// The attribute, or "" when absent.
        std::string attribute(const std::string& name) const;
    };

    /// Lists are small; a document with more items is refused rather than read into memory.
    static constexpr std::size_t MAX_ITEMS = 100000;

    /// Fails with "Failed to parse the resource list: " + name, libxml2's reason as the cause, when the bytes
    /// are not a well-formed document.
    static std::vector<Item> parse(std::span<const unsigned char> bytes, const std::string& name = "resources.xml");
};

}  // namespace kx
