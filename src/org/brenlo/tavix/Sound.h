#pragma once
// A sound effect: decoded once when made, played any number of times at once on free sources.
#include <memory>
#include <string>

#include "org/brenlo/tavix/openal/Audio.h"
#include "org/brenlo/tavix/util/URL.h"

namespace tavix {

class Sound {
public:
    /// By the name's ending (any case): ".ogg", ".wav", ".aif", ".xm" or ".mod"; throws TavixException.
    explicit Sound(const std::string& ref);
    /// By the location's file part; read from the location, so not shared through the store's cache.
    explicit Sound(const URL& url);
    virtual ~Sound() = default;

    virtual void loop();
    virtual void loop(float pitch, float volume);
    virtual void play();
    /// Plays at volume times the store's sound volume.
    virtual void play(float pitch, float volume);
    virtual void playAt(float x, float y, float z);
    virtual void playAt(float pitch, float volume, float x, float y, float z);
    /// The source of the last play is still sounding.
    virtual bool playing();
    /// Stops the source of the last play only.
    virtual void stop();

private:
    std::shared_ptr<Audio> sound;
};

}  // namespace tavix
