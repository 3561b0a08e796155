/*
 * Holds the process-wide sound store: init opens the device and generates up to maxSources OpenAL
 * sources, with slot 0 kept for music and the others for effects. The Ogg, WAV and AIFF loaders
 * decode into OpenAL buffers cached by reference, or return a deferred sound when deferred is set,
 * or silent NullAudio when sound does not work. MOD files and Ogg streams become players on the
 * music source; setMOD and setStream keep at most one of mod and stream set, and poll advances
 * whichever one is held.
 */
#include "org/brenlo/tavix/openal/SoundStore.h"

#include <exception>
#include <AL/al.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "org/brenlo/tavix/openal/AiffData.h"
#include "org/brenlo/tavix/openal/AudioImpl.h"
#include "org/brenlo/tavix/openal/DeferredSound.h"
#include "org/brenlo/tavix/openal/MODSound.h"
#include "org/brenlo/tavix/openal/NullAudio.h"
#include "org/brenlo/tavix/openal/OggDecoder.h"
#include "org/brenlo/tavix/openal/OpenALDevice.h"
#include "org/brenlo/tavix/openal/OpenALException.h"
#include "org/brenlo/tavix/openal/OpenALStreamPlayer.h"
#include "org/brenlo/tavix/util/IOException.h"
#include "org/brenlo/tavix/openal/StreamSound.h"
#include "org/brenlo/tavix/openal/WaveData.h"
#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"

namespace tavix {

namespace {
// Every OpenAL call is followed by the error query, which throws OpenALException.
template <typename Call>
void al(Call call) {
    call();
    OpenALDevice::check();
}
}  // namespace

std::shared_ptr<SoundStore>& SoundStore::instance() {
    // Held by shared pointer because loaded sounds keep shared_from_this references; clear swaps
    // in a new store while those holders keep the old one alive.
    static std::shared_ptr<SoundStore> store(new SoundStore());
    return store;
}

SoundStore& SoundStore::get() { return *instance(); }

std::shared_ptr<SoundStore> SoundStore::shared() { return instance(); }

SoundStore::AlertHook& SoundStore::alertHook() {
    static AlertHook hook = [](const std::string& title, const std::string& text) { Log::error(title + ": " + text); };
    return hook;
}

void SoundStore::setAlertHook(AlertHook hook) {
    // An empty hook is ignored, so alertHook always has a callable to invoke.
    if (hook) alertHook() = std::move(hook);
}

std::string SoundStore::streamIdentity() {
    static std::atomic<long> serial{0};
    // Each bare stream gets its own cache key, such as "stream#1" and then "stream#2", so two
    // streams never share a cached buffer; the atomic counter keeps the keys distinct across
    // threads.
    return "stream#" + std::to_string(++serial);
}

void SoundStore::clear() {
    // Whoever still holds the old store keeps it alive; it is dropped after we return. Its module holds
    // the store back and is never polled again, so it goes now, or the two would keep each other alive.
    std::shared_ptr<SoundStore> old = instance();
    instance() = std::shared_ptr<SoundStore>(new SoundStore());
    old->mod = nullptr;
}

// Marks the store initialised without opening a device, so any later init returns at once.
void SoundStore::disable() { inited = true; }

void SoundStore::setMaxSources(int max) { maxSources = max; }

void SoundStore::init() {
    if (inited) return;
    Log::info("Initialising sounds..");
    inited = true;

    try {
        // 44100 Hz output at a 60 Hz refresh, with an asynchronous context.
        OpenALDevice::create(44100, 60, false);
        soundWorks_ = sounds = music = true;
        Log::info("- Sound works");
    } catch (const std::exception& e) {
        Log::error("Sound initialisation failure.");
        Log::error(e);
        soundWorks_ = sounds = music = false;
    }
    if (!soundWorks_) return;

    sourceCount = 0;
    // The table is sized for the maximum up front; a negative maximum gives an empty table and no
    // sources.
    sources.assign(std::max(maxSources, 0), 0);
    // Stops at maxSources or at the first failing alGenSources, so sourceCount can end below
    // maxSources; the check inside al has already consumed that error.
    while (sourceCount < maxSources && alGetError() == AL_NO_ERROR) {
        ALuint name = 0;
        try {
            al([&] { alGenSources(1, &name); });
        } catch (const OpenALException&) {
            break;
        }
        sources[sourceCount++] = static_cast<int>(name);
        ownedSources.add(name);
    }
    Log::info("- " + std::to_string(sourceCount) + " OpenAL source available");

    // Any error still pending after generation turns off sound and music altogether.
    if (alGetError() != AL_NO_ERROR) {
        sounds = music = soundWorks_ = false;
        Log::error("- AL init failed");
        return;
    }
    // The listener sits at the origin at rest, facing along negative z with y up: the first three
    // values are the facing direction, the last three the up direction.
    const float orientation[] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    const float zero[] = {0.0f, 0.0f, 0.0f};
    al([&] { alListenerfv(AL_POSITION, zero); });
    al([&] { alListenerfv(AL_VELOCITY, zero); });
    al([&] { alListenerfv(AL_ORIENTATION, orientation); });
    Log::info("- Sounds source generated");
}

void SoundStore::setSoundsOn(bool on) {
    if (soundWorks_) sounds = on;
}

void SoundStore::setMusicOn(bool on) {
    if (!soundWorks_) return;
    music = on;
    if (on) {
        restartLoop();
        setMusicVolume(musicVolume);
    } else {
        pauseLoop();
    }
}

void SoundStore::setSoundVolume(float volume) { soundVolume = volume < 0 ? 0 : volume; }

void SoundStore::setMusicVolume(float volume) {
    // The source gain is this volume times the last current-music volume; for example 0.8 × 0.5
    // gives 0.4.
    musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (soundWorks_ && sourceCount > 0) {
        al([&] { alSourcef(getMusicSource(), AL_GAIN, musicVolume * lastCurrentMusicVolume); });
    }
}

void SoundStore::setCurrentMusicVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (soundWorks_ && sourceCount > 0) {
        // Stored only when a source exists, so a later setMusicVolume reapplies this factor.
        lastCurrentMusicVolume = volume;
        al([&] { alSourcef(getMusicSource(), AL_GAIN, musicVolume * volume); });
    }
}

