#pragma once
// What the screens over the menu backdrop share: the backdrop and its sun drawn first, a packed-sheet
// picture, dictionary texts, the fades, and buttons that act only while the game stands on one screen.
#include <functional>
#include <memory>
#include <string>

#include "kx/data/enums/D.h"
#include "kx/states/layout/ClickListener.h"

namespace tavix {
class Graphics;
class Image;
class SpriteSheet;
class StateBasedGame;
}  // namespace tavix

namespace kx::menus {

/// The dictionary's text, or "" for an unknown identifier.
std::string text(const std::string& id);
/// Advances the shared backdrop by one frame.
void updateBackdrop(int delta);
/// The backdrop, then its sun.
void drawBackdrop(tavix::Graphics& g);
/// A sprite of "ADVALVAS" at (x, y); nothing when it is missing.
void drawSprite(const std::string& sprite, int x, int y);
/// Buttons act inside the screen's draw, also while a transition runs; a change asked for then would be
/// dropped, but its side effects (files written, profiles deleted) would not.
std::shared_ptr<ClickListener> unlessMoving(tavix::StateBasedGame& game, std::function<void()> action);
/// The picture of a sheet's column in its first row; null without the sheet.
std::shared_ptr<tavix::Image> cell(const std::shared_ptr<tavix::SpriteSheet>& sheet, int column);
/// An arrow of a screen of pages 0 to `last` in a ring: moves `page` by `by` and enters `self` again. The
/// page wraps here, so no draw before the new entry sees one outside the ring.
std::shared_ptr<ClickListener> turnPage(tavix::StateBasedGame& game, int& page, int last, D self, int by);
/// Leaves for `target` with a 300 ms fade to black, entering with a 300 ms fade from black or with none.
void fadeTo(tavix::StateBasedGame& game, D target, bool fadeIn);

}  // namespace kx::menus
