#include "org/brenlo/tavix/openal/OpenALMODPlayer.h"

#include <AL/al.h>

#include "org/brenlo/tavix/openal/OpenALDevice.h"
#include "org/brenlo/tavix/openal/SourceQueue.h"

namespace tavix {

void OpenALMODPlayer::generateBuffers() {
    // Buffer names belong to one device; a reopened device needs new ones.
    if (bufferGeneration == OpenALDevice::generation()) return;
    buffers.generate(BUFFER_COUNT);
    OpenALDevice::check();
    bufferGeneration = OpenALDevice::generation();
}

void OpenALMODPlayer::play(xmp_context mod, int musicSource, bool looping, bool start) {
    generateBuffers();
    module = mod;
    source = musicSource;
    loop = looping;
    done_ = false;
    if (xmp_start_player(module, RATE, 0) != 0) {
        done_ = true;
        return;
    }
    alSourceStop(source);
    OpenALDevice::check();
    alSourcei(source, AL_LOOPING, AL_FALSE);
    OpenALDevice::check();
    remainingBufferCount =
        SourceQueue::queueFilled(source, buffers.data(), BUFFER_COUNT, [this](ALuint name) { return stream(name); });
    if (remainingBufferCount == 0) {
        done_ = true;
        return;
    }
    if (start) {
        alSourcePlay(source);
        OpenALDevice::check();
    }
}

void OpenALMODPlayer::setup(float pitch, float volume) {
    alSourcef(source, AL_PITCH, pitch);
    OpenALDevice::check();
    if (module && !done_) xmp_set_player(module, XMP_PLAYER_VOLUME, static_cast<int>(volume * 100));
}

bool OpenALMODPlayer::stream(ALuint bufferName) {
    if (!module) return false;
    // The library counts a finished pass as a loop: one pass when not looping, forever otherwise.
    if (xmp_play_buffer(module, buffer.data(), sectionSize, loop ? 0 : 1) != 0) return false;
    alBufferData(bufferName, AL_FORMAT_STEREO16, buffer.data(), sectionSize, RATE);
    OpenALDevice::check();
    return true;
}

void OpenALMODPlayer::update() {
    if (done_) return;
    SourceQueue::takeProcessed(source, [this](ALuint name) {
        if (stream(name)) {
            SourceQueue::queue(source, name);
        } else if (--remainingBufferCount == 0) {
            done_ = true;
        }
    });
    // A source that ran dry stops; without a restart the module would stay silent.
    if (!done_) SourceQueue::playIfStopped(source);
}

void OpenALMODPlayer::release(xmp_context mod) {
    if (module != mod) return;
    if (!done_) xmp_end_player(module);
    module = nullptr;
    done_ = true;
}

}  // namespace tavix
