// A board cell's animation under fixed deltas, its flags, and the factory's kinds.
#include <gtest/gtest.h>

#include "kx/data/Config.h"
#include "kx/games/blocks/Block.h"
#include "kx/games/effects/Effects.h"
#include "support/RecordingEffectServices.h"
#include "kx/games/blocks/BlockPool.h"
#include "kx/utils/Random.h"
#include "support/RecordingLog.h"

using kx::Block;
using kx::BlockPool;
using kx::D;

namespace {

// Builds a cell at row index / 20 and column index % 20, so 47 is row 2, column 7.
Block cellAt(int index, D kind = D::GREEN) { return Block(index, kind, nullptr, 2, index / 20, index % 20); }

// Updates until the predicate holds; the number of updates, or -1 after 200.
template <typename Pred>
int updatesUntil(Block& b, int delta, Pred done) {
    // Updates first and tests afterwards, so a result of n means the predicate first held after
    // the nth update; -1 means 200 updates passed without it.
    for (int n = 1; n <= 200; ++n) {
        b.update(delta);
        if (done(b)) return n;
    }
    return -1;
}

}  // namespace

// The glide target equals the position, so a new cell does not move. It stays invisible at scale 0
// until Release sets 1, and it starts with no neighbours (-1).
TEST(BlockTest, ANewCellStandsOnItsSquareInvisible) {
    Block b = cellAt(47);
    EXPECT_EQ(b.x, 364.0f);
    EXPECT_EQ(b.y, 190.0f);
    EXPECT_EQ(b.mtX, b.x);
    EXPECT_EQ(b.mtY, b.y);
    EXPECT_EQ(b.scale, 0.0f);
    EXPECT_TRUE(b.enabled);
    EXPECT_EQ(b.neighbours, (std::array<int, 4>{-1, -1, -1, -1}));
    b.Release();
    EXPECT_EQ(b.scale, 1.0f);
}

TEST(BlockTest, AnimationsTakeTheirNumberOfUpdates) {
    struct Case {
        const char* name;
        void (*start)(Block&);
        bool (*done)(const Block&);
        int updates;
    } cases[] = {
        {"a mount reaches exactly 1.0 on the fifth update", [](Block& b) { b.mount(); },
         [](const Block& b) { return !b.mount_(); }, 5},
        {"a dismount falls below 0 on the tenth", [](Block& b) { b.dismount(); },
         [](const Block& b) { return !b.dismount_(); }, 10},
        {"removing shrinks for 20 and clears on the 21st",
         [](Block& b) {
             b.Release();
             b.startRemoving();
         },
         [](const Block& b) { return !b.removing(); }, 21},
        {"a 50 px glide takes four updates and stops on the fifth",
         [](Block& b) {
             b.Release();
             b.moveTo(b.x + 50, b.y);
         },
         [](const Block& b) { return !b.moving; }, 5},
        {"a cleared cell falls 50 px in two",
         [](Block& b) {
             b.Release();
             b.Empty();
             b.moveTo(b.x, b.y + 50);
         },
         [](const Block& b) { return b.y == b.mtY; }, 2},
    };
    // Each case uses a fresh cell. The first two cases start without Release, from the
    // constructor's scale.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Block b = cellAt(47);
        c.start(b);
        EXPECT_EQ(updatesUntil(b, 16, c.done), c.updates);
    }
    // Checks that the grow ends exactly on 1.0 and does not overshoot.
    Block mounted = cellAt(47);
    mounted.mount();
    updatesUntil(mounted, 16, [](const Block& b) { return !b.mount_(); });
    EXPECT_EQ(mounted.scale, 1.0f);

    // No Release is needed for a glide. The speed is 0.8 px per ms, so 12.8 px at 16 ms: 364 + 3 ×
    // 12.8 = 402.4, and the fourth update lands on 414 while moving is still set.
    Block gliding = cellAt(47);
    gliding.moveTo(gliding.x + 50, gliding.y);
    // 12.8 px a step, the last one stopping on the target.
    float expected = 364.0f;
    for (int i = 0; i < 3; ++i) {
        gliding.update(16);
        expected += 0.8f * 16;
        EXPECT_EQ(gliding.x, expected);
    }
    gliding.update(16);
    EXPECT_EQ(gliding.x, 414.0f);
    EXPECT_TRUE(gliding.moving);
}

