// The Ogg decoder must survive any bytes: no crash, no hang, bounded memory.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "org/brenlo/tavix/openal/OggDecoder.h"
#include "org/brenlo/tavix/util/IOException.h"
#include "org/brenlo/tavix/util/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tavix::Log::setVerbose(false);
    tavix::OggDecoder decoder;
    // 32 << 20 is 33,554,432 bytes, the cap on decoded output for this run.
    decoder.maxBytes = std::size_t(32) << 20;
    try {
        auto in = std::make_unique<std::istringstream>(std::string(reinterpret_cast<const char*>(data), size));
        tavix::OggData out = decoder.getData(std::move(in));
        if (!out.data.empty()) {
            // Reading the last byte through a volatile keeps the access from being optimised away,
            // so the memory checker sees it.
            volatile unsigned char sink = out.data.back();
            (void)sink;
        }
    } catch (const tavix::IOException&) {
    }
    return 0;
}
