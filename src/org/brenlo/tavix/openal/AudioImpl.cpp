/*
 * Wraps one OpenAL buffer and plays it through sources owned by the sound store. The length in
 * seconds is computed once, from the buffer's own properties. Each play records the store source
 * index it used, and that index drives the later position, playing and stop calls until stop
 * resets it.
 */
#include "org/brenlo/tavix/openal/AudioImpl.h"

#include <AL/al.h>

#include <cmath>

#include "org/brenlo/tavix/openal/OpenALDevice.h"
#include "org/brenlo/tavix/openal/SoundStore.h"

namespace tavix {

AudioImpl::AudioImpl(std::shared_ptr<SoundStore> owner, int name) : store(std::move(owner)), buffer(name) {
    ALint bytes = 0, bits = 0, channels = 0, freq = 0;
    alGetBufferi(buffer, AL_SIZE, &bytes);
    OpenALDevice::check();
    alGetBufferi(buffer, AL_BITS, &bits);
    OpenALDevice::check();
    alGetBufferi(buffer, AL_CHANNELS, &channels);
    OpenALDevice::check();
    alGetBufferi(buffer, AL_FREQUENCY, &freq);
    OpenALDevice::check();
    // Length is samples per second per channel. For example, a 176400-byte, 16-bit, stereo, 44100
    // Hz buffer holds 88200 samples, so 88200 / 44100 / 2 gives 1 second. Fewer than 8 bits, or a
    // zero rate or channel count, gives a length of 0.
    int samples = bits >= 8 ? bytes / (bits / 8) : 0;
    length = freq > 0 && channels > 0 ? static_cast<float>(samples) / freq / channels : 0.0f;
}

int AudioImpl::getBufferID() { return buffer; }

float AudioImpl::getPosition() {
    int source = store ? store->getSource(index) : -1;
    if (source < 0) return 0.0f;
    ALfloat seconds = 0;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    OpenALDevice::check();
    return seconds;
}

bool AudioImpl::isPlaying() { return index != -1 && store && store->isPlaying(index); }

int AudioImpl::playAsMusic(float pitch, float gain, bool loop) {
    store->playAsMusic(buffer, pitch, gain, loop);
    // Music always plays on the store's first source, so index 0 is recorded rather than a value
    // from the store.
    index = 0;
    return store->getSource(0);
}

int AudioImpl::playAsSoundEffect(float pitch, float gain, bool loop) {
    index = store->playAsSound(buffer, pitch, gain, loop);
    return store->getSource(index);
}

int AudioImpl::playAsSoundEffect(float pitch, float gain, bool loop, float x, float y, float z) {
    index = store->playAsSoundAt(buffer, pitch, gain, loop, x, y, z);
    return store->getSource(index);
}

bool AudioImpl::setPosition(float seconds) {
    int source = store ? store->getSource(index) : -1;
    if (source < 0) return false;
    // A time past the end wraps by the length: with a length of 2 s, 5.5 s becomes 1.5 s.
    seconds = std::fmod(seconds, length);
    alSourcef(source, AL_SEC_OFFSET, seconds);
    return alGetError() == AL_NO_ERROR;
}

void AudioImpl::stop() {
    if (index != -1) {
        store->stopSource(index);
        index = -1;
    }
}

void AudioImpl::pauseMusic() { SoundStore::get().pauseLoop(); }

void AudioImpl::restartMusic() { SoundStore::get().restartLoop(); }

}  // namespace tavix
