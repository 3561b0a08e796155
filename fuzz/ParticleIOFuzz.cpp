// The particle-document reader must turn any bytes into a particle system or its load failure, and the
// system it builds must run: never a crash, a hang or an unbounded allocation.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/particles/ParticleIO.h"
#include "org/brenlo/tavix/particles/ParticleRandom.h"
#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/LogSystem.h"

namespace {

struct Silent : tavix::LogSystem {
    void debug(const std::string&) override {}
    void error(const std::string&) override {}
    void error(const std::string&, const std::exception&) override {}
    void error(const std::exception&) override {}
    void info(const std::string&) override {}
    void warn(const std::string&) override {}
    void warn(const std::string&, const std::exception&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        tavix::Log::setLogSystem(std::make_shared<Silent>());
        return true;
    }();
    (void)quiet;
    tavix::ParticleRandom::seed(size);
    try {
        auto document = tavix::ParticleIO::parseDocument({data, size});
        auto system = tavix::ParticleIO::loadConfiguredSystem("FUZZ", *document, std::nullopt);
        for (int frame = 0; frame < 20; ++frame) system->update(16);
    } catch (const tavix::TavixException&) {
    }
    return 0;
}
