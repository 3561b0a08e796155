// The font-file reader must turn any bytes into a glyph table or one of its failures (a run-time error):
// never a crash, a hang, an out-of-range access or any other kind of error.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "org/brenlo/tavix/AngelCodeFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        tavix::AngelCodeFont::Definition definition = tavix::AngelCodeFont::parseFnt(in, "fuzz.fnt");
        if (definition.chars.size() > tavix::AngelCodeFont::MAX_CHAR + 1) __builtin_trap();
        // Every kerning array must be searchable for any code.
        for (const auto& def : definition.chars) {
            if (def) {
                for (int code : {0, 32, 125, 255, 256, 381, 800}) def->getKerning(code);
            }
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
