/*
 * Draws transitions into the OpenGL test context and reads pixels back to check what each one
 * leaves on screen. SetUp clears the screen to black and puts a temporary directory on the
 * resource path, so pictures written there load by name. Each test advances a transition with
 * update, then calls frame, which draws the state between the transition's preRender and
 * postRender and flushes before any pixel is read. TearDown undoes the location, clip and
 * transform, so one test's leftovers do not reach the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/state/transition/FadeInTransition.h"
#include "org/brenlo/tavix/state/transition/FadeOutTransition.h"
#include "org/brenlo/tavix/state/transition/GameInTransition.h"
#include "org/brenlo/tavix/state/transition/HorizontalSplitTransition.h"
#include "org/brenlo/tavix/state/transition/RotateTransition.h"
#include "org/brenlo/tavix/state/transition/SelectTransition.h"
#include "org/brenlo/tavix/state/transition/SwapInTransition.h"
#include "org/brenlo/tavix/state/transition/Swap0utTransition.h"
#include "org/brenlo/tavix/state/transition/VerticalSplitTransition.h"
#include "org/brenlo/tavix/util/FileSystemLocation.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "support/GLTestEnvironment.h"
#include "support/ImageFixtures.h"
#include "support/TempDir.h"
#include "support/TestFont.h"
#include "support/TransitionStage.h"

namespace tavix {
namespace {

using kxtest::GLTestEnvironment;
using Pixel = std::array<uint8_t, 4>;

constexpr int W = GLTestEnvironment::WIDTH;
constexpr int H = GLTestEnvironment::HEIGHT;

const Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);
const Color BLACK(0.0f, 0.0f, 0.0f, 1.0f);
const Color RED(1.0f, 0.0f, 0.0f, 1.0f);

class TransitionReadBack : public ::testing::Test {
protected:
    // The black fill makes every pixel a transition leaves untouched read as 0, which the gap and
    // corner checks rely on; white stays as the current colour.
    void SetUp() override {
        GLTestEnvironment::resetView();
        ResourceLoader::addResourceLocation(location);
        g.setColor(BLACK);
        g.fillRect(0, 0, W, H);
        g.setColor(WHITE);
    }
    // Clip and transform are reset because a transition under test can leave either set, and the
    // next test's read-back would then be shifted or cut.
    void TearDown() override {
        ResourceLoader::removeResourceLocation(location);
        g.clearClip();
        g.resetTransform();
        g.flush();
    }

    /// One frame of the phase: the transition around the state, as the state machine draws it.
    void frame(Transition& t, GameState& state) {
        // Same order as the state machine: preRender, the state, then postRender; the flush is
        // needed so readPixel sees this frame.
        t.preRender(*stage.game, stage.container, g);
        state.render(stage.container, *stage.game, g);
        t.postRender(*stage.game, stage.container, g);
        g.flush();
    }

    /// A solid picture of the given size from a file.
    std::shared_ptr<Image> solid(const std::string& name, int width, int height, kxtest::Rgba color) {
        dir.write(name, kxtest::tga(width, height, [color](int, int) { return color; }));
        return std::make_shared<Image>(name);
    }

    static Pixel px(int x, int y) { return GLTestEnvironment::readPixel(x, y); }
    static void expectGrey(const Pixel& p, int level, const std::string& what) {
        // Checks red, green and blue but not alpha, each within 2 of the level, so half of 255
        // passes as 127 or 128.
        for (int c = 0; c < 3; c++) EXPECT_NEAR(p[c], level, 2) << what << " channel " << c;
    }

    kxtest::TransitionStage stage{W, H};
    Graphics g{W, H};
    kxtest::TempDir dir{"transitions"};
    // Built from dir.path(), which works only because dir is declared, and so constructed, before
    // this member.
    std::shared_ptr<ResourceLocation> location = std::make_shared<FileSystemLocation>(dir.path());
};

TEST_F(TransitionReadBack, FadeHalfwayOverWhiteIsMidGrey) {
    kxtest::FillState white(WHITE);
    FadeInTransition in;
    // An update of 150 is expected to bring the fade to its halfway point, read below as grey 128
    // over white.
    in.update(*stage.game, stage.container, 150);
    frame(in, white);
    expectGrey(px(500, 400), 128, "fade in at 50 percent");

    FadeOutTransition out;
    frame(out, white);
    expectGrey(px(500, 400), 255, "fade out before its first update");
    out.update(*stage.game, stage.container, 150);
    frame(out, white);
    expectGrey(px(10, 700), 128, "fade out at 50 percent");
    out.update(*stage.game, stage.container, 1000);
    frame(out, white);
    expectGrey(px(1000, 10), 0, "fade out complete");
    EXPECT_EQ(g.getColor(), WHITE) << "the context's colour is restored";
}

TEST_F(TransitionReadBack, GameInShowsTheBandOverTheFade) {
    auto hooks = std::make_shared<kxtest::StubTransitionHooks>();
    auto title = std::make_shared<kxtest::TestFont>();
    auto level = std::make_shared<kxtest::TestFont>();
    hooks->titleFont = title;
    hooks->levelFont = level;
    hooks->left = solid("left.tga", 40, 30, kxtest::RED);
    hooks->right = solid("right.tga", 40, 30, kxtest::GREEN);
    hooks->level = kx::D::LEVEL8;
    kxtest::ScopedTransitionHooks scoped(hooks);
    stage.game->ZONE = kx::D::ZONE3;

    kxtest::FillState white(WHITE);
    GameInTransition t;
    t.update(*stage.game, stage.container, 350);
    frame(t, white);
    stage.game->ZONE = kx::D::ZONE5;  // read once, on the first pre-render
    frame(t, white);

    expectGrey(px(100, 100), 128, "screen at half fade");
    expectGrey(px(500, 260), 64, "band: half black over the half fade");
    // The samples are the centre of each 40 by 30 ornament: x 242 lies 20 left of the title box's
    // edge at 262, and y 329 lies 15 below a top at 314.
    EXPECT_EQ(px(262 - 20, 284 + 30 + 15), (Pixel{255, 0, 0, 255})) << "left ornament ends at the title box";
    EXPECT_EQ(px(262 + 500 + 20, 284 + 30 + 15), (Pixel{0, 255, 0, 255})) << "right ornament starts after it";

    // title3 rather than a fifth zone shows the zone was read on the first frame only.
    EXPECT_EQ(hooks->requested, (std::vector<std::string>{"ADVALVAS/BLOCK_LEFT", "ADVALVAS/BLOCK_RIGHT", "title3",
                                                           "fW70", "fW30"}));
    // Both texts are drawn before the state and after it, centred in their 500 by 100 boxes.
    ASSERT_EQ(title->drawn.size(), 4u);
    // Two frames, each drawing both texts before and after the state, give four draws per font;
    // index 3 is the last.
    ASSERT_EQ(level->drawn.size(), 4u);
    EXPECT_EQ(title->drawn[3].text, "text of title3");
    EXPECT_EQ(level->drawn[3].text, "Level 09");
    // Centring with 8-pixel characters: the 14-character title is 112 wide, so x is 262 + 250 - 56
    // = 456; y is the box's middle at 334 less 5.
    EXPECT_EQ(title->drawn[3].x, 262 + 250 - 14 * 8 / 2);
    EXPECT_EQ(title->drawn[3].y, 284 + 50 - 5);
    // The level box sits 100 below the title box; its 8 characters are 64 wide, giving x = 512 -
    // 32 = 480.
    EXPECT_EQ(level->drawn[3].x, 262 + 250 - 8 * 8 / 2);
    EXPECT_EQ(level->drawn[3].y, 384 + 50 - 5);
}

TEST_F(TransitionReadBack, SwapPanelsAreDrawnAtTheirOffsets) {
    auto top = solid("top.tga", 64, 342, kxtest::RED);
    auto bottom = solid("bottom.tga", 64, 342, kxtest::BLUE);
    kxtest::FillState screen;

    SwapInTransition in(top, bottom, 768.0f);
    in.update(*stage.game, stage.container, 100);  // top -342 + 180, bottom 426 - 120
    frame(in, screen);
    // The top panel's bottom edge is at -162 + 342 = 180, so row 170 is red and 190 black; the
    // bottom panel starts at 306, so row 300 is black and 312 blue.
    EXPECT_EQ(px(10, 170), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(px(10, 190), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(px(10, 300), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(px(10, 312), (Pixel{0, 0, 255, 255}));

    g.setColor(BLACK);
    g.fillRect(0, 0, W, H);
    Swap0utTransition out(top, bottom, 768.0f, false);
    out.update(*stage.game, stage.container, 100);  // top -20 - 135, bottom 0 + 60, drawn over the top
    frame(out, screen);
    // The top panel spans -155 to 187 and the bottom 60 to 402; with the bottom drawn over it,
    // only rows above 60 show red, and row 405 is past both.
    EXPECT_EQ(px(10, 55), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(px(10, 65), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(px(10, 400), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(px(10, 405), (Pixel{0, 0, 0, 255}));
}

TEST_F(TransitionReadBack, SplitsOpenAGapInThePreviousScreen) {
    struct Case {
        std::string name;
        std::function<std::unique_ptr<Transition>()> make;
        bool horizontal;
    };
    const Case cases[] = {
        {"horizontal", [] { return std::make_unique<HorizontalSplitTransition>(); }, true},
        {"vertical", [] { return std::make_unique<VerticalSplitTransition>(); }, false},
    };
    for (const Case& c : cases) {
        g.setColor(BLACK);
        g.fillRect(0, 0, W, H);
        auto prev = std::make_shared<kxtest::FillState>(RED);
        kxtest::FillState current;
        std::unique_ptr<Transition> t = c.make();
        t->init(nullptr, prev);
        t->update(*stage.game, stage.container, 100);
        frame(*t, current);
        EXPECT_EQ(prev->renders, 2) << c.name;
        int mid = c.horizontal ? W / 2 : H / 2;
        for (int at : {mid - 110, mid - 90, mid + 90, mid + 110}) {
            Pixel p = c.horizontal ? px(at, 300) : px(300, at);
            // Samples 90 from the middle are expected in the black gap and those 110 away on the
            // red previous screen, so the gap reaches 100 each side at this point.
            bool inGap = std::abs(at - mid) < 100;
            EXPECT_EQ(p[0], inGap ? 0 : 255) << c.name << " at " << at;
        }
        // Undone between cases so a transform left by the first split cannot move the second's
        // drawing.
        g.resetTransform();
    }
}

TEST_F(TransitionReadBack, RotationAtZeroScaleDrawsNothingAndKeepsTheTransform) {
    auto prev = std::make_shared<kxtest::FillState>(RED);
    kxtest::FillState current;
    RotateTransition t;
    t.init(nullptr, prev);
    t.update(*stage.game, stage.container, 180);  // 90 degrees at scale 0.82: corners stay black
    frame(t, current);
    EXPECT_EQ(prev->renders, 1);
    EXPECT_EQ(px(W / 2, H / 2)[0], 255);
    EXPECT_EQ(px(5, 5)[0], 0);

    t.update(*stage.game, stage.container, 900);  // scale would go below 0
    g.setColor(BLACK);
    g.fillRect(0, 0, W, H);
    // Once the scale would go negative the frame draws no previous screen, so the count stays 1
    // and the centre keeps the black fill.
    frame(t, current);
    EXPECT_EQ(prev->renders, 1) << "nothing left to draw";
    EXPECT_EQ(px(W / 2, H / 2)[0], 0);

    g.setColor(WHITE);
    // A 10 by 10 square at the origin lands exactly there only if no rotation, scale or offset
    // remains from the transition.
    g.fillRect(0, 0, 10, 10);
    g.flush();
    EXPECT_EQ(px(5, 5)[0], 255) << "the transform is as it was";
    EXPECT_EQ(px(15, 15)[0], 0);
}

TEST_F(TransitionReadBack, SelectLeavesNoClipForTheNextScreen) {
    // The growing screen stops at full size before it reaches the corner: its last frame is clipped to
    // a box right of and below the corner, which must not outlive the transition.
    auto prev = std::make_shared<kxtest::FillState>(RED);
    kxtest::FillState current(BLACK);
    SelectTransition t;
    t.init(nullptr, prev);
    int frames = 0;
    // The cap of 1000 steps turns a transition that never completes into a failed assertion
    // instead of a hang.
    while (frames < 1000) {
        t.update(*stage.game, stage.container, 16);
        // The check comes before frame, so the last frame drawn is the last one before completion,
        // the clipped one.
        if (t.isComplete()) break;
        frame(t, current);
        frames++;
    }
    ASSERT_TRUE(t.isComplete());
    EXPECT_EQ(g.getClip(), nullptr);
    g.setColor(WHITE);
    g.fillRect(0, 0, W, H);
    g.flush();
    // Corners and edge midpoints must all turn white; any clip left behind would keep part of the
    // screen black.
    for (auto [x, y] : {std::pair{5, 5}, std::pair{5, H / 2}, std::pair{W / 2, 5}, std::pair{W - 5, H - 5}}) {
        EXPECT_EQ(px(x, y), (Pixel{255, 255, 255, 255})) << x << "," << y;
    }
}

}  // namespace
}  // namespace tavix
