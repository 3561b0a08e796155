/*
 * Builds the text table and the conversation table from a fixed list of files. Each file is parsed
 * with its white space kept, and every "item" element in it, the root included, is filed by its
 * id. Assignment into the maps lets a later item or file replace an earlier one with the same id.
 * An id starting "CONV_" becomes a conversation of its direct "txt" children; any other id becomes
 * a text. Lookups return none or null instead of failing, and format fills "{0}" placeholders.
 */
#include "kx/data/Dictionary.h"

#include <functional>
#include <libxml/tree.h>
#include <stdexcept>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "org/brenlo/tavix/util/xml/XMLDocumentReader.h"

namespace kx {

namespace {

std::string attribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    // A missing attribute and an empty one both come back as "".
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

std::string content(xmlNode* node) {
    xmlChar* value = xmlNodeGetContent(node);
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

bool named(xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// Every element of that name below `node`, in document order.
void forEachElement(xmlNode* node, const char* name, const std::function<void(xmlNode*)>& visit) {
    for (xmlNode* child = node->children; child; child = child->next) {
        if (named(child, name)) visit(child);
        // Descends into every element, matched or not, so items nested inside other items are
        // visited too.
        if (child->type == XML_ELEMENT_NODE) forEachElement(child, name, visit);
    }
}

}  // namespace

Dictionary& Dictionary::getInstance() {
    static Dictionary instance(FOLDER, {"dictionary", "help", "tutor", "story_endur", "story_puzzle", "story_zone0",
                                        "story_zone1", "story_zone2", "story_zone3", "story_zone4", "story_zone5",
                                        "story_zone6"});
    return instance;
}

Dictionary::Dictionary(const std::string& folder, const std::vector<std::string>& baseNames) : XML_PATHS(baseNames) {
    for (const auto& name : XML_PATHS) load(folder + name + ".xml");
}

void Dictionary::load(const std::string& path) {
    std::vector<unsigned char> bytes = tavix::ResourceLoader::getResourceBytes(path);
    tavix::XMLDocumentReader::Document doc;
    try {
        // Blank text is kept: the texts are laid out with their own line breaks and indentation.
        doc = tavix::XMLDocumentReader::read(bytes, path, "UTF-8");
    } catch (const std::runtime_error& e) {
        // Not logged here: main logs the failure that ends the start.
        throw tavix::TavixException("Cannot parse " + path + ": " + e.what());
    }
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (root) {
        auto item = [&](xmlNode* node) {
            std::string id = attribute(node, "id");
            // A prefix test: rfind anchored at position 0 only matches at the start.
            if (id.rfind("CONV_", 0) == 0) {
                Conversation bubbles;
                for (xmlNode* child = node->children; child; child = child->next) {
                    // Only direct "txt" children count, in document order; other children of a
                    // conversation item are ignored.
                    if (named(child, "txt")) bubbles.push_back({attribute(child, "chr"), attribute(child, "emo"), content(child)});
                }
                conv_[id] = std::move(bubbles);
            } else {
                // The node's whole text content, including its descendants' text, untrimmed.
                dict_[id] = content(node);
            }
        };
        // forEachElement visits only descendants, so a root that is itself an item is handled here
        // first.
        if (named(root, "item")) item(root);
        forEachElement(root, "item", item);
    }
}

std::optional<std::string> Dictionary::get(const std::string& id) const {
    auto it = dict_.find(id);
    if (it == dict_.end()) return std::nullopt;
    return it->second;
}

const Conversation* Dictionary::getConversation(const std::string& id) const {
    auto it = conv_.find(id);
    return it == conv_.end() ? nullptr : &it->second;
}

std::string Dictionary::format(const std::string& pattern, const std::string& argument) {
    std::string out;
    std::size_t from = 0;
    // The search resumes in the pattern after each placeholder, so an argument containing "{0}" is
    // not replaced again; for "A{0}B{0}" and "x" the result is "AxBx".
    for (std::size_t at; (at = pattern.find("{0}", from)) != std::string::npos; from = at + 3) {
        out.append(pattern, from, at - from);
        out += argument;
    }
    out.append(pattern, from, std::string::npos);
    return out;
}

}  // namespace kx
