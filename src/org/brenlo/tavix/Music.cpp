/*
 * Loads a piece of music through the shared sound store and plays it as the single current music.
 * Starting one stops whatever music is current and tells that music's listeners of the swap before
 * this one takes its place. The static poll, run once a frame, lets the store refill, advances the
 * current music's fade through update, and ends the music once the store reports nothing playing
 * and no seek is under way. A seek asked for while the music is not playing is kept in
 * requiredPosition and applied when the music next starts. Listeners are always told from a copy
 * of the list.
 */
#include "org/brenlo/tavix/Music.h"

#include <exception>
#include <algorithm>

#include "org/brenlo/tavix/SoundNames.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "org/brenlo/tavix/util/Log.h"

namespace tavix {

Music* Music::currentMusic = nullptr;

namespace {

using SoundNames::Kind;

// Both AIFF endings are accepted here. The throw comes before any try in the constructors, so an
// unsupported name reaches the caller unwrapped rather than as a load failure.
Kind kindOf(const std::string& ref) {
    if (auto kind = SoundNames::kindOf(ref, {".aif", ".aiff"})) return *kind;
    throw TavixException("Only .xm, .mod, .ogg, and .aif/f are currently supported.");
}

}  // namespace

Music::Music(const std::string& ref, bool streaming) {
    SoundStore& store = SoundStore::get();
    store.init();
    Kind kind = kindOf(ref);
    try {
        // Only an OGG asked for with streaming gets a stream. Every other case, including an OGG
        // without streaming, is decoded whole by the store's loader for its kind. For example,
        // "Theme.OGG" with streaming true goes to getOggStream.
        sound = kind == Kind::OGG && streaming ? store.getOggStream(ref) : SoundNames::load(store, kind, ref);
    } catch (const std::exception& e) {
        Log::error(e);
        // The cause is logged, then nested inside the TavixException so a catcher can reach it
        // with std::rethrow_if_nested.
        std::throw_with_nested(TavixException("Failed to load sound: " + ref));
    }
}

Music::Music(const URL& url, bool streaming) {
    SoundStore& store = SoundStore::get();
    store.init();
    Kind kind = kindOf(url.getFile());
    try {
        if (kind == Kind::OGG && streaming) {
            // Opened once here so that an unreadable location fails now, not at the first play.
            url.openStream();
            sound = store.getOggStream(url);
        } else {
            sound = SoundNames::load(store, kind, url.openStream());
        }
    } catch (const std::exception& e) {
        Log::error(e);
        throw TavixException("Failed to load sound: " + url.toString(), std::current_exception());
    }
}

Music::~Music() {
    // Clearing the static pointer keeps poll and the next startMusic from reaching a destroyed
    // object.
    if (currentMusic == this) currentMusic = nullptr;
}

void Music::addListener(std::shared_ptr<MusicListener> listener) { listeners.push_back(std::move(listener)); }

void Music::removeListener(const std::shared_ptr<MusicListener>& listener) {
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void Music::fireMusicEnded() {
    // This is cleared before any listener runs, so playing() is already false inside musicEnded
    // and musicSwapped.
    playing_ = false;
    // A copy: a listener may add or remove listeners while told.
    auto told = listeners;
    for (auto& listener : told) listener->musicEnded(this);
}

void Music::fireMusicSwapped(Music* newMusic) {
    playing_ = false;
    auto told = listeners;
    for (auto& listener : told) listener->musicSwapped(this, newMusic);
}

void Music::play() { startMusic(1.0f, 1.0f, false); }
void Music::play(float pitch, float vol) { startMusic(pitch, vol, false); }
void Music::loop() { startMusic(1.0f, 1.0f, true); }
void Music::loop(float pitch, float vol) { startMusic(pitch, vol, true); }

void Music::startMusic(float pitch, float vol, bool looping) {
    // Restarting the music that is already current also takes this path: it stops itself, and its
    // own listeners get a swap from it to itself.
    if (currentMusic) {
        Music* previous = currentMusic;
        previous->stop();
        previous->fireMusicSwapped(this);
    }
    currentMusic = this;
    // For example, a volume of 1.5 plays at 1.0.
    vol = std::clamp(vol, 0.0f, 1.0f);
    sound->playAsMusic(pitch, vol, looping);
    playing_ = true;
    // This runs after this music has become current, so the store's music volume is set too. It
    // also records the volume a later fade starts from.
    setVolume(vol);
    // playing_ is true by now, so setPosition seeks at once and resets requiredPosition to -1.
    if (requiredPosition != -1) setPosition(requiredPosition);
}

bool Music::playing() { return currentMusic == this && playing_; }

// Pause and resume act on the store's music loop, not on this object's sound, so they affect
// whichever music is playing there.
void Music::pause() {
    playing_ = false;
    SoundStore::get().pauseLoop();
}

void Music::resume() {
    playing_ = true;
    SoundStore::get().restartLoop();
}

// Neither playing_ nor currentMusic changes here. poll notices the silence and reports the end.
void Music::stop() { sound->stop(); }

void Music::setVolume(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    volume = v;
    if (currentMusic == this) SoundStore::get().setCurrentMusicVolume(v);
}

void Music::fade(int duration, float endVolume, bool stopAtEnd) {
    stopAfterFade = stopAtEnd;
    fadeStartGain = volume;
    fadeEndGain = endVolume;
    // A duration of zero or less leaves fadeTime at zero or below, so update never fades and
    // stopAtEnd has no effect. endVolume is not clamped here, but setVolume clamps each step.
    fadeDuration = fadeTime = duration;
}

bool Music::setPosition(float seconds) {
    if (!playing_) {
        requiredPosition = seconds;
        return false;
    }
    requiredPosition = -1;
    playing_ = false;
    // While positioning is set, poll does not treat a silent store as the end of the music.
    positioning = true;
    bool result = sound->setPosition(seconds);
    playing_ = true;
    positioning = false;
    return result;
}

float Music::getPosition() { return sound->getPosition(); }

void Music::update(int delta) {
    // There is nothing to do while paused or when no fade is running.
    if (!playing_ || fadeTime <= 0) return;
    fadeTime -= delta;
    if (fadeTime <= 0) {
        fadeTime = 0;
        if (stopAfterFade) {
            // A fade that stops at its end skips the final volume step; poll then reports the end.
            stop();
            return;
        }
    }
    // For example, a fade from 1.0 to 0.0 over 1000 ms has 750 ms left after a 250 ms delta. That
    // gives an offset of -1 × (1 − 0.75) = -0.25 and a volume of 0.75. At fadeTime 0 the full
    // difference is applied, so the volume equals endVolume.
    float offset = (fadeEndGain - fadeStartGain) * (1.0f - fadeTime / static_cast<float>(fadeDuration));
    setVolume(fadeStartGain + offset);
}

void Music::poll(int delta) {
    if (!currentMusic) return;
    SoundStore& store = SoundStore::get();
    store.poll(delta);
    if (!currentMusic) return;
    if (store.isMusicPlaying()) {
        currentMusic->update(delta);
    } else if (!currentMusic->positioning) {
        Music* ended = currentMusic;
        // The pointer is cleared before listeners are told. A listener that starts another music
        // inside musicEnded therefore finds no current music to stop and swap.
        currentMusic = nullptr;
        ended->fireMusicEnded();
    }
}

}  // namespace tavix
