#pragma once
// A piece of background music. At most one is current; starting one swaps out the previous one. The container
// polls the current music once a frame, which refills a stream, advances a fade and notices the end.
#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/MusicListener.h"
#include "org/brenlo/tavix/openal/Audio.h"

#include "org/brenlo/tavix/util/URL.h"

namespace tavix {

class Music {
public:
    /// The music that plays or was started last; not owned. Destroying it makes this null.
    static Music* currentMusic;

    explicit Music(const std::string& ref) : Music(ref, false) {}
    /// By the name's ending (any case): ".ogg" (streamed when asked), ".wav", ".xm", ".mod", ".aif" or ".aiff".
    Music(const std::string& ref, bool streaming);
    explicit Music(const URL& url) : Music(url, false) {}
    /// By the location's file part, read from the location.
    Music(const URL& url, bool streaming);
    virtual ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    virtual void addListener(std::shared_ptr<MusicListener> listener);
    virtual void removeListener(const std::shared_ptr<MusicListener>& listener);
    /// Fades from the current volume to endVolume over duration ms, optionally stopping at the end.
    virtual void fade(int duration, float endVolume, bool stopAfterFade);
    virtual float getPosition();
    virtual float getVolume() { return volume; }
    virtual void loop();
    virtual void loop(float pitch, float volume);
    virtual void pause();
    virtual void play();
    virtual void play(float pitch, float volume);
    /// This is the current music and it is playing.
    virtual bool playing();
    virtual void resume();
    /// Seeks now when playing, else when the music starts (then false).
    virtual bool setPosition(float seconds);
    virtual void setVolume(float volume);
    /// For a stream this only ends the refilling; the end is noticed by poll.
    virtual void stop();
    /// Advances a running fade by delta ms.
    virtual void update(int delta);

    void fireMusicEnded();
    void fireMusicSwapped(Music* newMusic);
    void startMusic(float pitch, float volume, bool loop);

    /// Once a frame: drives the store's music, the current music's fade, and notices its end.
    static void poll(int delta);

private:
    std::shared_ptr<Audio> sound;
    bool playing_ = false;
    std::vector<std::shared_ptr<MusicListener>> listeners;
    float volume = 1.0f;
    float fadeStartGain = 0;
    float fadeEndGain = 0;
    int fadeTime = 0;
    int fadeDuration = 0;
    bool stopAfterFade = false;
    bool positioning = false;
    float requiredPosition = -1;
};

}  // namespace tavix