void SoundStore::setMusicPitch(float pitch) {
    if (soundWorks_ && sourceCount > 0) al([&] { alSourcef(getMusicSource(), AL_PITCH, pitch); });
}

int SoundStore::getSource(int index) const {
    // Returns -1 for any index outside the generated sources, and for every index when sound does
    // not work.
    if (!soundWorks_ || index < 0 || index >= sourceCount) return -1;
    return sources[index];
}

// Slot 0 is the music source; -1 when no source was generated.
int SoundStore::getMusicSource() const { return sourceCount > 0 ? sources[0] : -1; }

void SoundStore::stopSource(int index) {
    int source = getSource(index);
    if (source >= 0) al([&] { alSourceStop(source); });
}

void SoundStore::stopSoundEffect(int id) {
    if (soundWorks_) al([&] { alSourceStop(id); });
}

bool SoundStore::isPlaying(int index) const {
    int source = getSource(index);
    if (source < 0) return false;
    ALint state = 0;
    al([&] { alGetSourcei(source, AL_SOURCE_STATE, &state); });
    return state == AL_PLAYING;
}

// Compares identity only: true while player is the store's current stream, whatever state the
// source is in.
bool SoundStore::isPlaying(const OpenALStreamPlayer* player) const { return player && stream.get() == player; }

bool SoundStore::isMusicPlaying() const {
    if (!soundWorks_ || sourceCount == 0) return false;
    ALint state = 0;
    al([&] { alGetSourcei(getMusicSource(), AL_SOURCE_STATE, &state); });
    // Paused music still counts as playing.
    return state == AL_PLAYING || state == AL_PAUSED;
}

