// The text reader must turn any bytes into texts and conversations or its parse failure: never a crash,
// a hang or any other kind of error. The bytes reach it as a resource, the way the game's files do.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "kx/data/Dictionary.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "org/brenlo/tavix/util/ResourceLocation.h"

namespace {

constexpr const char* FOLDER = "fuzz-input/";

// Serves the current input under FOLDER + "input.xml".
class InputLocation : public tavix::ResourceLocation {
public:
    std::optional<std::string> getResource(const std::string& path) override {
        if (path != std::string(FOLDER) + "input.xml") return std::nullopt;
        return "fuzz:" + path;
    }
    std::unique_ptr<std::istream> getResourceAsStream(const std::string& path) override {
        if (!getResource(path)) return nullptr;
        return std::make_unique<std::istringstream>(bytes);
    }
    std::string bytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::shared_ptr<InputLocation> input = [] {
        auto location = std::make_shared<InputLocation>();
        tavix::ResourceLoader::addResourceLocation(location);
        return location;
    }();
    input->bytes.assign(reinterpret_cast<const char*>(data), size);
    try {
        kx::Dictionary dictionary(FOLDER, {"input"});
        // Identifiers the game asks for, and one built from the input.
        std::string probe(reinterpret_cast<const char*>(data), size < 16 ? size : 16);
        for (const std::string& id : {std::string("a"), std::string("CONV_a"), probe}) {
            if (auto text = dictionary.get(id)) kx::Dictionary::format(*text, "x");
            if (auto* conversation = dictionary.getConversation(id)) {
                for (const auto& line : *conversation) kx::Dictionary::format(line.text, line.chr + line.emo);
            }
        }
    } catch (const tavix::TavixException&) {
    }
    return 0;
}
