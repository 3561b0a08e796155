#include "support/RecordingBackEnd.h"

#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/TavixException.h"

namespace kxtest {

std::shared_ptr<tavix::Graphics> RecordingBackEnd::createGraphics(int, int) {
    return std::make_shared<tavix::Graphics>();
}

// Paths ending in "missing.png" fail like an unreadable image; others give a 2 by 2 icon.
tavix::IconImage RecordingBackEnd::loadIcon(const std::string& path) {
    if (path.ends_with("missing.png")) throw tavix::TavixException("Resource not found: " + path);
    calls.push_back("icon " + path);
    return tavix::IconImage{2, 2, std::vector<uint8_t>(16, 255)};
}

}  // namespace kxtest