int SoundStore::findFreeSource() const {
    // Required, though it looks off by one: source 0 is the music's and the last source is never handed out.
    for (int i = 1; i < sourceCount - 1; i++) {
        ALint state = 0;
        al([&] { alGetSourcei(sources[i], AL_SOURCE_STATE, &state); });
        // A stopped or initial source is free, and the lowest free slot is taken.
        if (state != AL_PLAYING && state != AL_PAUSED) return i;
    }
    return -1;
}

void SoundStore::checkInited() const {
    if (!inited) {
        throw std::runtime_error("Can't load sounds until SoundStore is init(). Use the container init() method.");
    }
}

std::shared_ptr<Audio> SoundStore::getOgg(const std::string& ref) {
    // Named loads use the reference as the cache key; the bare-stream overloads get a fresh
    // identity instead, and a deferred sound keeps their stream.
    return getOgg(ref, ResourceLoader::getResourceAsStream(ref));
}
std::shared_ptr<Audio> SoundStore::getOgg(std::unique_ptr<std::istream> in) {
    return loadDecoded(Kind::OGG, streamIdentity(), std::move(in), true);
}
std::shared_ptr<Audio> SoundStore::getOgg(const std::string& ref, std::unique_ptr<std::istream> in) {
    return loadDecoded(Kind::OGG, ref, std::move(in), false);
}
std::shared_ptr<Audio> SoundStore::getWAV(const std::string& ref) {
    return getWAV(ref, ResourceLoader::getResourceAsStream(ref));
}
std::shared_ptr<Audio> SoundStore::getWAV(std::unique_ptr<std::istream> in) {
    return loadDecoded(Kind::WAV, streamIdentity(), std::move(in), true);
}
std::shared_ptr<Audio> SoundStore::getWAV(const std::string& ref, std::unique_ptr<std::istream> in) {
    return loadDecoded(Kind::WAV, ref, std::move(in), false);
}
std::shared_ptr<Audio> SoundStore::getAIF(const std::string& ref) {
    return getAIF(ref, ResourceLoader::getResourceAsStream(ref));
}
std::shared_ptr<Audio> SoundStore::getAIF(std::unique_ptr<std::istream> in) {
    return loadDecoded(Kind::AIF, streamIdentity(), std::move(in), true);
}
std::shared_ptr<Audio> SoundStore::getAIF(const std::string& ref, std::unique_ptr<std::istream> in) {
    return loadDecoded(Kind::AIF, ref, std::move(in), false);
}
std::shared_ptr<Audio> SoundStore::getMOD(const std::string& ref) {
    return getMOD(ref, ResourceLoader::getResourceAsStream(ref));
}
std::shared_ptr<Audio> SoundStore::getMOD(std::unique_ptr<std::istream> in) {
    return loadMOD(streamIdentity(), std::move(in), true);
}
std::shared_ptr<Audio> SoundStore::getMOD(const std::string& ref, std::unique_ptr<std::istream> in) {
    return loadMOD(ref, std::move(in), false);
}

std::shared_ptr<Audio> SoundStore::loadDecoded(Kind kind, const std::string& ref, std::unique_ptr<std::istream> in,
                                               bool bareStream) {
    // Returning silent audio before the init check means a load with sound off never throws here.
    if (!soundWorks_) return std::make_shared<NullAudio>();
    checkInited();
    if (deferred) {
        int type = kind == Kind::OGG ? DeferredSound::OGG : kind == Kind::WAV ? DeferredSound::WAV : DeferredSound::AIF;
        // Only bare-stream loads hand their stream on; for named loads null is passed, and the
        // stream is released when this call returns.
        return DeferredSound::create(ref, bareStream ? std::move(in) : nullptr, type);
    }
    int buffer;
    auto cached = loaded.find(ref);
    // A second load of the same reference reuses the cached buffer and releases the new stream
    // unread; each call still returns a new AudioImpl on that buffer.
    if (cached != loaded.end()) {
        buffer = cached->second;
    } else {
        buffer = decodeIntoBuffer(kind, ref, std::move(in));
        // A failed decode throws before this line, so failures are not cached and a later load
        // tries again.
        loaded[ref] = buffer;
    }
    return std::make_shared<AudioImpl>(shared_from_this(), buffer);
}

