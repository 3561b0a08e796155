/*
 * Turns a location's text into a path or an open stream: getFile strips the scheme, and openStream
 * reads "file:" locations as files and "pack:" locations through ClasspathLocation. Every other
 * scheme, and any location that cannot be opened, fails with a TavixException naming the text.
 */
#include "org/brenlo/tavix/util/URL.h"

#include <fstream>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/util/ClasspathLocation.h"

namespace tavix {

namespace {

constexpr std::string_view FILE_SCHEME = "file:";
constexpr std::string_view PACK_SCHEME = "pack:";

// rfind from position 0 can only match at index 0, so this is a prefix test that never scans the
// rest of the text.
bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::string URL::getFile() const {
    if (startsWith(text, FILE_SCHEME)) return text.substr(FILE_SCHEME.size());
    if (startsWith(text, PACK_SCHEME)) return text.substr(PACK_SCHEME.size());
    std::size_t colon = text.find(':');
    return colon == std::string::npos ? text : text.substr(colon + 1);
}

std::unique_ptr<std::istream> URL::openStream() const {
    if (startsWith(text, FILE_SCHEME)) {
        // Binary mode hands over the file's bytes without newline translation.
        auto in = std::make_unique<std::ifstream>(getFile(), std::ios::binary);
        if (!*in) throw TavixException("Unable to open: " + text);
        return in;
    }
    if (startsWith(text, PACK_SCHEME)) {
        std::unique_ptr<std::istream> in = ClasspathLocation().getResourceAsStream(getFile());
        if (!in) throw TavixException("Unable to open: " + text);
        return in;
    }
    // getFile accepts other schemes, but they are never opened here.
    throw TavixException("Unsupported URL: " + text + " (only file: and pack: locations are read)");
}

}  // namespace tavix
