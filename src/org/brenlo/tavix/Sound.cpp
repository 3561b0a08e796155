#include "org/brenlo/tavix/Sound.h"

#include "org/brenlo/tavix/SoundNames.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "org/brenlo/tavix/util/Log.h"

namespace tavix {

Sound::Sound(const std::string& ref) {
    SoundStore& store = SoundStore::get();
    store.init();
    std::string name = SoundNames::lower(ref);
    bool ogg = SoundNames::endsWith(name, ".ogg");
    bool wav = SoundNames::endsWith(name, ".wav");
    bool aif = SoundNames::endsWith(name, ".aif");
    bool mod = SoundNames::endsWith(name, ".xm") || SoundNames::endsWith(name, ".mod");
    if (!ogg && !wav && !aif && !mod) throw TavixException("Only .xm, .mod, .aif, .wav and .ogg are currently supported.");
    try {
        sound = ogg ? store.getOgg(ref) : wav ? store.getWAV(ref) : aif ? store.getAIF(ref) : store.getMOD(ref);
    } catch (const std::exception& e) {
        Log::error(e);
        throw TavixException("Failed to load sound: " + ref, std::current_exception());
    }
}

void Sound::loop() { loop(1.0f, 1.0f); }

void Sound::loop(float pitch, float volume) {
    sound->playAsSoundEffect(pitch, volume * SoundStore::get().getSoundVolume(), true);
}

void Sound::play() { play(1.0f, 1.0f); }

void Sound::play(float pitch, float volume) {
    sound->playAsSoundEffect(pitch, volume * SoundStore::get().getSoundVolume(), false);
}

void Sound::playAt(float x, float y, float z) { playAt(1.0f, 1.0f, x, y, z); }

void Sound::playAt(float pitch, float volume, float x, float y, float z) {
    sound->playAsSoundEffect(pitch, volume * SoundStore::get().getSoundVolume(), false, x, y, z);
}

bool Sound::playing() { return sound->isPlaying(); }

void Sound::stop() { sound->stop(); }

}  // namespace tavix
