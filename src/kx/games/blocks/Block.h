#pragma once
// One cell of a board: its kind, picture, place, glide target, scale, locks, particle effects and the
// flags the board rules set and read. Every kind is this one class; the factory fills in kind, picture
// and the kind's flag.
#include <array>
#include <cstdint>
#include <memory>

#include "kx/data/enums/D.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"

namespace kx {

class Block {
public:
    /// A cell for board index pos at (row, col); its picture is a copy of img (img may be absent on a board
    /// without a display). Invisible (scale 0) until mounted or released.
    Block(int pos, D type, std::shared_ptr<tavix::Image> img, int idx, int row, int col);

    /// Cleared: pulse off, empty on, particle effects dropped. A locked cell ignores it.
    void Empty();
    /// The flashed look (scale 1.2) or back to 1.0.
    void Flash(bool on);
    /// Back to rest: selection, search and move flags cleared; full size unless growing in.
    void Release();
    /// Sets the chains; a count of 0 or less does not unlock the cell.
    void addChains(int n);
    /// Starts shrinking away from full size.
    void dismount();
    /// Starts shrinking out after being cleared.
    void startRemoving();
    bool hasNeighbour(int i) const;
    /// Stores i in the direction's slot when 0 <= i < count.
    void initNeighbour(D direction, int i, int count);
    /// Starts growing in from nothing.
    void mount();
    /// Starts a glide to (x, y).
    void moveTo(float x, float y);
    void render();
    void setImage(const std::shared_ptr<tavix::Image>& img);
    /// Puts the cell and its glide target at (x, y) at once.
    void setPosition(float x, float y);
    /// One frame of animation: grow in, shrink away, shrink out or glide; then the pulse and the effects.
    void update(int delta);

    /// What the cell's size is doing, one thing at a time, in order of rank: a grow always runs to its end,
    /// and a dismount outranks a removal. A phase asked for while a higher one runs waits for it in `next`
    /// (a refill's new cell can still be growing in when the level ends or a board without moves clears it);
    /// one waits at most, as no board asks a growing cell for both shrinks.
    enum class Phase : std::uint8_t { REST, MOUNT, DISMOUNT, REMOVING };
    /// Growing in.
    bool mount_() const { return phase == Phase::MOUNT; }
    /// Shrinking away, now or once the grow has ended.
    bool dismount_() const { return phase == Phase::DISMOUNT || next == Phase::DISMOUNT; }
    /// Shrinking out after being cleared, now or once the phase before it has ended.
    bool removing() const { return phase == Phase::REMOVING || next == Phase::REMOVING; }

    /// The board's top-left corner on the screen, and its width in cells.
    static constexpr int LEFT = 14;
    static constexpr int TOP = 90;
    static constexpr int GRID_W = 20;
    /// The top-left corner of board index i.
    static float xOf(int i) { return float(LEFT + dim * (i % GRID_W)); }
    static float yOf(int i) { return float(TOP + dim * (i / GRID_W)); }

    static constexpr int dim = 50;
    /// Half a cell: a cell's centre lies this far right of and below its corner.
    static constexpr int half = dim / 2;
    /// Neighbour indices by direction idx (UP, RIGHT, DOWN, LEFT); -1 for none.
    std::array<int, 4> neighbours{-1, -1, -1, -1};
    float scale = 0.0f;
    int pos;
    int idx;
    int row;
    int col;
    D type;
    float x;
    float y;
    float mtX;
    float mtY;
    std::shared_ptr<tavix::Image> img;
    int chains = 0;
    float degrees = 0.0f;
    std::shared_ptr<tavix::ParticleSystem> fuse;
    std::shared_ptr<tavix::ParticleSystem> bubble;
    bool pulse = false;
    bool grow = false;
    bool flash = false;
    bool enabled = true;
    bool found = false;
    bool empty = false;
    bool chained = false;
    bool wall = false;
    bool inuse = false;
    bool processed = false;
    bool special = false;
    bool executed = false;
    bool moving = false;
    Phase phase = Phase::REST;
    Phase next = Phase::REST;

    /// The steps of the animations: scale per update, glide pixels per millisecond.
    static constexpr float MOUNT_STEP = 0.2f;
    static constexpr float DISMOUNT_STEP = 0.1f;
    static constexpr float REMOVE_STEP = 0.05f;
    static constexpr float GLIDE_PER_MS = 0.8f;
    /// A cleared cell falls this fast.
    static constexpr float FALL_PER_MS = 2.0f;
    /// The pulse swings between these scales in these steps.
    static constexpr float PULSE_LOW = 0.95f;
    static constexpr float PULSE_HIGH = 1.05f;
    static constexpr float PULSE_STEP = 0.005f;

private:
    void begin(Phase p);
    /// The phase that ran has ended; the one waiting, if any, starts.
    void endPhase();
};

}  // namespace kx
