/*
 * Tells the game's screens apart by the colours at a few points and maps picture coordinates onto
 * a scaled display. shows tolerates one miss among its spots, and the screen checks feed waitFor
 * and clickUntil, which grab repeatedly until a check holds or time runs out.
 */
#include "e2e/Landmarks.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "e2e/GameProcess.h"

namespace kxe2e {

// Compares against the square of the tolerance, so a tolerance of 30 allows a distance2 of up to
// 900.
bool near(Rgb a, Rgb b, int tolerance) { return distance2(a, b) <= tolerance * tolerance; }

bool shows(const Screen& s, std::initializer_list<Spot> spots, int tolerance) {
    int misses = 0;
    for (const Spot& spot : spots) misses += near(s.mean(spot.x, spot.y, 1), spot.colour, tolerance) ? 0 : 1;
    // With four spots, three matching still counts as shown.
    return misses <= 1;
}

// The picture keeps its shape: on 1280 by 1024, min(1.25, 1.333) is 1.25, giving 1280 by 960 with
// top (1024 - 960) / 2 = 32.
double PictureView::scale() const { return std::min(area.width / 1024.0, area.height / 768.0); }
int PictureView::left() const { return area.x + (area.width - int(std::lround(1024 * scale()))) / 2; }
int PictureView::top() const { return area.y + (area.height - int(std::lround(768 * scale()))) / 2; }
// Continuing that example, picture x 500 lands at 0 + round(500 * 1.25) = 625.
int PictureView::x(int pictureX) const { return left() + int(std::lround(pictureX * scale())); }
int PictureView::y(int pictureY) const { return top() + int(std::lround(pictureY * scale())); }

// The view of a 1024 by 768 area at the origin has scale 1, so picture and screen coordinates
// agree.
bool menuShows(const Screen& s) { return menuShowsAt(s, PictureView{{0, 0, 1024, 768}}); }
bool menuShowsAt(const Screen& s, const PictureView& at) {
    return near(s.mean(at.x(400), at.y(150), 2), {252, 183, 75}, 40);
}

bool modeChoiceShows(const Screen& s) {
    return shows(s, {{452, 290, {210, 94, 13}}, {497, 290, {38, 139, 57}}, {545, 290, {31, 93, 187}},
                     {512, 215, {254, 182, 115}}});
}

bool worldMapShows(const Screen& s) {
    return shows(s, {{10, 400, {176, 123, 74}}, {1015, 400, {176, 123, 74}}, {700, 15, {173, 124, 76}},
                     {512, 740, {141, 92, 50}}, {960, 600, {60, 158, 202}}});
}

bool zoneMapShows(const Screen& s) {
    return shows(s, {{320, 600, {64, 43, 108}}, {830, 330, {96, 68, 146}}, {512, 300, {100, 71, 150}},
                     {330, 190, {249, 160, 62}}});
}

bool playShows(const Screen& s) {
    return shows(s, {{300, 8, {206, 150, 95}}, {700, 8, {206, 150, 95}}, {5, 400, {166, 106, 59}},
                     {1018, 400, {166, 106, 59}}, {512, 756, {123, 75, 39}}});
}

bool playUnderBoxShows(const Screen& s) {
    return shows(s, {{300, 8, {99, 71, 67}}, {700, 8, {99, 71, 67}}, {5, 400, {83, 54, 53}},
                     {1018, 400, {83, 53, 53}}, {512, 756, {66, 41, 45}}});
}

bool levelShows(const Screen& s) { return playShows(s) || playUnderBoxShows(s); }

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

Screen waitFor(XScreen& x, const std::function<bool(const Screen&)>& ready, double seconds) {
    using Clock = std::chrono::steady_clock;
    auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // The first grab comes before the clock is checked, so even a zero wait returns a real screen.
    Screen s = x.grab();
    while (!ready(s) && Clock::now() < end) {
        sleepFor(0.2);
        s = x.grab();
    }
    return s;
}

Screen clickUntil(const std::string& display, XScreen& x, int cx, int cy,
                  const std::function<bool(const Screen&)>& done) {
    Screen s = x.grab();
    // When done already holds, no click is made at all; otherwise at most four clicks, each
    // followed by up to 5 s of waiting.
    for (int i = 0; i < 4 && !done(s); ++i) {
        xdo(display, "mousemove " + std::to_string(cx) + " " + std::to_string(cy));
        sleepFor(0.25);
        // Press and release are sent separately, with a pause between them.
        xdo(display, "mousedown 1");
        sleepFor(0.15);
        xdo(display, "mouseup 1");
        s = waitFor(x, done, 5);
    }
    return s;
}

}  // namespace kxe2e
