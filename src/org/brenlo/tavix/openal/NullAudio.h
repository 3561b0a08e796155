#pragma once
// What every loader hands out when sound does not work: plays nothing.
#include "org/brenlo/tavix/openal/Audio.h"

namespace tavix {

class NullAudio : public Audio {
public:
    int getBufferID() override { return 0; }
    float getPosition() override { return 0.0f; }
    bool isPlaying() override { return false; }
    int playAsMusic(float, float, bool) override { return 0; }
    int playAsSoundEffect(float, float, bool) override { return 0; }
    int playAsSoundEffect(float, float, bool, float, float, float) override { return 0; }
    bool setPosition(float) override { return false; }
    void stop() override {}
};

}  // namespace tavix
