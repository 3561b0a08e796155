// The resource-list reader must turn any bytes into items or its parse failure, and an item's numbers into
// values or an item error: never a crash, a hang or any other kind of error.
#include <cstddef>
#include <cstdint>

#include "kx/data/ResourceList.h"
#include "org/brenlo/tavix/TavixException.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        for (const auto& item : kx::ResourceList::parse({data, size})) {
            for (const char* name : {"width", "height", "spacing", "frames", "duration", "sprite", "sx", "sy"}) {
                try {
                    item.number(name, -100000, 100000);
                } catch (const tavix::TavixException&) {
                }
            }
        }
    } catch (const tavix::TavixException&) {
    }
    return 0;
}
