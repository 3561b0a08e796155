/*
 * Implements the fake platform's out-of-line calls. Each one logs a string to `calls` in the order
 * the container made it. Flags a test sets make calls throw PlatformException, and sleep and sync
 * advance the shared fake clock. Pbuffers are FakePBuffer objects numbered from 1 and kept in
 * `pbuffers`, and the pbuffer calls cast back to that type and log by its id.
 */
#include "support/FakePlatform.h"

#include "org/brenlo/tavix/platform/PlatformException.h"

namespace kxtest {

void FakePlatform::createDisplay(const tavix::PixelFormat& format) {
    // The format is recorded before any refusal, so `formatsTried` holds refused formats too. A
    // platform-default format is never refused by the format flags.
    formatsTried.push_back(format);
    if (!format.platformDefault && (refuseExplicitFormats || (refuseMultisample && format.samples > 0))) {
        throw tavix::PlatformException("pixel format refused");
    }
    // Checked after the format. A refused call leaves `created` unchanged and logs no "create".
    if (refuseFullscreen && fullscreen) throw tavix::PlatformException("full screen refused");
    created = true;
    calls.push_back("create");
}

tavix::DisplayMode FakePlatform::getDesktopDisplayMode() {
    if (!noDisplay.empty()) throw tavix::PlatformException(noDisplay);
    return desktop;
}

void FakePlatform::destroyDisplay() {
    created = false;
    calls.push_back("destroy");
}

// A sync ends when one frame period has passed.
void FakePlatform::sync(int fps) {
    calls.push_back("sync " + std::to_string(fps));
    // Integer division: sync(60) advances 16 ms, and any fps above 1000 advances 0. An fps of 0 or
    // less leaves the clock where it is.
    if (clock && fps > 0) clock->advance(1000 / fps);
}

void FakePlatform::sleep(int ms) {
    calls.push_back("sleep " + std::to_string(ms));
    if (clock) clock->advance(ms);
}

bool FakePlatform::nextKeyEvent(tavix::KeyEvent& event) {
    // Events come out in the order the script queued them.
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

std::shared_ptr<tavix::NativeCursor> FakePlatform::createCursor(int width, int height, int hotX, int hotY,
                                                                int images, const std::vector<uint32_t>& argb,
                                                                const std::vector<int>& delays) {
    cursorsMade.push_back({width, height, hotX, hotY, images, argb, delays});
    return std::make_shared<FakeCursor>();
}

std::shared_ptr<tavix::PBuffer> FakePlatform::createPbuffer(int width, int height, bool renderToTexture) {
    // The request is logged before the refusal check, so a refused pbuffer still shows in `calls`.
    calls.push_back("pbuffer " + std::to_string(width) + "x" + std::to_string(height) +
                    (renderToTexture ? " rtt" : ""));
    if (failPbuffers || !(pbufferCaps & PBUFFER_SUPPORTED)) throw tavix::PlatformException("pbuffer refused");
    auto p = std::make_shared<FakePBuffer>();
    // Ids start at 1 and count only pbuffers actually made.
    p->id = ++pbuffersMade;
    pbuffers.push_back(p);
    return p;
}

namespace {
std::string nameOf(tavix::PBuffer& p) { return std::to_string(static_cast<FakePBuffer&>(p).id); }
}  // namespace

void FakePlatform::makePbufferCurrent(tavix::PBuffer& p) {
    // destroyPbuffer only marks the object, which lives on in `pbuffers`; making it current
    // afterwards throws.
    if (static_cast<FakePBuffer&>(p).destroyed) throw tavix::PlatformException("pbuffer destroyed");
    calls.push_back("current pbuffer " + nameOf(p));
}

void FakePlatform::makeDisplayCurrent() { calls.push_back("current display"); }

bool FakePlatform::isPbufferLost(tavix::PBuffer& p) {
    auto& fake = static_cast<FakePBuffer&>(p);
    return fake.destroyed || fake.lost;
}

void FakePlatform::bindPbufferTexImage(tavix::PBuffer& p) { calls.push_back("bind pbuffer " + nameOf(p)); }

void FakePlatform::releasePbufferTexImage(tavix::PBuffer& p) { calls.push_back("release pbuffer " + nameOf(p)); }

void FakePlatform::destroyPbuffer(tavix::PBuffer& p) {
    static_cast<FakePBuffer&>(p).destroyed = true;
    calls.push_back("destroy pbuffer " + nameOf(p));
}

void FakePlatform::setParent(std::uintptr_t handle) {
    calls.push_back("setParent " + std::to_string(handle));
    if (refuseParent) throw tavix::PlatformException("embedding refused");
}

}  // namespace kxtest
