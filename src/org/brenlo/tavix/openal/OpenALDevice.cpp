/*
 * Keeps the one device and context in a function-local static pair of handles, so create, destroy,
 * isCreated and device all read and write the same state. create does nothing while a device is
 * held; otherwise it opens through the installed opener, or the default device when none is
 * installed, and then bumps the counter that generation reports. destroy clears the current
 * context before destroying it and closing the device, then empties the handles so a later create
 * opens again.
 */
#include "org/brenlo/tavix/openal/OpenALDevice.h"

#include <AL/efx.h>

#include "org/brenlo/tavix/openal/OpenALException.h"

namespace tavix {

OpenALDevice::Handles& OpenALDevice::handles() {
    static Handles current;
    return current;
}

namespace {
// Counts successful opens and is never reset by destroy, so names made under an earlier device
// never match the new generation.
int opened = 0;
}  // namespace

int OpenALDevice::generation() { return opened; }

OpenALDevice::Opener& OpenALDevice::opener() {
    static Opener current;
    return current;
}

OpenALDevice::Handles OpenALDevice::openDefault(int frequency, int refresh, bool sync) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) throw OpenALException("Could not open ALC device");
    // No effect sends: the game plays no effects, and each send costs every one of the library's voices
    // memory (some 0.8 MB).
    const ALCint attributes[] = {ALC_FREQUENCY, frequency, ALC_REFRESH, refresh, ALC_SYNC, sync ? ALC_TRUE : ALC_FALSE,
                                 ALC_MAX_AUXILIARY_SENDS, 0, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    // A context that was created but cannot be made current is destroyed and the device closed
    // before throwing, so a failed open holds nothing.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        throw OpenALException("Could not create ALC context");
    }
    return {device, context};
}

void OpenALDevice::create(int frequency, int refresh, bool sync) {
    if (isCreated()) return;
    handles() = opener() ? opener()(frequency, refresh, sync) : openDefault(frequency, refresh, sync);
    opened++;
}

void OpenALDevice::destroy() {
    Handles& h = handles();
    if (!h.device) return;
    alcMakeContextCurrent(nullptr);
    if (h.context) alcDestroyContext(h.context);
    alcCloseDevice(h.device);
    h = {};
}

bool OpenALDevice::isCreated() { return handles().device != nullptr; }

ALCdevice* OpenALDevice::device() { return handles().device; }

void OpenALDevice::setOpener(Opener replacement) { opener() = std::move(replacement); }

void OpenALDevice::check() {
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) throw OpenALException(error);
}

}  // namespace tavix
