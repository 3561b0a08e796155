#pragma once
// One decoded OpenAL buffer, played on whatever source the sound store gives it.
#include <memory>

#include "org/brenlo/tavix/openal/Audio.h"

namespace tavix {

class SoundStore;

class AudioImpl : public Audio {
public:
    /// Takes the length from the buffer's size, sample size, rate and channels.
    AudioImpl(std::shared_ptr<SoundStore> store, int buffer);

    int getBufferID() override;
    float getPosition() override;
    bool isPlaying() override;
    int playAsMusic(float pitch, float gain, bool loop) override;
    int playAsSoundEffect(float pitch, float gain, bool loop) override;
    int playAsSoundEffect(float pitch, float gain, bool loop, float x, float y, float z) override;
    bool setPosition(float seconds) override;
    void stop() override;

    static void pauseMusic();
    static void restartMusic();

protected:
    /// For the subclasses: no store and no buffer.
    AudioImpl() = default;

    std::shared_ptr<SoundStore> store;
    int buffer = 0;
    /// Index into the store's sources of the last play; -1 before.
    int index = -1;
    float length = 0;
};

}  // namespace tavix
