// The WaveData reader must survive any bytes: no crash, no read outside them, bounded memory.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "org/brenlo/tavix/openal/WaveData.h"
#include "org/brenlo/tavix/util/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tavix::Log::setVerbose(false);
    // Each refused file prints its failure; at fuzzing speed that is only noise.
    static bool quiet = (std::cerr.rdbuf(nullptr), true);
    (void)quiet;
    try {
        auto read = tavix::WaveData::create(std::vector<unsigned char>(data, data + size));
        if (read && !read->data.empty()) {
            volatile unsigned char sink = read->data.back();
            (void)sink;
        }
    } catch (const std::runtime_error&) {
        // An unsupported sample size or channel count is refused with its message.
    }
    return 0;
}
