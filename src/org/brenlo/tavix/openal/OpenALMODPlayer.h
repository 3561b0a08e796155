#pragma once
// Plays a loaded tracker module on an OpenAL source: the module library renders PCM into a ring of three
// buffers queued on the source, refilled once a frame like the stream player's.
#include <AL/al.h>
#include <AL/alc.h>
#include <xmp.h>

#include <vector>

#include "org/brenlo/tavix/openal/ALNames.h"

namespace tavix {

class OpenALMODPlayer {
public:
    static constexpr int BUFFER_COUNT = 3;
    static constexpr int sectionSize = 4096 * 20;
    static constexpr int RATE = 44100;

    /// Starts the module from its beginning on the source; plays at once when start is set.
    void play(xmp_context module, int source, bool loop, bool start);
    void setup(float pitch, float volume);
    /// Refills the buffers that have played and restarts the source if it ran dry.
    void update();
    bool done() const { return done_; }
    /// Forgets the module (it is being released).
    void release(xmp_context module);

private:
    bool stream(ALuint bufferName);
    void generateBuffers();

    std::vector<unsigned char> buffer = std::vector<unsigned char>(sectionSize);
    ALNames buffers{ALNames::BUFFERS};
    int bufferGeneration = 0;
    xmp_context module = nullptr;
    int source = 0;
    bool loop = false;
    bool done_ = true;
    int remainingBufferCount = 0;
};

}  // namespace tavix
