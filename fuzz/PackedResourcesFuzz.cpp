// The archive reader must never read outside the bytes it is given.
#include <cstddef>
#include <cstdint>

#include "org/brenlo/tavix/util/PackedResources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tavix::PackedResources pack(data, size);
    for (auto& name : pack.names()) {
        auto bytes = pack.find(name);
        if (bytes && !bytes->empty()) {
            volatile unsigned char sink = (*bytes)[bytes->size() - 1];
            (void)sink;
        }
    }
    return 0;
}
