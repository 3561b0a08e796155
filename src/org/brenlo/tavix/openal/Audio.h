#pragma once
// Anything the sound store hands out that can be played.
namespace tavix {

class Audio {
public:
    virtual ~Audio() = default;
    /// OpenAL buffer name, 0 if none.
    virtual int getBufferID() = 0;
    /// Playing position in seconds.
    virtual float getPosition() = 0;
    /// Audible now.
    virtual bool isPlaying() = 0;
    /// Starts as music; the OpenAL source used.
    virtual int playAsMusic(float pitch, float gain, bool loop) = 0;
    /// Starts as an effect; the OpenAL source used, or -1.
    virtual int playAsSoundEffect(float pitch, float gain, bool loop) = 0;
    virtual int playAsSoundEffect(float pitch, float gain, bool loop, float x, float y, float z) = 0;
    /// Seeks; true on success.
    virtual bool setPosition(float seconds) = 0;
    virtual void stop() = 0;
};

}  // namespace tavix
