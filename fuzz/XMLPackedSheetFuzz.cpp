// The atlas reader must turn any bytes into sprite rectangles or its parse failure: never a crash,
// a hang or any other kind of error.
#include <cstddef>
#include <cstdint>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/XMLPackedSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        tavix::XMLPackedSheet::parse({data, size});
    } catch (const tavix::TavixException&) {
    }
    return 0;
}
