#pragma once
// Tracker-module music (XM, S3M, MOD): the whole module is loaded, then rendered into the music source's
// buffer queue by the shared module player while the sound store polls it.
#include <xmp.h>

#include <cstddef>
#include <istream>
#include <memory>

#include "org/brenlo/tavix/openal/AudioImpl.h"

namespace tavix {

class OpenALMODPlayer;

class MODSound : public AudioImpl, public std::enable_shared_from_this<MODSound> {
public:
    /// Loads the whole module; throws IOException when the library does not accept it.
    MODSound(std::shared_ptr<SoundStore> store, std::unique_ptr<std::istream> stream);
    ~MODSound() override;
    MODSound(const MODSound&) = delete;
    MODSound& operator=(const MODSound&) = delete;

    /// Modules cannot be positioned: both throw.
    float getPosition() override;
    bool setPosition(float seconds) override;
    int playAsMusic(float pitch, float gain, bool loop) override;
    /// A module is not played as an effect: -1.
    int playAsSoundEffect(float pitch, float gain, bool loop) override;
    using AudioImpl::playAsSoundEffect;
    void stop() override;
    /// Renders and queues the next part of the module.
    virtual void poll();

    static constexpr std::size_t MAX_MODULE_BYTES = std::size_t(64) << 20;

private:
    static OpenALMODPlayer& player();

    xmp_context module = nullptr;
};

}  // namespace tavix
