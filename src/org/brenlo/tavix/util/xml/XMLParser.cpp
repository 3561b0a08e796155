#include "org/brenlo/tavix/util/xml/XMLParser.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "org/brenlo/tavix/util/xml/TavixXMLException.h"

namespace tavix {

namespace {

struct DocumentFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

std::shared_ptr<xmlDoc> read(std::istream& in) {
    std::vector<char> bytes;
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
        if (bytes.size() > ResourceLoader::MAX_RESOURCE_BYTES || bytes.size() > std::size_t(INT_MAX)) {
            throw std::runtime_error("Document too large");
        }
    }
    // No entity substitution, no DTD loading, no network, and the reader's default depth and size limits.
    xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "document.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        const xmlError* error = xmlGetLastError();
        std::string message = error && error->message ? error->message : "unreadable document";
        while (!message.empty() && message.back() == '\n') message.pop_back();
        throw std::runtime_error(message);
    }
    std::shared_ptr<xmlDoc> owned(doc, DocumentFree());
    if (!xmlDocGetRootElement(doc)) throw std::runtime_error("no root element");
    return owned;
}

}  // namespace

XMLElement XMLParser::parse(const std::string& ref) {
    std::unique_ptr<std::istream> in = ResourceLoader::getResourceAsStream(ref);
    return parse(ref, *in);
}

XMLElement XMLParser::parse(const std::string& name, std::istream& in) {
    // Written when the stream is done with, whether the document was read or not.
    struct CloseNote {
        ~CloseNote() { std::cout << "close doc" << std::endl; }
    };
    try {
        std::shared_ptr<xmlDoc> doc;
        {
            CloseNote note;
            doc = read(in);
        }
        return XMLElement(doc, xmlDocGetRootElement(doc.get()));
    } catch (const std::exception&) {
        throw TavixXMLException("Failed to parse document: " + name, std::current_exception());
    }
}

}  // namespace tavix
