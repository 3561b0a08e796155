/*
 * Sends a sound kind to the matching loader of the store, either by resource name or by an open
 * stream.
 */
#include "org/brenlo/tavix/SoundNames.h"

#include "org/brenlo/tavix/openal/SoundStore.h"

namespace tavix::SoundNames {

std::shared_ptr<Audio> load(SoundStore& store, Kind kind, const std::string& ref) {
    switch (kind) {
        case Kind::OGG: return store.getOgg(ref);
        case Kind::WAV: return store.getWAV(ref);
        case Kind::AIF: return store.getAIF(ref);
        case Kind::MOD: break;
    }
    // MOD, which covers both ".xm" and ".mod", leaves the switch and is loaded here. Every path
    // therefore returns.
    return store.getMOD(ref);
}

std::shared_ptr<Audio> load(SoundStore& store, Kind kind, std::unique_ptr<std::istream> in) {
    switch (kind) {
        case Kind::OGG: return store.getOgg(std::move(in));
        case Kind::WAV: return store.getWAV(std::move(in));
        case Kind::AIF: return store.getAIF(std::move(in));
        case Kind::MOD: break;
    }
    return store.getMOD(std::move(in));
}

}  // namespace tavix::SoundNames
