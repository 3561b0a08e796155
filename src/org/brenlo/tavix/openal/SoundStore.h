#pragma once
// The one owner of the audio device: the source pool, the buffer cache by resource name, the music and
// sound volumes and switches, and the per-frame drive of the current streamed or module music.
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/openal/ALNames.h"
#include "org/brenlo/tavix/openal/Audio.h"

#include "org/brenlo/tavix/util/URL.h"

namespace tavix {

class MODSound;
class OpenALStreamPlayer;

class SoundStore : public std::enable_shared_from_this<SoundStore> {
public:
    /// Shows a failure to the player; headless the default only logs it.
    using AlertHook = std::function<void(const std::string& title, const std::string& text)>;

    static SoundStore& get();
    static std::shared_ptr<SoundStore> shared();
    static void setAlertHook(AlertHook hook);

    /// Replaces the singleton with a fresh store; the old one lives on in the objects that hold it.
    void clear();
    /// Keeps sound off: a later init does nothing.
    void disable();
    /// Opens the device and generates the sources (once).
    void init();
    void setMaxSources(int max);

    bool soundWorks() const { return soundWorks_; }
    int getSourceCount() const { return sourceCount; }
    void setSoundsOn(bool on);
    bool soundsOn() const { return sounds; }
    void setMusicOn(bool on);
    bool isMusicOn() const { return music; }
    bool musicOn() const { return music; }
    void setSoundVolume(float volume);
    float getSoundVolume() const { return soundVolume; }
    void setMusicVolume(float volume);
    float getMusicVolume() const { return musicVolume; }
    void setCurrentMusicVolume(float volume);
    float getCurrentMusicVolume() const { return lastCurrentMusicVolume; }
    void setMusicPitch(float pitch);
    void setDeferredLoading(bool on) { deferred = on; }
    bool isDeferredLoading() const { return deferred; }

    /// The OpenAL name of the source at index, or -1.
    int getSource(int index) const;
    int getMusicSource() const;
    void stopSource(int index);
    void stopSoundEffect(int id);
    bool isPlaying(int index) const;
    /// The player is the store's current stream.
    bool isPlaying(const OpenALStreamPlayer* player) const;
    bool isMusicPlaying() const;
    /// The first idle effect source, or -1.
    int findFreeSource() const;

    std::shared_ptr<Audio> getOgg(const std::string& ref);
    std::shared_ptr<Audio> getOgg(std::unique_ptr<std::istream> stream);
    std::shared_ptr<Audio> getOgg(const std::string& ref, std::unique_ptr<std::istream> stream);
    std::shared_ptr<Audio> getWAV(const std::string& ref);
    std::shared_ptr<Audio> getWAV(std::unique_ptr<std::istream> stream);
    std::shared_ptr<Audio> getWAV(const std::string& ref, std::unique_ptr<std::istream> stream);
    std::shared_ptr<Audio> getAIF(const std::string& ref);
    std::shared_ptr<Audio> getAIF(std::unique_ptr<std::istream> stream);
    std::shared_ptr<Audio> getAIF(const std::string& ref, std::unique_ptr<std::istream> stream);
    std::shared_ptr<Audio> getMOD(const std::string& ref);
    std::shared_ptr<Audio> getMOD(std::unique_ptr<std::istream> stream);
    std::shared_ptr<Audio> getMOD(const std::string& ref, std::unique_ptr<std::istream> stream);
    /// Streamed music; nothing is read until it plays.
    std::shared_ptr<Audio> getOggStream(const std::string& ref);
    std::shared_ptr<Audio> getOggStream(const URL& url);

    /// Plays a decoded buffer on a free effect source; the source's index, or -1.
    int playAsSound(int buffer, float pitch, float gain, bool loop);
    int playAsSoundAt(int buffer, float pitch, float gain, bool loop, float x, float y, float z);
    /// Plays a decoded buffer on the music source.
    void playAsMusic(int buffer, float pitch, float gain, bool loop);
    void pauseLoop();
    void restartLoop();
    void setMOD(std::shared_ptr<MODSound> mod);
    void setStream(std::shared_ptr<OpenALStreamPlayer> player);
    /// Refills the current stream or advances the current module, once per frame.
    void poll(int delta);

    /// The text under which the sound of a bare stream is cached: a serial, never an address.
    static std::string streamIdentity();

    SoundStore(const SoundStore&) = delete;
    SoundStore& operator=(const SoundStore&) = delete;

private:
    friend class ProcessDefaults;
    /// Stops what the music source plays and streams through the player make() builds.
    template <class Make>
    std::shared_ptr<Audio> openStream(Make make);
    SoundStore() = default;
    static std::shared_ptr<SoundStore>& instance();
    static AlertHook& alertHook();

    enum class Kind { OGG, WAV, AIF };
    std::shared_ptr<Audio> loadDecoded(Kind kind, const std::string& ref, std::unique_ptr<std::istream> stream,
                                       bool bareStream);
    std::shared_ptr<Audio> loadMOD(const std::string& ref, std::unique_ptr<std::istream> stream, bool bareStream);
    int decodeIntoBuffer(Kind kind, const std::string& ref, std::unique_ptr<std::istream> stream);
    void checkInited() const;

    bool sounds = false;
    bool music = false;
    bool soundWorks_ = false;
    int sourceCount = 0;
    std::map<std::string, int> loaded;
    int currentMusic = -1;
    std::vector<int> sources;
    bool inited = false;
    std::shared_ptr<MODSound> mod;
    std::shared_ptr<OpenALStreamPlayer> stream;
    float musicVolume = 1.0f;
    float soundVolume = 1.0f;
    float lastCurrentMusicVolume = 1.0f;
    bool paused = false;
    bool deferred = false;
    float sourceVel[3] = {0, 0, 0};
    float sourcePos[3] = {0, 0, 0};
    int maxSources = 64;
    // Declared last so they go first: the sources, then the buffers they may still hold.
    ALNames ownedBuffers{ALNames::BUFFERS};
    ALNames ownedSources{ALNames::SOURCES};
};

}  // namespace tavix