int SoundStore::decodeIntoBuffer(Kind kind, const std::string& ref, std::unique_ptr<std::istream> in) {
    ALuint buffer = 0;
    try {
        std::vector<unsigned char> samples;
        int format = 0;
        int rate = 0;
        if (kind == Kind::OGG) {
            OggData ogg = OggDecoder().getData(std::move(in));
            samples = std::move(ogg.data);
            // One channel gives 16-bit mono; any higher channel count is labelled 16-bit stereo.
            format = ogg.channels > 1 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
            rate = ogg.rate;
        } else if (kind == Kind::WAV) {
            if (!in) throw IOException("No stream");
            auto wave = WaveData::create(*in);
            if (!wave) throw IOException("Unreadable WAV data");
            samples = std::move(wave->data);
            format = wave->format;
            rate = wave->samplerate;
        } else {
            if (!in) throw IOException("No stream");
            auto aiff = AiffData::create(*in);
            if (!aiff) throw IOException("Unreadable AIFF data");
            samples = std::move(aiff->data);
            format = aiff->format;
            rate = aiff->samplerate;
        }
        // The buffer is generated only after decoding succeeds, and ownedBuffers takes it only
        // once it is filled, so the catch deletes a buffer that was generated but not recorded.
        al([&] { alGenBuffers(1, &buffer); });
        al([&] { alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size()), rate); });
        ownedBuffers.add(buffer);
        return static_cast<int>(buffer);
    } catch (const std::exception& e) {
        if (buffer != 0) {
            alDeleteBuffers(1, &buffer);
            // Clears any error left by the delete, so the next checked call does not throw for it.
            alGetError();
        }
        Log::error(e);
        // Ogg failures also raise the alert and throw a plain IOException; WAV and AIFF failures
        // throw an IOException with the caught exception nested inside it.
        if (kind == Kind::OGG) {
            alertHook()("Error", "Failed to load: " + ref + " - " + e.what());
            throw IOException("Unable to load: " + ref);
        }
        std::throw_with_nested(IOException("Failed to load: " + ref));
    }
}

std::shared_ptr<Audio> SoundStore::loadMOD(const std::string& ref, std::unique_ptr<std::istream> in, bool bareStream) {
    if (!soundWorks_) return std::make_shared<NullAudio>();
    checkInited();
    // MOD loads are never cached: each call builds a new MODSound from its stream.
    if (deferred) return DeferredSound::create(ref, bareStream ? std::move(in) : nullptr, DeferredSound::MOD);
    return std::make_shared<MODSound>(shared_from_this(), std::move(in));
}

std::shared_ptr<Audio> SoundStore::getOggStream(const std::string& ref) {
    return openStream([&] { return std::make_shared<OpenALStreamPlayer>(currentMusic, ref); });
}

std::shared_ptr<Audio> SoundStore::getOggStream(const URL& url) {
    return openStream([&] { return std::make_shared<OpenALStreamPlayer>(currentMusic, url); });
}

template <class Make>
std::shared_ptr<Audio> SoundStore::openStream(Make make) {
    if (!soundWorks_) return std::make_shared<NullAudio>();
    // Drops any current module and stream first; make runs last, so the new player receives
    // currentMusic already set to the music source, not -1.
    setMOD(nullptr);
    setStream(nullptr);
    if (currentMusic != -1) al([&] { alSourceStop(getMusicSource()); });
    currentMusic = getMusicSource();
    return std::make_shared<StreamSound>(shared_from_this(), make());
}