// The fuse or bubble appears on the fifth update, the one that completes the mount.
TEST(BlockTest, AMountedBombOrClusterBurnsAFuseAndAShuffleBubbles) {
    auto services = std::make_shared<kxtest::RecordingEffectServices>();
    kx::Config::effects = std::make_shared<kx::Effects>(services);
    struct Case {
        D kind;
        bool fuse;
        bool bubble;
    } cases[] = {{D::BOM, true, false}, {D::CLUSTER, true, false}, {D::SHUFFLE, false, true}, {D::GREEN, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.name());
        Block mounted = cellAt(47, c.kind);
        mounted.mount();
        for (int i = 0; i < 4; ++i) mounted.update(16);
        EXPECT_FALSE(mounted.fuse || mounted.bubble) << "not before the mount completes";
        mounted.update(16);
        EXPECT_EQ(bool(mounted.fuse), c.fuse);
        EXPECT_EQ(bool(mounted.bubble), c.bubble);
        if (mounted.fuse) {
            EXPECT_EQ(mounted.fuse->getId(), "FUSE");
        }
        // Only released, never mounted: no effect of its own.
        Block released = cellAt(47, c.kind);
        released.Release();
        released.update(16);
        EXPECT_FALSE(released.fuse || released.bubble);
        // Cleared, the effects go with it.
        mounted.Empty();
        EXPECT_FALSE(mounted.fuse || mounted.bubble);
    }
    kx::Config::effects = kx::Effects::none();
}

TEST(BlockTest, AShrinkAskedForWhileAnotherRunsWaitsItsTurn) {
    // A refill's new cell can still be growing in when the level ends or a board without moves clears it.
    Block flownOut = cellAt(47);
    // Asking for a dismount partway through the grow makes the very next update finish the grow at
    // 1.0, on the third update instead of the fifth.
    flownOut.mount();
    flownOut.update(16);
    flownOut.update(16);
    flownOut.dismount();
    EXPECT_TRUE(flownOut.mount_() && flownOut.dismount_());
    flownOut.update(16);
    EXPECT_EQ(flownOut.scale, 1.0f) << "the grow ends first";
    EXPECT_FALSE(flownOut.mount_());
    EXPECT_TRUE(flownOut.dismount_());
    flownOut.update(16);
    EXPECT_EQ(flownOut.scale, 1.0f - Block::DISMOUNT_STEP);

    Block cleared = cellAt(47);
    cleared.mount();
    cleared.update(16);
    cleared.update(16);
    // Unlike the dismount, a removal lets the grow run its full five updates (2 + 3). The glide
    // asked for meanwhile leaves y where it was.
    cleared.moveTo(cleared.x, cleared.y + 50);
    cleared.startRemoving();
    EXPECT_EQ(updatesUntil(cleared, 16, [](const Block& b) { return !b.mount_(); }), 3);
    EXPECT_TRUE(cleared.removing());
    EXPECT_EQ(cleared.scale, 1.0f);
    cleared.update(16);
    EXPECT_EQ(cleared.scale, 1.0f - Block::REMOVE_STEP);
    EXPECT_EQ(cleared.y, cleared.yOf(47)) << "no glide while growing in or shrinking out";

    // A dismount outranks a removal: it runs first, and the removal, with nothing left to shrink, ends
    // on the update after it.
    Block ended = cellAt(47);
    // One removal step has already been taken when the dismount arrives, so the dismount shrinks
    // from 1 - REMOVE_STEP. The removal stays pending and then ends without changing the scale
    // again.
    ended.Release();
    ended.startRemoving();
    ended.update(16);
    ended.dismount();
    EXPECT_EQ(updatesUntil(ended, 16, [](const Block& b) { return !b.dismount_(); }), 10);
    EXPECT_TRUE(ended.removing());
    const float left = ended.scale;
    ended.update(16);
    EXPECT_FALSE(ended.removing());
    EXPECT_EQ(ended.scale, left);
}

