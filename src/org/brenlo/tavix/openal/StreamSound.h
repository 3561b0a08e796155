#pragma once
// The playable object of a streamed music: installs its player in the sound store, which refills it each frame.
#include <memory>

#include "org/brenlo/tavix/openal/AudioImpl.h"

namespace tavix {

class OpenALStreamPlayer;

class StreamSound : public AudioImpl {
public:
    StreamSound(std::shared_ptr<SoundStore> store, std::shared_ptr<OpenALStreamPlayer> player);

    float getPosition() override;
    bool isPlaying() override;
    int playAsMusic(float pitch, float gain, bool loop) override;
    /// A stream only plays as music; the position is ignored.
    int playAsSoundEffect(float pitch, float gain, bool loop) override;
    int playAsSoundEffect(float pitch, float gain, bool loop, float x, float y, float z) override;
    bool setPosition(float seconds) override;
    /// Stops the refilling; what is queued plays out.
    void stop() override;

    /// Stops the music source and takes every queued buffer off it.
    static void cleanUpSource(SoundStore& store);

private:
    std::shared_ptr<OpenALStreamPlayer> player;
};

}  // namespace tavix
