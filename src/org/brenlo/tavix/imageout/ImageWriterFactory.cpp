/*
 * Maps format names to writers in one process-wide table. The table is built on first use: the
 * general stb writer is shared under each name it reports, then "tga" is replaced by the engine's
 * TGAWriter. registerWriter can add or replace entries. Lookup tries the exact name, then its
 * lower-case form, then its upper-case form.
 */
#include "org/brenlo/tavix/imageout/ImageWriterFactory.h"

#include <algorithm>
#include <cctype>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/imageout/ImageIOWriter.h"
#include "org/brenlo/tavix/imageout/TGAWriter.h"

namespace tavix {

namespace {

std::string mapCase(std::string s, int (*f)(int)) {
    // f takes an int, so each char is first converted to unsigned char to keep bytes above 127 out
    // of negative values.
    std::transform(s.begin(), s.end(), s.begin(), [f](unsigned char c) { return static_cast<char>(f(c)); });
    return s;
}

}  // namespace

std::map<std::string, std::shared_ptr<ImageWriter>>& ImageWriterFactory::writers() {
    // A function-local static is built once on the first call, even with concurrent callers.
    static std::map<std::string, std::shared_ptr<ImageWriter>> table = [] {
        std::map<std::string, std::shared_ptr<ImageWriter>> t;
        auto general = std::make_shared<ImageIOWriter>();
        for (const std::string& name : ImageIOWriter::getWriterFormatNames()) t[name] = general;
        // Set after the loop so it overrides the general writer's own "tga" entry.
        t["tga"] = std::make_shared<TGAWriter>();
        return t;
    }();
    return table;
}

void ImageWriterFactory::registerWriter(const std::string& format, std::shared_ptr<ImageWriter> writer) {
    writers()[format] = std::move(writer);
}

std::shared_ptr<ImageWriter> ImageWriterFactory::getWriterForFormat(const std::string& format) {
    auto& table = writers();
    // "Png" is tried as "Png", then as "png", which is found; a name registered in mixed case is
    // only matched exactly.
    for (const std::string& name : {format, mapCase(format, std::tolower), mapCase(format, std::toupper)}) {
        auto it = table.find(name);
        if (it != table.end()) return it->second;
    }
    throw TavixException("No image writer available for: " + format);
}

std::vector<std::string> ImageWriterFactory::getSupportedFormats() {
    std::vector<std::string> names;
    // std::map iterates in sorted key order, so the names come out sorted.
    for (const auto& entry : writers()) names.push_back(entry.first);
    return names;
}

}  // namespace tavix
