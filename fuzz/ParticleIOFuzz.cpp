// The particle-document reader must turn any bytes into a particle system or its load failure, and the
// system it builds must run: never a crash, a hang or an unbounded allocation.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/particles/ParticleIO.h"
#include "org/brenlo/tavix/particles/ParticleRandom.h"
#include "support/RecordingLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const kxtest::RecordingLog quiet(kxtest::RecordingLog::KEEP_NOTHING);
    tavix::ParticleRandom::seed(size);
    try {
        auto document = tavix::ParticleIO::parseDocument({data, size});
        auto system = tavix::ParticleIO::loadConfiguredSystem("FUZZ", *document, std::nullopt);
        for (int frame = 0; frame < 20; ++frame) system->update(16);
    } catch (const tavix::TavixException&) {
    }
    return 0;
}
