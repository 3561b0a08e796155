/*
 * Wraps the OpenAL buffer-queue calls on one source and checks the device after every call.
 * unqueueAll and takeProcessed read a count once, then unqueue one buffer per step. queueFilled
 * lets the caller's callback fill each buffer and queues only the ones it reports filled. queue
 * puts back a single buffer. playIfStopped starts the source again whenever it is not playing.
 * StreamSound stops the source before calling unqueueAll.
 */
#include "org/brenlo/tavix/openal/SourceQueue.h"

#include <vector>

#include "org/brenlo/tavix/openal/OpenALDevice.h"

namespace tavix {

void SourceQueue::unqueueAll(ALuint source) {
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    OpenALDevice::check();
    // The count is read once before the loop, so buffers queued during the loop are not taken. For
    // example, three queued buffers give exactly three unqueue calls.
    while (queued-- > 0) {
        ALuint name = 0;
        alSourceUnqueueBuffers(source, 1, &name);
        OpenALDevice::check();
    }
}

int SourceQueue::queueFilled(ALuint source, const ALuint* names, int count, const std::function<bool(ALuint)>& fill) {
    // Only buffers that received data are queued: OpenAL refuses an empty one, which would fail a short file.
    std::vector<ALuint> filled;
    for (int i = 0; i < count; i++) {
        if (fill(names[i])) filled.push_back(names[i]);
    }
    if (!filled.empty()) {
        alSourceQueueBuffers(source, static_cast<ALsizei>(filled.size()), filled.data());
        OpenALDevice::check();
    }
    return static_cast<int>(filled.size());
}

void SourceQueue::takeProcessed(ALuint source, const std::function<void(ALuint)>& handle) {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    OpenALDevice::check();
    while (processed-- > 0) {
        ALuint name = 0;
        alSourceUnqueueBuffers(source, 1, &name);
        OpenALDevice::check();
        // The buffer is already off the queue when handle sees it, so the callback may refill it
        // and pass it back to queue().
        handle(name);
    }
}

void SourceQueue::queue(ALuint source, ALuint name) {
    alSourceQueueBuffers(source, 1, &name);
    OpenALDevice::check();
}

void SourceQueue::playIfStopped(ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    OpenALDevice::check();
    // Any state other than playing gets alSourcePlay. That includes a source that ran dry, was
    // stopped or never started.
    if (state != AL_PLAYING) {
        alSourcePlay(source);
        OpenALDevice::check();
    }
}

}  // namespace tavix
