/*
 * Checks the transitions' timing and drawing order on a TransitionStage from the test support
 * code. Each timing row builds a transition and inits it with only a FillState as the second
 * state. It then updates the transition with a fixed delta until isComplete holds and compares the
 * number of updates taken. panel makes empty images of a given height for the swap transitions.
 * Small logging subclasses check how CombinedTransition nests its parts and how
 * CrossStateTransition draws the second state between its hooks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "org/brenlo/tavix/state/transition/BlobbyTransition.h"
#include "org/brenlo/tavix/state/transition/CombinedTransition.h"
#include "org/brenlo/tavix/state/transition/CrossStateTransition.h"
#include "org/brenlo/tavix/state/transition/EmptyTransition.h"
#include "org/brenlo/tavix/state/transition/FadeInTransition.h"
#include "org/brenlo/tavix/state/transition/FadeOutTransition.h"
#include "org/brenlo/tavix/state/transition/GameInTransition.h"
#include "org/brenlo/tavix/state/transition/HorizontalSplitTransition.h"
#include "org/brenlo/tavix/state/transition/RotateTransition.h"
#include "org/brenlo/tavix/state/transition/SelectTransition.h"
#include "org/brenlo/tavix/state/transition/Swap0utTransition.h"
#include "org/brenlo/tavix/state/transition/SwapInTransition.h"
#include "org/brenlo/tavix/state/transition/VerticalSplitTransition.h"
#include "support/FixedImage.h"
#include "support/TransitionStage.h"

namespace tavix {
namespace {

using Make = std::function<std::unique_ptr<Transition>()>;

/// Updates with the delta until complete; the number of updates it took (or -1 past the limit).
int updatesToComplete(Transition& t, kxtest::TransitionStage& stage, int delta, int limit = 100000) {
    // Counting from 1 returns the update on which isComplete first holds. A transition already
    // complete would still report 1, so checkTimings checks that case separately.
    for (int n = 1; n <= limit; n++) {
        t.update(*stage.game, stage.container, delta);
        if (t.isComplete()) return n;
    }
    // After limit updates this returns -1, so a transition that never completes fails its row
    // instead of hanging the test.
    return -1;
}

std::shared_ptr<Image> panel(int height) {
    // The pixel list is empty; the swap rows vary only the height.
    return std::make_shared<kxtest::FixedImage>(1024, height, std::vector<Color>{});
}

struct Timing {
    std::string name;
    Make make;
    int delta;
    int updates;
    // Rows that omit this use a stage 768 high, matching the 768.0f the swap rows pass.
    int stageHeight = 768;
};

void checkTimings(const std::vector<Timing>& cases) {
    for (const Timing& c : cases) {
        kxtest::TransitionStage stage(1024, c.stageHeight);
        std::unique_ptr<Transition> t = c.make();
        // The first state is null and the second a FillState.
        t->init(nullptr, std::make_shared<kxtest::FillState>());
        // Checking this before any update means the count from updatesToComplete is the real
        // number of updates needed.
        EXPECT_FALSE(t->isComplete()) << c.name;
        EXPECT_EQ(updatesToComplete(*t, stage, c.delta), c.updates) << c.name;
    }
}

TEST(TransitionTest, FadesStepAlphaByDeltaOverTime) {
    Color red(1.0f, 0.0f, 0.0f, 0.3f);
    // At 16 ms per update, 18 updates reach 288 ms, short of 300, and the 19th reaches 304 ms. For
    // 1000 ms, 62 updates give 992 and the 63rd gives 1008. For 100 ms, the 7th gives 112.
    checkTimings({
        // 300 ms at 60 frames per second.
        {"fade in", [] { return std::make_unique<FadeInTransition>(); }, 16, 19},
        {"fade out", [] { return std::make_unique<FadeOutTransition>(); }, 16, 19},
        // The given colour's alpha does not shorten the fade.
        {"fade in, own colour", [&] { return std::make_unique<FadeInTransition>(red, 300); }, 16, 19},
        {"fade out, own colour", [&] { return std::make_unique<FadeOutTransition>(red); }, 16, 19},
        {"fade in, 1000 ms", [&] { return std::make_unique<FadeInTransition>(red, 1000); }, 16, 63},
        // A delta beyond the time ends it at once.
        {"fade in, long frame", [] { return std::make_unique<FadeInTransition>(); }, 500, 1},
        {"fade out, long frame", [] { return std::make_unique<FadeOutTransition>(); }, 301, 1},
        {"game in", [] { return std::make_unique<GameInTransition>(); }, 16, 44},
        {"game in, 100 ms", [&] { return std::make_unique<GameInTransition>(red, 100); }, 16, 7},
        // A time of 0 or less ends it at once, also in a paused frame (delta 0).
        {"fade in, no time, paused", [&] { return std::make_unique<FadeInTransition>(red, 0); }, 0, 1},
        {"fade out, no time, paused", [&] { return std::make_unique<FadeOutTransition>(red, 0); }, 0, 1},
        {"game in, no time, paused", [&] { return std::make_unique<GameInTransition>(red, 0); }, 0, 1},
        {"fade in, negative time", [&] { return std::make_unique<FadeInTransition>(red, -5); }, 16, 1},
        {"fade out, negative time, paused", [&] { return std::make_unique<FadeOutTransition>(red, -5); }, 0, 1},
        {"game in, negative time", [&] { return std::make_unique<GameInTransition>(red, -5); }, 16, 1},
    });
}

TEST(TransitionTest, SwapPanelsTravelAtTheirDistanceFactor) {
    // 426 px at 1.2 px/ms takes 355 ms: 71 updates of 5 ms or 355 of 1 ms. At 0.682 px/ms it takes
    // about 624.6 ms, so 625 updates. At 0.6 px/ms, 426 px takes 710 ms, or 45 updates of 16 ms
    // because 44 give only 704. 301 px takes about 501.7 ms, so 502 updates.
    checkTimings({
        // Window: factor 2, bottom panel 1.2 px/ms from 426 to 0.
        {"swap in, window", [] { return std::make_unique<SwapInTransition>(panel(342), panel(342), 768.0f); }, 5, 71},
        {"swap in, window, 1 ms", [] { return std::make_unique<SwapInTransition>(panel(342), panel(342), 768.0f); }, 1, 355},
        // Full screen 1080 high: factor 1080 / 950, 0.682 px/ms.
        {"swap in, 1080", [] { return std::make_unique<SwapInTransition>(panel(342), panel(342), 1080.0f); }, 1, 625},
        // Swap0ut in a window: factor 1, 0.6 px/ms up to 426.
        {"swap out, window", [] { return std::make_unique<Swap0utTransition>(panel(342), panel(342), 768.0f, false); }, 16, 45},
        {"swap out, 1080", [] { return std::make_unique<Swap0utTransition>(panel(342), panel(342), 1080.0f, false); }, 1, 625},
        // Down: the bottom panel travels its own height plus 1 (301 px).
        {"swap out, down", [] { return std::make_unique<Swap0utTransition>(panel(342), panel(300), 768.0f, true); }, 1, 502},
    });
}

TEST(TransitionTest, GeometricEffectsFinishWhereTheirMotionEnds) {
    // Rotate at 16 ms: 62 updates give 992 ms, 496 degrees, and 63 give 1008 ms, 504 degrees. The
    // splits pass half of 1024 (512) at 513, half of 768 at 385 and half of 600 at 301. Blobby at
    // 20 ms: 50 updates reach exactly 1000, not more, so it takes 51.
    checkTimings({
        // Half a degree per ms: past 500 degrees after just over 1000 ms.
        {"rotate", [] { return std::make_unique<RotateTransition>(); }, 1, 1001},
        {"rotate, frames", [] { return std::make_unique<RotateTransition>(); }, 16, 63},
        // One pixel per ms, past half the width or height.
        {"horizontal split", [] { return std::make_unique<HorizontalSplitTransition>(); }, 1, 513},
        {"vertical split", [] { return std::make_unique<VerticalSplitTransition>(); }, 1, 385},
        {"vertical split, 600 high", [] { return std::make_unique<VerticalSplitTransition>(); }, 1, 301, 600},
        // Timer below 0 after more than 1000 ms.
        {"blobby", [] { return std::make_unique<BlobbyTransition>(); }, 1, 1001},
        {"blobby, frames", [] { return std::make_unique<BlobbyTransition>(); }, 20, 51},
        // At 7 ms: shrink in 43 updates, one to notice, the pause runs out in the 43rd update after that,
        // which already grows; 42 more to grow and one to notice.
        {"select", [] { return std::make_unique<SelectTransition>(); }, 7, 43 + 1 + 42 + 43 + 1},
    });
}

TEST(TransitionTest, SwapPanelsSwitchTheMenuFrontLayer) {
    auto hooks = std::make_shared<kxtest::StubTransitionHooks>();
    // The swaps report to these hooks, whose drawFront list gathers every value they set, in
    // order.
    kxtest::ScopedTransitionHooks scoped(hooks);
    kxtest::TransitionStage stage;
    Graphics g;

    SwapInTransition in(panel(342), panel(342), 768.0f);
    in.preRender(*stage.game, stage.container, g);
    in.preRender(*stage.game, stage.container, g);
    EXPECT_EQ(hooks->drawFront, (std::vector<bool>{false, false})) << "cleared on every pre-render";

    hooks->drawFront.clear();
    Swap0utTransition out(panel(342), panel(342), 768.0f, false);
    // Takes 45 updates of 16 ms, as in the timing rows; drawFront must get true only once over all
    // of them.
    int updates = updatesToComplete(out, stage, 16);
    EXPECT_EQ(updates, 45);
    EXPECT_EQ(hooks->drawFront, std::vector<bool>{true}) << "set once, when the panels are gone";
}

// Counts its updates; complete after a given number of them.
class CountingTransition : public EmptyTransition {
public:
    CountingTransition(int steps, std::vector<std::string>& log, std::string name)
        : steps(steps), log(log), name(std::move(name)) {}
    void init(const std::shared_ptr<GameState>&, const std::shared_ptr<GameState>&) override { log.push_back("init " + name); }
    // Complete once updates reaches steps, so a part with 1 step completes on its first update.
    bool isComplete() const override { return updates >= steps; }
    void update(StateBasedGame&, GameContainer&, int) override {
        updates++;
        log.push_back("update " + name);
    }
    void preRender(StateBasedGame&, GameContainer&, Graphics&) override { log.push_back("pre " + name); }
    void postRender(StateBasedGame&, GameContainer&, Graphics&) override { log.push_back("post " + name); }

    int steps;
    int updates = 0;
    std::vector<std::string>& log;
    std::string name;
};

TEST(TransitionTest, CombinedRunsItsPartsInNestedOrder) {
    kxtest::TransitionStage stage;
    Graphics g;
    std::vector<std::string> log;
    CombinedTransition combined;
    combined.addTransition(std::make_unique<CountingTransition>(1, log, "a"));
    combined.addTransition(std::make_unique<CountingTransition>(2, log, "b"));

    // The counting parts ignore the states they are given, so null is passed.
    combined.init(nullptr, nullptr);
    combined.preRender(*stage.game, stage.container, g);
    combined.postRender(*stage.game, stage.container, g);
    combined.update(*stage.game, stage.container, 16);
    EXPECT_FALSE(combined.isComplete());
    combined.update(*stage.game, stage.container, 16);
    EXPECT_TRUE(combined.isComplete());
    // init and postRender run the parts last to first, while preRender and update run first to
    // last, so a wraps b. After the first update a is complete and only b is updated again. The
    // whole completes when b does.
    EXPECT_EQ(log, (std::vector<std::string>{"init b", "init a", "pre a", "pre b", "post b", "post a", "update a",
                                             "update b", "update b"}))
        << "a complete part is not updated again";

    // A combined transition with no parts is complete before any update.
    EXPECT_TRUE(CombinedTransition().isComplete()) << "no parts";
}

// Logs its hooks around the second state's drawing.
class LoggingCrossState : public CrossStateTransition {
public:
    LoggingCrossState(std::shared_ptr<GameState> second, std::vector<std::string>& log)
        : CrossStateTransition(std::move(second)), log(log) {}
    void init(const std::shared_ptr<GameState>&, const std::shared_ptr<GameState>&) override {}
    // Never complete, so only the render hooks are under test.
    bool isComplete() const override { return false; }
    void preRenderFirstState(StateBasedGame&, GameContainer&, Graphics&) override { log.push_back("first"); }
    void preRenderSecondState(StateBasedGame&, GameContainer&, Graphics&) override { log.push_back("before second"); }
    void postRenderSecondState(StateBasedGame&, GameContainer&, Graphics&) override { log.push_back("after second"); }
    std::vector<std::string>& log;
};

TEST(TransitionTest, CrossStateDrawsTheSecondStateBetweenItsHooks) {
    kxtest::TransitionStage stage;
    Graphics g;
    std::vector<std::string> log;
    auto second = std::make_shared<kxtest::FillState>();
    LoggingCrossState t(second, log);

    // preRender calls only the first-state hook; the second state is not drawn yet.
    t.preRender(*stage.game, stage.container, g);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_EQ(second->renders, 0);
    // postRender runs both second-state hooks and draws the second state exactly once.
    t.postRender(*stage.game, stage.container, g);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "before second", "after second"}));
    EXPECT_EQ(second->renders, 1);
}

}  // namespace
}  // namespace tavix