// Over 500 updates the scale stays within 1 ± 0.055 and comes within 0.006 of ±0.05 on each side.
TEST(BlockTest, APulseBreathesWithinItsBounds) {
    Block b = cellAt(47);
    b.Release();
    b.pulse = true;
    float low = 1.0f, high = 1.0f;
    for (int i = 0; i < 500; ++i) {
        b.update(16);
        low = std::min(low, b.scale);
        high = std::max(high, b.scale);
    }
    EXPECT_GE(low, 0.945f);
    EXPECT_LE(high, 1.055f);
    EXPECT_LT(low, 0.951f);
    EXPECT_GT(high, 1.049f);
    // Clearing the pulse leaves the scale until the cell is released.
    b.pulse = false;
    float kept = b.scale;
    b.update(16);
    EXPECT_EQ(b.scale, kept);
    b.Release();
    EXPECT_EQ(b.scale, 1.0f);
}

// A lock count of 2 makes Empty do nothing. Clearing the chained flag by hand lets Empty work, and
// Empty also stops the pulse.
TEST(BlockTest, LocksHoldACellAgainstClearing) {
    Block b = cellAt(47);
    b.addChains(2);
    b.Empty();
    EXPECT_FALSE(b.empty);
    b.addChains(0);
    EXPECT_TRUE(b.chained) << "a count of 0 does not unlock";
    b.chained = false;
    b.pulse = true;
    b.Empty();
    EXPECT_TRUE(b.empty);
    EXPECT_FALSE(b.pulse);
    b.Flash(true);
    EXPECT_EQ(b.scale, 1.2f);
    b.Flash(false);
    EXPECT_EQ(b.scale, 1.0f);
    // Release keeps what the board decides elsewhere.
    b.special = b.wall = b.flash = true;
    b.mount();
    b.Release();
    EXPECT_EQ(b.scale, 0.0f) << "a cell growing in keeps its scale";
    EXPECT_TRUE(b.special && b.wall && b.flash);
    EXPECT_FALSE(b.empty);
}

TEST(BlockPoolTest, KindsBecomeCellsWithTheirPictureNumberAndFlag) {
    // Seeded with 3 so that the thousand random cells below are the same on every run. Only GREEN
    // and BLUE can be drawn.
    BlockPool pool({D::GREEN, D::BLUE}, nullptr, kx::Random::seeded(3));
    struct Case {
        D kind;
        int idx;
        bool special;
        bool wall;
    } cases[] = {
        {D::BLACK, 0, false, false},  {D::YELLOW, 6, false, false}, {D::LIGHTNING, 7, true, false},
        {D::SWAPS, 13, true, false},  {D::EMPTY, 15, false, true},  {D::USED, 16, false, true},
        {D::WALL1, 1, false, true},   {D::WALL15, 15, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.name());
        auto b = pool.get(c.kind, 47, 2, 7);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->type, c.kind);
        EXPECT_EQ(b->idx, c.idx);
        EXPECT_EQ(b->special, c.special);
        EXPECT_EQ(b->wall, c.wall);
        EXPECT_EQ(b->pos, 47);
    }
    for (int i = 0; i < 1000; ++i) {
        // RANDOM and LOCKS both draw from the level's two colours, and neither comes back locked.
        auto b = pool.get(i % 2 ? D::RANDOM : D::LOCKS, 47, 2, 7);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->type == D::GREEN || b->type == D::BLUE);
        EXPECT_FALSE(b->chained);
    }
    // Kinds with no cell return null and log exactly one error line naming the kind.
    for (D none : {D::NULL_, D::UP, D::SHUFFLETAB}) {
        kxtest::RecordingLog log;
        EXPECT_EQ(pool.get(none, 47, 2, 7), nullptr);
        EXPECT_EQ(log.lines(), std::vector<std::string>{"ERROR:no block found for type " + none.name()});
    }
    // A level without colours makes no random cell rather than dividing by zero.
    BlockPool empty({}, nullptr, nullptr);
    EXPECT_EQ(empty.get(D::RANDOM, 47, 2, 7), nullptr);
}
