/*
 * Holds one process-wide platform in a function-local static and makes the SDL one on the first
 * getDefault call when none is installed.
 */
#include "org/brenlo/tavix/platform/Platform.h"

#include "org/brenlo/tavix/platform/SdlPlatform.h"

namespace tavix {

std::shared_ptr<Platform>& Platform::installed() {
    static std::shared_ptr<Platform> platform;
    return platform;
}

std::shared_ptr<Platform> Platform::getDefault() {
    // This also runs after setDefault(nullptr), so the next call makes a fresh SDL platform.
    if (!installed()) installed() = std::make_shared<SdlPlatform>();
    return installed();
}

void Platform::setDefault(std::shared_ptr<Platform> platform) { installed() = std::move(platform); }

}  // namespace tavix