int SoundStore::playAsSound(int buffer, float pitch, float gain, bool loop) {
    return playAsSoundAt(buffer, pitch, gain, loop, 0, 0, 0);
}

int SoundStore::playAsSoundAt(int buffer, float pitch, float gain, bool loop, float x, float y, float z) {
    // Scaled before any other check; gain 0.5 with soundVolume 0.6, for example, plays at 0.3.
    gain *= soundVolume;
    // A silent effect still plays, so that its source and its end behave as usual.
    if (gain == 0) gain = 0.001f;
    if (!soundWorks_ || !sounds) return -1;
    int i = findFreeSource();
    // The caller gets the slot index, not the OpenAL name, and -1 when no slot is free.
    if (i == -1) return -1;
    int source = sources[i];
    sourcePos[0] = x;
    sourcePos[1] = y;
    sourcePos[2] = z;
    // Stopping first detaches whatever the slot played last before its buffer is replaced.
    al([&] { alSourceStop(source); });
    al([&] { alSourcei(source, AL_BUFFER, buffer); });
    al([&] { alSourcef(source, AL_PITCH, pitch); });
    al([&] { alSourcef(source, AL_GAIN, gain); });
    al([&] { alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE); });
    al([&] { alSourcefv(source, AL_POSITION, sourcePos); });
    al([&] { alSourcefv(source, AL_VELOCITY, sourceVel); });
    al([&] { alSourcePlay(source); });
    return i;
}

void SoundStore::playAsMusic(int buffer, float pitch, float gain, bool loop) {
    // paused is cleared and the module dropped even when sound does not work.
    paused = false;
    setMOD(nullptr);
    if (!soundWorks_ || sourceCount == 0) return;
    int source = getMusicSource();
    if (currentMusic != -1) al([&] { alSourceStop(source); });
    al([&] { alSourcei(source, AL_BUFFER, buffer); });
    al([&] { alSourcef(source, AL_PITCH, pitch); });
    al([&] { alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE); });
    currentMusic = source;
    if (music) {
        al([&] { alSourcePlay(source); });
    } else {
        // With music off the buffer stays attached but the source is paused, so setMusicOn(true)
        // later starts it through restartLoop.
        pauseLoop();
    }
}

void SoundStore::pauseLoop() {
    if (soundWorks_ && currentMusic != -1) {
        // While paused is set, poll skips module and stream refills.
        paused = true;
        al([&] { alSourcePause(currentMusic); });
    }
}

void SoundStore::restartLoop() {
    if (music && soundWorks_ && currentMusic != -1) {
        paused = false;
        al([&] { alSourcePlay(currentMusic); });
    }
}

void SoundStore::setMOD(std::shared_ptr<MODSound> player) {
    if (!soundWorks_ || sourceCount == 0) return;
    currentMusic = getMusicSource();
    // Stops the music source even when clearing the module; setStream leaves the source running.
    al([&] { alSourceStop(currentMusic); });
    mod = std::move(player);
    if (mod) stream = nullptr;
    paused = false;
}

void SoundStore::setStream(std::shared_ptr<OpenALStreamPlayer> player) {
    if (!soundWorks_ || sourceCount == 0) return;
    currentMusic = getMusicSource();
    stream = std::move(player);
    if (stream) mod = nullptr;
    paused = false;
}

void SoundStore::poll(int) {
    // Nothing is refilled while paused or with music off; the argument is unused.
    if (!soundWorks_ || paused || !music) return;
    if (mod) {
        try {
            mod->poll();
        } catch (const OpenALException& e) {
            Log::error("Error with OpenGL MOD Player on this this platform", e);
            mod = nullptr;
        }
    }
    if (stream) {
        try {
            stream->update();
        } catch (const OpenALException& e) {
            Log::error("Error with OpenGL Streaming Player on this this platform", e);
            stream = nullptr;
        }
    }
}

}  // namespace tavix
