#pragma once
// The sound store on openal-soft's loopback device: nothing plays until the test renders samples, so
// playback is deterministic. Made before the store's init; leaves no device behind and the process-wide
// defaults (the store, the device opener) as it found them.
#include <cstddef>
#include <vector>

#include "org/brenlo/tavix/MusicListener.h"
#include "support/DefaultsGuard.h"

namespace kxtest {

class LoopbackAudio {
public:
    static constexpr int RATE = 44100;

    LoopbackAudio();
    ~LoopbackAudio();
    LoopbackAudio(const LoopbackAudio&) = delete;
    LoopbackAudio& operator=(const LoopbackAudio&) = delete;

    /// Renders frames of stereo float output.
    std::vector<float> render(int frames);
    /// Renders about the given milliseconds, polling the current music after each 10 ms as a frame would.
    std::vector<float> playFor(int milliseconds);

    /// RMS of the left channel over frames [from, to) of stereo output (to is clipped to the output).
    static double leftRms(const std::vector<float>& stereo, std::size_t from, std::size_t to = ~std::size_t(0));

private:
    DefaultsGuard defaults;  // first made, last gone: restores after the device is closed
};

/// Counts what a music tells its listeners.
struct MusicEvents : tavix::MusicListener {
    int ended = 0;
    int swapped = 0;
    void musicEnded(tavix::Music*) override { ended++; }
    void musicSwapped(tavix::Music*, tavix::Music*) override { swapped++; }
};

}  // namespace kxtest
