/*
 * Closes any open device, empties the sound store and current music, then installs an opener that
 * makes openal-soft's loopback device. The destructor clears the same state and removes the
 * opener. render pulls samples from the device only when asked, and playFor alternates rendering
 * with music polling as the game's frames would.
 */
#include "support/LoopbackAudio.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "org/brenlo/tavix/Music.h"
#include "org/brenlo/tavix/openal/OpenALDevice.h"
#include "org/brenlo/tavix/openal/OpenALException.h"
#include "org/brenlo/tavix/openal/SoundStore.h"

namespace kxtest {

using tavix::OpenALDevice;

LoopbackAudio::LoopbackAudio() {
    OpenALDevice::destroy();
    tavix::SoundStore::get().clear();
    tavix::Music::currentMusic = nullptr;
    // The opener uses only the frequency it is given. The other two arguments are ignored.
    OpenALDevice::setOpener([](int frequency, int, bool) {
        ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
        if (!device) throw tavix::OpenALException("No loopback device");
        // No effect sends, as on the game's own device.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY, frequency, ALC_MAX_AUXILIARY_SENDS, 0, 0};
        ALCcontext* context = alcCreateContext(device, attributes);
        // On failure the context, if made, and the device are released before throwing, so no
        // half-open device remains.
        if (!context || !alcMakeContextCurrent(context)) {
            if (context) alcDestroyContext(context);
            alcCloseDevice(device);
            throw tavix::OpenALException("No loopback context");
        }
        return OpenALDevice::Handles{device, context};
    });
}

LoopbackAudio::~LoopbackAudio() {
    tavix::Music::currentMusic = nullptr;
    tavix::SoundStore::get().clear();
    OpenALDevice::destroy();
    OpenALDevice::setOpener(nullptr);
}

std::vector<float> LoopbackAudio::render(int frames) {
    if (!OpenALDevice::isCreated()) throw std::logic_error("render before the store opened the device");
    // Two floats per frame, left then right, matching the stereo float format set in the
    // attributes.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    alcRenderSamplesSOFT(OpenALDevice::device(), out.data(), frames);
    return out;
}

std::vector<float> LoopbackAudio::playFor(int milliseconds) {
    std::vector<float> out;
    // 441 frames is 10 ms at 44100 Hz. The loop runs once per started 10 ms, so 25 ms renders 30
    // ms in three parts.
    const int step = RATE / 100;
    for (int done = 0; done < milliseconds; done += 10) {
        auto part = render(step);
        out.insert(out.end(), part.begin(), part.end());
        tavix::Music::poll(10);
    }
    return out;
}

double LoopbackAudio::leftRms(const std::vector<float>& stereo, std::size_t from, std::size_t to) {
    to = std::min(to, stereo.size() / 2);
    double sum = 0;
    // Samples are interleaved pairs, so even indices are the left channel. An empty or reversed
    // range gives 0.
    for (std::size_t i = from; i < to; i++) sum += double(stereo[2 * i]) * stereo[2 * i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

}  // namespace kxtest
