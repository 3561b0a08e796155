#include "org/brenlo/tavix/openal/MODSound.h"

#include <sys/stat.h>

#include <stdexcept>
#include <vector>

#include "org/brenlo/tavix/openal/OpenALMODPlayer.h"
#include "org/brenlo/tavix/util/IOException.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "org/brenlo/tavix/openal/StreamSound.h"

namespace tavix {

OpenALMODPlayer& MODSound::player() {
    static OpenALMODPlayer shared;
    return shared;
}

MODSound::MODSound(std::shared_ptr<SoundStore> owner, std::unique_ptr<std::istream> in) {
    store = std::move(owner);
    if (!in) throw IOException("No module stream");
    std::vector<char> bytes;
    char chunk[8192];
    while (*in) {
        in->read(chunk, sizeof chunk);
        std::streamsize n = in->gcount();
        if (n <= 0) break;
        if (bytes.size() + std::size_t(n) > MAX_MODULE_BYTES) throw IOException("Module too large");
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    module = xmp_create_context();
    if (!module) throw IOException("Module player unavailable");
    // The player's unpackers set the process's umask to 0177 for a temporary file and, where the data is no
    // module, leave it so: every file the game made afterwards would be private and every folder unusable.
    const mode_t umaskBefore = ::umask(0);
    ::umask(umaskBefore);
    int rc = xmp_load_module_from_memory(module, bytes.data(), static_cast<long>(bytes.size()));
    ::umask(umaskBefore);
    if (rc != 0) {
        xmp_free_context(module);
        module = nullptr;
        throw IOException("Unable to load module (error " + std::to_string(rc) + ")");
    }
}

MODSound::~MODSound() {
    if (!module) return;
    player().release(module);
    xmp_release_module(module);
    xmp_free_context(module);
}

int MODSound::playAsMusic(float pitch, float gain, bool loop) {
    StreamSound::cleanUpSource(*store);
    // Installed first: installing stops the music source, which would throw away the first sections.
    store->setMOD(shared_from_this());
    player().play(module, store->getSource(0), loop, store->isMusicOn());
    player().setup(pitch, 1.0f);
    store->setCurrentMusicVolume(gain);
    return store->getSource(0);
}

int MODSound::playAsSoundEffect(float, float, bool) { return -1; }

void MODSound::poll() { player().update(); }

void MODSound::stop() { store->setMOD(nullptr); }

float MODSound::getPosition() { throw std::runtime_error("Positioning on modules is not currently supported"); }

bool MODSound::setPosition(float) { throw std::runtime_error("Positioning on modules is not currently supported"); }

}  // namespace tavix
