/*
 * Owns a list of OpenAL buffer or source names and the device generation they were made under.
 * reset deletes the names only while that generation is still the open device, then empties the
 * list. The destructor calls reset.
 */
#include "org/brenlo/tavix/openal/ALNames.h"

#include "org/brenlo/tavix/openal/OpenALDevice.h"

namespace tavix {

void ALNames::generate(int count) {
    // Names held from before are released first.
    reset();
    names.assign(static_cast<std::size_t>(count), 0);
    generation = OpenALDevice::generation();
    if (kind == BUFFERS) {
        alGenBuffers(count, names.data());
    } else {
        alGenSources(count, names.data());
    }
}

void ALNames::add(ALuint name) {
    // The generation is taken from the first name; later names are assumed to come from the same
    // device.
    if (names.empty()) generation = OpenALDevice::generation();
    names.push_back(name);
}

bool ALNames::stale() const {
    // An empty holder is never stale.
    return !names.empty() && !(OpenALDevice::isCreated() && OpenALDevice::generation() == generation);
}

void ALNames::reset() {
    if (names.empty()) return;
    if (!stale()) {
        // A buffer still queued on a source is refused; the error is not the caller's.
        if (kind == BUFFERS) {
            alDeleteBuffers(size(), names.data());
        } else {
            alDeleteSources(size(), names.data());
        }
        // Reading the error clears the flag a refused deletion left, so a later check by other
        // code does not see it.
        alGetError();
    }
    // Stale names are dropped without deleting them, since their device already took them.
    names.clear();
}

}  // namespace tavix
