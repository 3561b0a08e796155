#pragma once
// The buffer-queue steps the stream player and the module player share, each OpenAL call checked.
#include <AL/al.h>

#include <functional>

namespace tavix {

class SourceQueue {
public:
    /// Takes every queued buffer off the source.
    static void unqueueAll(ALuint source);
    /// Fills each buffer in order and queues those that received data, in one call; the number queued.
    static int queueFilled(ALuint source, const ALuint* names, int count, const std::function<bool(ALuint)>& fill);
    /// Takes each buffer that has played off the source, one at a time, and hands it on.
    static void takeProcessed(ALuint source, const std::function<void(ALuint)>& handle);
    static void queue(ALuint source, ALuint name);
    /// Plays the source again when it is not playing (it ran dry or was stopped).
    static void playIfStopped(ALuint source);
};

}  // namespace tavix
