// The packed-sheet definition reader must turn any bytes into sections or its format failure: never a
// crash, a hang or any other kind of error.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "org/brenlo/tavix/PackedSpriteSheet.h"
#include "org/brenlo/tavix/TavixException.h"
#include "support/RecordingLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Failures are logged before they are raised; the fuzzer has no use for the lines.
    static const kxtest::RecordingLog quiet(kxtest::RecordingLog::KEEP_NOTHING);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        tavix::PackedSpriteSheet::Definitions definitions = tavix::PackedSpriteSheet::read(in);
        for (const auto& [name, section] : definitions.sections) {
            if (section.tilesx < 1 || section.tilesy < 1 || section.name != name) __builtin_trap();
        }
    } catch (const tavix::TavixException&) {
    }
    return 0;
}
