#pragma once
// Streams an Ogg file through a ring of three OpenAL buffers queued on the music source, refilled once a frame.
#include <AL/al.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "org/brenlo/tavix/openal/ALNames.h"
#include "org/brenlo/tavix/openal/AudioInputStream.h"

#include "org/brenlo/tavix/util/URL.h"

namespace tavix {

class OpenALStreamPlayer {
public:
    static constexpr int BUFFER_COUNT = 3;
    /// Bytes decoded into one buffer.
    static constexpr int sectionSize = 4096 * 20;

    /// Generates the three buffers; nothing is read until play.
    OpenALStreamPlayer(int source, const std::string& ref);
    /// Reads from the location instead of a resource.
    OpenALStreamPlayer(int source, const URL& url);

    bool done() const { return done_; }
    /// Seconds played: the buffers already taken off the source plus the source's own offset.
    float getPosition();
    /// The location's text when reading from one, else the resource.
    std::string getSource() const { return url ? url->toString() : ref; }
    /// Starts from the beginning of the file; throws IOException when it cannot be decoded.
    void play(bool loop);
    /// Seeks to a whole section at or past seconds; false when the end came first.
    bool setPosition(float seconds);
    void setup(float pitch) { this->pitch = pitch; }
    /// Decodes the next section into the buffer; false when nothing was put in it.
    bool stream(int bufferName);
    /// The per-frame refill of the buffers that have played.
    void update();

private:
    void initStreams();
    void removeBuffers();
    void startPlayback();
    int frameSize();

    std::vector<unsigned char> buffer;
    ALNames buffers{ALNames::BUFFERS};
    int unqueued = 0;
    int source;
    int remainingBufferCount = 0;
    bool loop = false;
    bool done_ = true;
    std::unique_ptr<AudioInputStream> audio;
    std::string ref;
    std::optional<URL> url;
    float pitch = 0;
    float positionOffset = 0;
};

}  // namespace tavix
