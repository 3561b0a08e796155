/*
 * Parses an in-memory buffer with libxml2 through a parser context of its own and returns the
 * document in a unique_ptr that frees it with xmlFreeDoc. When nothing is produced, the context's
 * last error becomes a std::runtime_error carrying the line number.
 */
#include "org/brenlo/tavix/util/xml/XMLDocumentReader.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <stdexcept>

namespace tavix {

// Defined here so the header can name _xmlDoc without including libxml2.
void XMLDocumentReader::Free::operator()(_xmlDoc* doc) const { xmlFreeDoc(doc); }

XMLDocumentReader::Document XMLDocumentReader::read(std::span<const unsigned char> bytes, const std::string& url,
                                                    const char* encoding) {
    // xmlCtxtReadMemory takes an int length, so larger buffers are refused before the cast.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw std::runtime_error("The document is too large");
    // A parser of its own keeps its last error, whatever other documents are read meanwhile.
    std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> parser(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!parser) throw std::runtime_error("out of memory");
    Document doc(xmlCtxtReadMemory(parser.get(), reinterpret_cast<const char*>(bytes.data()),
                                   static_cast<int>(bytes.size()), url.c_str(), encoding,
                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (doc) return doc;
    const xmlError* error = xmlCtxtGetLastError(parser.get());
    // A failure with no recorded message still fails, with a fixed text.
    if (!error || !error->message) throw std::runtime_error("unreadable document");
    std::string message = "line " + std::to_string(error->line) + ": " + error->message;
    while (!message.empty() && message.back() == '\n') message.pop_back();
    throw std::runtime_error(message);
}

}  // namespace tavix
