#pragma once
// An XML document read from bytes in memory as it stands: no network, no entity substitution, no DTD
// loading, within libxml2's own depth and size limits. A document that is not well formed fails with
// libxml2's reason and line, so that whoever names the file can say why.
#include <memory>
#include <span>
#include <string>

struct _xmlDoc;

namespace tavix {

class XMLDocumentReader {
public:
    struct Free {
        void operator()(_xmlDoc* doc) const;
    };
    using Document = std::unique_ptr<_xmlDoc, Free>;

    /// `url` is the document's name inside libxml2; `encoding` the one assumed, or null for what the document
    /// says. Fails with std::runtime_error "line N: " and libxml2's message.
    static Document read(std::span<const unsigned char> bytes, const std::string& url,
                         const char* encoding = nullptr);
};

}  // namespace tavix
