#pragma once
// One piece of the jigsaw: a 99 by 99 cell of the zone picture standing in a slot of the 4 by 4 frame. It
// grows in, glides to a new slot when swapped, and breathes while selected.
#include <array>
#include <memory>
#include <string>

#include "kx/data/enums/D.h"
#include "org/brenlo/tavix/Image.h"

namespace kx::jigsaw {

class Block {
public:
    /// The piece "r_c" in slot pos (row, col) showing img (absent on a board without a display); invisible
    /// until mounted or released.
    Block(int pos, std::string name, std::shared_ptr<tavix::Image> img, int row, int col);

    /// Back to rest: deselected, full size unless still growing.
    void Release();
    bool hasNeighbour(int slot) const;
    /// Stores slot in the direction's entry when 0 <= slot < count.
    void initNeighbour(D direction, int slot, int count);
    /// Starts growing in from nothing.
    void mount();
    void moveTo(float x, float y);
    void render();
    /// Grows in, or glides a step towards the target and then breathes when selected.
    void update(int delta);

    /// The top-left corner of slot k.
    static float xOf(int k) { return float(382 + 100 * (k % 4)); }
    static float yOf(int k) { return float(191 + 100 * (k / 4)); }

    static constexpr int dim = 100;
    /// Scale per update of the grow-in; the breathing's swing and step.
    static constexpr float MOUNT_STEP = 0.1f;
    static constexpr float PULSE_LOW = 0.95f;
    static constexpr float PULSE_HIGH = 1.05f;
    static constexpr float PULSE_STEP = 0.005f;
    /// Neighbouring slots by direction idx (UP, RIGHT, DOWN, LEFT); -1 for none.
    std::array<int, 4> neighbours{-1, -1, -1, -1};
    float scale = 0.0f;
    std::string name;
    int pos;
    int row;
    int col;
    float x;
    float y;
    float mtX;
    float mtY;
    std::shared_ptr<tavix::Image> img;
    bool grow = false;
    bool pulse = false;
    bool inuse = false;
    bool moving = false;
    bool mount_ = false;
};

}  // namespace kx::jigsaw
