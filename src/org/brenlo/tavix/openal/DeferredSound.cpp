/*
 * Stands in for a sound until the loading list calls load. Load runs the store loader for the
 * recorded type and keeps the result as the target. Before that, play, stop and isPlaying throw;
 * afterwards they forward to the target.
 */
#include "org/brenlo/tavix/openal/DeferredSound.h"

#include <stdexcept>

#include "org/brenlo/tavix/openal/SoundStore.h"
#include "org/brenlo/tavix/util/LoadingList.h"
#include "org/brenlo/tavix/util/Log.h"

namespace tavix {

DeferredSound::DeferredSound(const std::string& resource, std::unique_ptr<std::istream> stream, int kind)
    : type(kind), ref(resource), in(std::move(stream)) {}

std::shared_ptr<DeferredSound> DeferredSound::create(const std::string& ref, std::unique_ptr<std::istream> in,
                                                     int type) {
    // Built with new because the constructor is private, which make_shared cannot reach.
    std::shared_ptr<DeferredSound> sound(new DeferredSound(ref, std::move(in), type));
    LoadingList::get()->add(sound);
    return sound;
}

void DeferredSound::load() {
    SoundStore& store = SoundStore::get();
    bool before = store.isDeferredLoading();
    // The previous setting is read before switching off, so a load made while deferred loading was
    // already off leaves it off.
    store.setDeferredLoading(false);
    // The switch comes back even when the loader fails.
    struct Restore {
        SoundStore& store;
        bool on;
        ~Restore() { store.setDeferredLoading(on); }
    } restore{store, before};

    switch (type) {
        // A kept stream is moved into the loader, so it is used at most once; without one, the
        // sound is loaded again by its resource name.
        case OGG: target = in ? store.getOgg(ref, std::move(in)) : store.getOgg(ref); break;
        case WAV: target = in ? store.getWAV(ref, std::move(in)) : store.getWAV(ref); break;
        case MOD: target = in ? store.getMOD(ref, std::move(in)) : store.getMOD(ref); break;
        case AIF: target = in ? store.getAIF(ref, std::move(in)) : store.getAIF(ref); break;
        // An unknown type leaves the target empty, so every later forwarded call throws.
        default: Log::error("Unrecognised sound type: " + std::to_string(type)); break;
    }
}

Audio& DeferredSound::loadedTarget() {
    if (!target) throw std::runtime_error("Attempt to use deferred sound before loading");
    return *target;
}

bool DeferredSound::isPlaying() { return loadedTarget().isPlaying(); }

int DeferredSound::playAsMusic(float pitch, float gain, bool loop) {
    return loadedTarget().playAsMusic(pitch, gain, loop);
}

int DeferredSound::playAsSoundEffect(float pitch, float gain, bool loop) {
    return loadedTarget().playAsSoundEffect(pitch, gain, loop);
}

int DeferredSound::playAsSoundEffect(float pitch, float gain, bool loop, float x, float y, float z) {
    return loadedTarget().playAsSoundEffect(pitch, gain, loop, x, y, z);
}

void DeferredSound::stop() { loadedTarget().stop(); }

}  // namespace tavix
