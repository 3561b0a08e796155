#pragma once
// A sound registered while loading is deferred; the loading list decodes it later through the store.
#include <istream>
#include <memory>
#include <string>

#include "org/brenlo/tavix/openal/AudioImpl.h"
#include "org/brenlo/tavix/util/DeferredResource.h"

namespace tavix {

class DeferredSound : public AudioImpl, public DeferredResource {
public:
    static constexpr int OGG = 1;
    static constexpr int WAV = 2;
    static constexpr int MOD = 3;
    static constexpr int AIF = 4;

    /// Made and added to the loading list. The stream is kept only for a sound made from a bare stream;
    /// any other is loaded again by its resource name.
    static std::shared_ptr<DeferredSound> create(const std::string& ref, std::unique_ptr<std::istream> in, int type);

    std::string getDescription() const override { return ref; }
    void load() override;

    /// These need the loaded sound and throw before it is there.
    bool isPlaying() override;
    int playAsMusic(float pitch, float gain, bool loop) override;
    int playAsSoundEffect(float pitch, float gain, bool loop) override;
    int playAsSoundEffect(float pitch, float gain, bool loop, float x, float y, float z) override;
    void stop() override;

private:
    DeferredSound(const std::string& ref, std::unique_ptr<std::istream> in, int type);
    Audio& loadedTarget();

    int type;
    std::shared_ptr<Audio> target;
    std::string ref;
    std::unique_ptr<std::istream> in;
};

}  // namespace tavix
