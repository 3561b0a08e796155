#pragma once
// The one OpenAL device and context of the process, and the error query every call is followed by.
#include <AL/al.h>
#include <AL/alc.h>

#include <functional>

namespace tavix {

class OpenALDevice {
public:
    struct Handles {
        ALCdevice* device = nullptr;
        ALCcontext* context = nullptr;
    };
    /// Opens a device and a current context, or throws OpenALException. Tests install a loopback opener.
    using Opener = std::function<Handles(int frequency, int refresh, bool sync)>;

    /// Opens the device unless it is open already.
    static void create(int frequency, int refresh, bool sync);
    /// Releases the context and closes the device; nothing happens when none is open.
    static void destroy();
    static bool isCreated();
    static ALCdevice* device();
    /// Counts the devices opened so far, so holders of OpenAL names can tell a reopened device.
    static int generation();

    /// Replaces the opener; an empty one restores the default device.
    static void setOpener(Opener opener);

    /// Throws OpenALException when the last OpenAL call left an error pending.
    static void check();

private:
    friend class ProcessDefaults;
    static Handles openDefault(int frequency, int refresh, bool sync);
    static Handles& handles();
    static Opener& opener();
};

}  // namespace tavix
