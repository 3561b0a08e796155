/*
 * Loads a sound effect through the shared store and plays it as an effect. It is always decoded
 * whole and never streamed. Each play multiplies the given volume by the store's sound volume at
 * that moment; for example, 0.5 with a store volume of 0.8 plays at 0.4.
 */
#include "org/brenlo/tavix/Sound.h"

#include "org/brenlo/tavix/SoundNames.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "org/brenlo/tavix/util/Log.h"

namespace tavix {

namespace {

SoundNames::Kind kindOf(const std::string& ref) {
    // Unlike music, a sound takes no ".aiff".
    if (auto kind = SoundNames::kindOf(ref, {".aif"})) return *kind;
    throw TavixException("Only .xm, .mod, .aif, .wav and .ogg are currently supported.");
}

}  // namespace

Sound::Sound(const std::string& ref) {
    SoundStore& store = SoundStore::get();
    store.init();
    // This is resolved before the try, so an unsupported name reaches the caller unwrapped.
    SoundNames::Kind kind = kindOf(ref);
    try {
        sound = SoundNames::load(store, kind, ref);
    } catch (const std::exception& e) {
        Log::error(e);
        std::throw_with_nested(TavixException("Failed to load sound: " + ref));
    }
}

Sound::Sound(const URL& url) {
    SoundStore& store = SoundStore::get();
    store.init();
    std::string file = url.getFile();
    SoundNames::Kind kind = kindOf(file);
    try {
        sound = SoundNames::load(store, kind, url.openStream());
    } catch (const std::exception& e) {
        Log::error(e);
        // The message names only the file part of the location, and the caught exception is passed
        // to the TavixException with it.
        throw TavixException("Failed to load sound: " + file, std::current_exception());
    }
}

void Sound::loop() { loop(1.0f, 1.0f); }

void Sound::loop(float pitch, float volume) {
    // The final true asks the store to loop; play and playAt pass false.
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
