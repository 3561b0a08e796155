#include "support/FakePlatform.h"

#include "org/brenlo/tavix/platform/PlatformException.h"

namespace kxtest {

void FakePlatform::createDisplay(const tavix::PixelFormat& format) {
    formatsTried.push_back(format);
    if (!format.platformDefault && (refuseExplicitFormats || (refuseMultisample && format.samples > 0))) {
        throw tavix::PlatformException("pixel format refused");
    }
    created = true;
    calls.push_back("create");
}

void FakePlatform::destroyDisplay() {
    created = false;
    calls.push_back("destroy");
}

// A sync ends when one frame period has passed.
void FakePlatform::sync(int fps) {
    calls.push_back("sync " + std::to_string(fps));
    if (clock && fps > 0) clock->advance(1000 / fps);
}

void FakePlatform::sleep(int ms) {
    calls.push_back("sleep " + std::to_string(ms));
    if (clock) clock->advance(ms);
}

bool FakePlatform::nextKeyEvent(tavix::KeyEvent& event) {
    if (keyEvents.empty()) return false;
    event = keyEvents.front();
    keyEvents.pop_front();
    return true;
}

bool FakePlatform::nextMouseEvent(tavix::MouseEvent& event) {
    if (mouseEvents.empty()) return false;
    event = mouseEvents.front();
    mouseEvents.pop_front();
    return true;
}

void FakePlatform::createControllers() {
    if (failControllers) throw tavix::PlatformException("no controller support");
}

namespace {
class FakeCursor : public tavix::NativeCursor {};
}  // namespace

std::shared_ptr<tavix::NativeCursor> FakePlatform::createCursor(int, int, int, int, int,
                                                                const std::vector<uint32_t>&,
                                                                const std::vector<int>&) {
    return std::make_shared<FakeCursor>();
}

}  // namespace kxtest
