#pragma once
// What the game's screens show at a few fixed places of the 1024 by 768 picture, taken from grabs of the
// running game: enough to tell which screen is up. And a player's patience: looking until a screen shows,
// clicking until it does.
#include <functional>
#include <initializer_list>
#include <string>

#include "e2e/XScreen.h"

namespace kxe2e {

bool near(Rgb a, Rgb b, int tolerance);

struct Spot {
    int x, y;
    Rgb colour;
};

/// Whether the spots show their colours; one may miss, since the game's drifting particles pass over
/// anything.
bool shows(const Screen& s, std::initializer_list<Spot> spots, int tolerance = 30);

/// A rectangle of the screen, in the root window's coordinates.
struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Area&) const = default;
};

/// Where a point of the game's 1024 by 768 picture shows when the picture is scaled to fit an area of the
/// screen and centred in it (a full screen of another size, or a scaled window).
struct PictureView {
    Area area;
    double scale() const;
    int left() const;
    int top() const;
    int x(int pictureX) const;
    int y(int pictureY) const;
};

/// The main menu's gold title.
bool menuShows(const Screen& s);
/// The same, where the view shows the picture.
bool menuShowsAt(const Screen& s, const PictureView& at);
/// The mode choice: the story's disc with its three tiles.
bool modeChoiceShows(const Screen& s);
/// The world map: its wooden frame around the sea.
bool worldMapShows(const Screen& s);
/// The first zone's map: the violet panel under its orange ribbon.
bool zoneMapShows(const Screen& s);
/// The play screen's wooden frame, lit.
bool playShows(const Screen& s);
/// The play screen darkened under a box.
bool playUnderBoxShows(const Screen& s);
/// A level, with or without a box over it.
bool levelShows(const Screen& s);

void sleepFor(double seconds);
/// The screen once `ready` holds, or the last one looked at after `seconds`.
Screen waitFor(XScreen& x, const std::function<bool(const Screen&)>& ready, double seconds);
/// Clicks at (cx, cy) on `display` until `done` holds, up to four times: a click the game was not yet ready
/// for (a screen still fading in) is made again. The screen last looked at.
Screen clickUntil(const std::string& display, XScreen& x, int cx, int cy,
                  const std::function<bool(const Screen&)>& done);

}  // namespace kxe2e
