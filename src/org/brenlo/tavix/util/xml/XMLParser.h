#pragma once
// Reads an XML document into a tree of XMLElement. Entities are not expanded, nothing is fetched from
// the network, and nesting is bounded by the reader's depth limit.
#include <istream>
#include <string>

#include "org/brenlo/tavix/util/xml/XMLElement.h"

namespace tavix {

class XMLParser {
public:
    /// The resource's root element; fails with "Failed to parse document: " + ref.
    XMLElement parse(const std::string& ref);
    /// Reads the stream to its end; writes "close doc" on standard output.
    XMLElement parse(const std::string& name, std::istream& in);
};

}  // namespace tavix
