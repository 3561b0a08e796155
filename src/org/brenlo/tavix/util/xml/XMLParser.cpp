/*
 * Turns a resource or a stream into the root XMLElement of a libxml document. parse(ref) opens the
 * resource and passes its stream to parse(name, in). That overload buffers the whole stream, has
 * XMLDocumentReader build the document and requires a root element. The returned element shares
 * ownership of the document.
 */
#include "org/brenlo/tavix/util/xml/XMLParser.h"

#include <libxml/tree.h>

#include <climits>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "org/brenlo/tavix/util/xml/TavixXMLException.h"
#include "org/brenlo/tavix/util/xml/XMLDocumentReader.h"

namespace tavix {

namespace {

std::shared_ptr<xmlDoc> read(std::istream& in) {
    std::vector<char> bytes;
    char chunk[65536];
    // A short final chunk makes read report failure, but gcount still holds its bytes. For
    // example, 100000 bytes arrive as 65536, then 34464, and then a read of 0 ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
        // Checked after every chunk, so reading stops within one chunk of either limit and the
        // size always fits in an int.
        if (bytes.size() > ResourceLoader::MAX_RESOURCE_BYTES || bytes.size() > std::size_t(INT_MAX)) {
            throw std::runtime_error("Document too large");
        }
    }
    XMLDocumentReader::Document doc =
        XMLDocumentReader::read(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()),
                                "document.xml");
    if (!xmlDocGetRootElement(doc.get())) throw std::runtime_error("no root element");
    return std::shared_ptr<xmlDoc>(std::move(doc));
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
            // The note's scope closes right after reading, so "close doc" prints before the root
            // element is built, or during unwinding if read throws.
            CloseNote note;
            doc = read(in);
        }
        return XMLElement(doc, xmlDocGetRootElement(doc.get()));
    } catch (const std::exception&) {
        // Every std::exception, including the size and root-element failures above, becomes a
        // TavixXMLException naming the document, and the caught exception is passed along.
        throw TavixXMLException("Failed to parse document: " + name, std::current_exception());
    }
}

}  // namespace tavix
