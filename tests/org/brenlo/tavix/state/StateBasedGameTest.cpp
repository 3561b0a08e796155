/*
 * Tests StateBasedGame by recording every callback of its states, transitions, game overrides and
 * hooks into one shared CallLog, in call order. Each test then compares what one update or render
 * appended against an expected list. The fixture builds the game over a container with a fake
 * clock, platform and back end. startInMenu registers four states and runs init, so MENU is
 * current and the log is empty. ScriptedTransition completes after a set number of updates, which
 * pins the exact frame where a change's leaving phase ends and its entering phase begins.
 * FreshGame gives each row of a table-driven test a separate game, so flags and pause records from
 * one row never reach the next.
 */
#include "org/brenlo/tavix/state/StateBasedGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "org/brenlo/tavix/AppGameContainer.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/Input.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/state/BasicGameState.h"
#include "support/FakeClock.h"
#include "support/FakePlatform.h"
#include "support/RecordingLog.h"
#include "support/RecordingBackEnd.h"

namespace tavix {
namespace {

using kx::D;
using Calls = std::vector<std::string>;

// Every callback of the states, transitions, game and hooks below lands here, in call order.
struct CallLog {
    Calls calls;
    void add(const std::string& call) { calls.push_back(call); }
    /// The calls since the previous take.
    Calls take() {
        // Swapping with an empty vector hands back everything recorded and leaves the log empty in
        // one step. Each expectation therefore sees only the calls made since the previous take.
        Calls taken;
        taken.swap(calls);
        return taken;
    }
};

// Logs each callback as the id's name followed by the callback's name. pause and resume add the
// zone's name and keyPressed adds the key code, so entries read like "MENU.leave" or
// "MATCH3.resume(ZONE2)".
class RecordingState : public BasicGameState {
public:
    RecordingState(D id, CallLog& log) : id(id), log(log) {}
    D getID() const override { return id; }
    void enter(GameContainer&, StateBasedGame&) override { log.add(id.name() + ".enter"); }
    void exit(GameContainer&, StateBasedGame&) override { log.add(id.name() + ".exit"); }
    void init(GameContainer&, StateBasedGame&) override { log.add(id.name() + ".init"); }
    void leave(GameContainer&, StateBasedGame&) override { log.add(id.name() + ".leave"); }
    void pause(D zone) override { log.add(id.name() + ".pause(" + zone.name() + ")"); }
    void render(GameContainer&, StateBasedGame& game, Graphics&) override {
        log.add(id.name() + ".render");
        // onRender and onUpdate let a test act on the game from inside the state's own render or
        // update, as a button would. An empty function is skipped.
        if (onRender) onRender(game);
    }
    void resume(D zone) override { log.add(id.name() + ".resume(" + zone.name() + ")"); }
    void start(StateBasedGame&) override { log.add(id.name() + ".start"); }
    void update(GameContainer&, StateBasedGame& game, int delta) override {
        log.add(id.name() + ".update");
        if (onUpdate) onUpdate(game);
    }
    void keyPressed(int key, char16_t) override { log.add(id.name() + ".keyPressed(" + std::to_string(key) + ")"); }
    void keyReleased(int key, char16_t) override { log.add(id.name() + ".keyReleased"); }
    void mousePressed(int, int, int) override { log.add(id.name() + ".mousePressed"); }
    void mouseMoved(int, int, int, int) override { log.add(id.name() + ".mouseMoved"); }
    void controllerUpPressed(int) override { log.add(id.name() + ".controllerUpPressed"); }
    // accepting is returned as it stands, so a test can make the current state refuse input and
    // see whether the game's own answer follows it.
    bool isAcceptingInput() override { return accepting; }

    bool accepting = true;
    std::function<void(StateBasedGame&)> onRender;
    std::function<void(StateBasedGame&)> onUpdate;

private:
    D id;
    CallLog& log;
};

// Complete after a given number of updates.
class ScriptedTransition : public Transition {
public:
    ScriptedTransition(std::string name, int updatesToComplete, CallLog& log)
        : name(std::move(name)), remaining(updatesToComplete), log(log) {}
    void init(const std::shared_ptr<GameState>& first, const std::shared_ptr<GameState>& second) override {
        // Logs the two states' names in argument order. The tests show the leaving phase gets
        // (from, to) and the entering phase gets (to, from).
        log.add(name + ".init(" + first->getID().name() + "," + second->getID().name() + ")");
    }
    // remaining drops by one on each update. With a count of 2, the first update leaves 1 (not
    // complete) and the second leaves 0 (complete). A count of 0 or less is complete before any
    // update.
    bool isComplete() const override { return remaining <= 0; }
    void postRender(StateBasedGame&, GameContainer&, Graphics&) override { log.add(name + ".postRender"); }
    void preRender(StateBasedGame&, GameContainer&, Graphics&) override { log.add(name + ".preRender"); }
    void update(StateBasedGame&, GameContainer&, int) override {
        --remaining;
        log.add(name + ".update");
    }

private:
    std::string name;
    int remaining;
    CallLog& log;
};

// Setting messageCurrent changes which flags the game's key handling raises. With musicFails set,
// playMusic throws after logging, so a test can see whether a resume still goes on when the music
// cannot play.
class RecordingHooks : public StateHooks {
public:
    explicit RecordingHooks(CallLog& log) : log(log) {}
    bool isMessageCurrent() override { return messageCurrent; }
    void playMusic(const std::string& id) override {
        log.add("playMusic(" + id + ")");
        if (musicFails) throw TavixException("no such music: " + id);
    }
    bool messageCurrent = false;
    bool musicFails = false;

private:
    CallLog& log;
};

// Only the overrides the tests watch are logged. preRenderState and postRenderState bracket every
// render, with or without a transition.
class TestGame : public StateBasedGame {
public:
    explicit TestGame(CallLog& log) : StateBasedGame("Test"), log(log) {}
    void initStatesList(GameContainer&) override { log.add("initStatesList"); }
    void loadLevel(D id, bool edit) override { log.add("loadLevel"); }
    void preRenderState(GameContainer&, Graphics&) override { log.add("preRenderState"); }
    void postRenderState(GameContainer&, Graphics&) override { log.add("postRenderState"); }

private:
    CallLog& log;
};

// A game of its own for one row of a table, with the given states added.
struct FreshGame {
    // Hooks are set before any state is added, the same order as the fixture. Each id in the list
    // gets a RecordingState that writes to this game's own log.
    explicit FreshGame(std::initializer_list<D> ids) {
        game.setHooks(hooks);
        for (D id : ids) game.addState(std::make_shared<RecordingState>(id, log));
    }
    // log is declared first because members are built in declaration order and hooks and game take
    // a reference to it. Declared below them, it would be handed to them before it exists.
    CallLog log;
    std::shared_ptr<RecordingHooks> hooks = std::make_shared<RecordingHooks>(log);
    TestGame game{log};
};

class StateBasedGameTest : public ::testing::Test {
protected:
    // The hooks are handed over before any test adds a state or calls init.
    StateBasedGameTest() { game->setHooks(hooks); }

    // Returns the state so a test can set its onRender, onUpdate or accepting, or compare it with
    // what getState returns.
    std::shared_ptr<RecordingState> add(D id) {
        auto state = std::make_shared<RecordingState>(id, log);
        game->addState(state);
        return state;
    }
    std::unique_ptr<Transition> scripted(const std::string& name, int updates) {
        return std::make_unique<ScriptedTransition>(name, updates, log);
    }
    /// A game with MENU current and initialised, and the log empty.
    void startInMenu() {
        // The first state added becomes current without an enter (see
        // StatesAreKeyedByTheConstant), so init leaves MENU current.
        add(D::MENU);
        add(D::OPTIONS);
        add(D::MATCH3);
        add(D::PAUSED);
        game->init(container);
        // Drops the init calls so each test's first expectation starts from an empty log.
        log.take();
    }
    // A delta of 16 ms is about one frame at 60 frames per second.
    void frame(int delta = 16) { game->update(container, delta); }
    Calls frameCalls(int delta = 16) {
        frame(delta);
        return log.take();
    }
    Calls renderCalls() {
        game->render(container, graphics);
        return log.take();
    }

    // Declared before hooks, game and container, all of which are built from it or from members
    // built from it.
    CallLog log;
    std::shared_ptr<RecordingHooks> hooks = std::make_shared<RecordingHooks>(log);
    std::shared_ptr<TestGame> game = std::make_shared<TestGame>(log);
    // The machine only passes the container on; one over fakes serves.
    std::shared_ptr<kxtest::FakeClock> clock = std::make_shared<kxtest::FakeClock>();
    std::shared_ptr<kxtest::FakePlatform> platform = std::make_shared<kxtest::FakePlatform>(clock);
    std::vector<std::string> backEndCalls;
    // The recording back end writes into backEndCalls, kept apart from the state log so its calls
    // never mix into the expectations.
    AppGameContainer container{game, 1024, 768, false, platform, clock, std::make_shared<kxtest::RecordingBackEnd>(backEndCalls)};
    Graphics graphics;
};

TEST_F(StateBasedGameTest, StartUpEntersTheSplashTwice) {
    // As the game object starts: the splash is added (current at once, no enter) and a change to itself is
    // requested with a fade as the leaving transition and no entering one.
    add(D::SPLASHSCREEN);
    EXPECT_EQ(game->getCurrentStateID(), D::SPLASHSCREEN);
    game->enterState(D::SPLASHSCREEN, scripted("fade", 2), nullptr);
    // enterState inits the leaving transition at once, with the splash as both first and second.
    // The change itself waits for the next update.
    EXPECT_EQ(log.take(), (Calls{"fade.init(SPLASHSCREEN,SPLASHSCREEN)"}));

    game->init(container);
    EXPECT_EQ(game->getContainer(), &container);
    // init calls initStatesList, then inits and enters the current state. The splash is entered
    // here and again after the fade, hence twice.
    EXPECT_EQ(log.take(), (Calls{"initStatesList", "SPLASHSCREEN.init", "SPLASHSCREEN.enter"}));

    // After the first update the fade is not complete, so the splash's own update is held back.
    EXPECT_EQ(frameCalls(), (Calls{"fade.update"}));
    EXPECT_EQ(renderCalls(), (Calls{"preRenderState", "fade.preRender", "SPLASHSCREEN.render", "fade.postRender", "postRenderState"}));
    // On the second update the fade completes. With no entering transition, the splash is left,
    // entered and updated in that same frame.
    EXPECT_EQ(frameCalls(), (Calls{"fade.update", "SPLASHSCREEN.leave", "SPLASHSCREEN.enter", "SPLASHSCREEN.update"}));
    EXPECT_FALSE(game->transitioning());
    // With the change over, render draws only the state, between the game's pre and post hooks.
    EXPECT_EQ(renderCalls(), (Calls{"preRenderState", "SPLASHSCREEN.render", "postRenderState"}));
}

TEST_F(StateBasedGameTest, EmptyTransitionsCompleteWithinTheNextUpdate) {
    startInMenu();
    game->enterState(D::OPTIONS);
    EXPECT_TRUE(game->transitioning());
    EXPECT_EQ(log.take(), Calls{});  // nothing happens before the next update
    // With no transitions given, both phases complete within one update: the old state is left,
    // the new one entered, then updated.
    EXPECT_EQ(frameCalls(), (Calls{"MENU.leave", "OPTIONS.enter", "OPTIONS.update"}));
    EXPECT_FALSE(game->transitioning());
    EXPECT_EQ(game->getCurrentStateID(), D::OPTIONS);

    // Changing to the state that is already current leaves and enters it again.
    game->enterState(D::OPTIONS);
    // The same id on both sides still runs leave before enter.
    EXPECT_EQ(frameCalls(), (Calls{"OPTIONS.leave", "OPTIONS.enter", "OPTIONS.update"}));
}

TEST_F(StateBasedGameTest, TwoPhasesHoldTheUpdateBackAndDrawAroundTheRightState) {
    startInMenu();
    game->enterState(D::OPTIONS, scripted("out", 2), scripted("in", 2));
    EXPECT_EQ(log.take(), (Calls{"out.init(MENU,OPTIONS)"}));

    // While the leaving phase runs, the state's update is held back. render wraps MENU, the state
    // being left, in the leaving transition.
    EXPECT_EQ(frameCalls(), (Calls{"out.update"}));
    EXPECT_EQ(renderCalls(), (Calls{"preRenderState", "out.preRender", "MENU.render", "out.postRender", "postRenderState"}));
    // out completes on its second update. MENU is left, in is inited with OPTIONS first, OPTIONS
    // is entered and in gets its first update, all in this frame; OPTIONS is not updated yet.
    EXPECT_EQ(frameCalls(), (Calls{"out.update", "MENU.leave", "in.init(OPTIONS,MENU)", "OPTIONS.enter", "in.update"}));
    // During the entering phase, the transition is drawn around OPTIONS, the state being entered.
    EXPECT_EQ(renderCalls(), (Calls{"preRenderState", "in.preRender", "OPTIONS.render", "in.postRender", "postRenderState"}));
    // in completes on its second update and OPTIONS is updated in the same frame. From then on
    // only the state updates.
    EXPECT_EQ(frameCalls(), (Calls{"in.update", "OPTIONS.update"}));
    EXPECT_FALSE(game->transitioning());
    EXPECT_EQ(frameCalls(), (Calls{"OPTIONS.update"}));
}

// Buttons act while their screen draws, so a change may start inside the state's render: its leaving
// transition draws over that same frame.
TEST_F(StateBasedGameTest, ChangeRequestedWhileDrawingDrawsItsLeavingTransitionAtOnce) {
    startInMenu();
    auto menu = std::static_pointer_cast<RecordingState>(game->getState(D::MENU));
    // The change is requested inside MENU.render. out is inited at once and its postRender follows
    // the state's render in the same frame. Its preRender, already past, is not called for this
    // frame.
    menu->onRender = [this](StateBasedGame& g) { g.enterState(D::OPTIONS, scripted("out", 1), nullptr); };
    EXPECT_EQ(renderCalls(), (Calls{"preRenderState", "MENU.render", "out.init(MENU,OPTIONS)", "out.postRender", "postRenderState"}));
    // Cleared so the next render does not request the change again.
    menu->onRender = nullptr;
    // out needs one update, so the change finishes on the next frame.
    EXPECT_EQ(frameCalls(), (Calls{"out.update", "MENU.leave", "OPTIONS.enter", "OPTIONS.update"}));
}

TEST_F(StateBasedGameTest, SecondRequestDuringAChangeIsDropped) {
    startInMenu();
    game->enterState(D::OPTIONS, scripted("out", 2), scripted("in", 2));
    log.take();
    game->enterState(D::MATCH3, scripted("other", 1), nullptr);  // leaving phase
    EXPECT_EQ(frameCalls(), (Calls{"out.update"}));
    // The MATCH3 request made in the leaving phase left no trace: the change still goes to
    // OPTIONS.
    EXPECT_EQ(frameCalls(), (Calls{"out.update", "MENU.leave", "in.init(OPTIONS,MENU)", "OPTIONS.enter", "in.update"}));
    game->enterState(D::MATCH3);  // entering phase
    EXPECT_EQ(frameCalls(), (Calls{"in.update", "OPTIONS.update"}));
    // The request made in the entering phase was dropped as well.
    EXPECT_EQ(game->getCurrentStateID(), D::OPTIONS);

    // Once the change has finished, requests are accepted again.
    game->enterState(D::MATCH3);
    // No transitions are given, so this change completes within one frame.
    EXPECT_EQ(frameCalls(), (Calls{"OPTIONS.leave", "MATCH3.enter", "MATCH3.update"}));
}

TEST_F(StateBasedGameTest, KeyFlags) {
    struct Case {
        const char* what;
        bool messageCurrent;
        std::vector<int> keys;
        bool exit, paused, reload;
    };
    // Each row gives the keys in press order, then the expected exit, paused and reload. "P then
    // R" pauses without reload, while "R then P" sets both, so R raises reload only while not
    // paused. A current message box stops P, Pause and R but not Escape.
    const Case cases[] = {
        {"Escape", false, {Input::KEY_ESCAPE}, true, false, false},
        {"P", false, {Input::KEY_P}, false, true, false},
        {"Pause", false, {Input::KEY_PAUSE}, false, true, false},
        {"R", false, {Input::KEY_R}, false, false, true},
        {"P then R", false, {Input::KEY_P, Input::KEY_R}, false, true, false},
        {"R then P", false, {Input::KEY_R, Input::KEY_P}, false, true, true},
        {"Escape with a message box", true, {Input::KEY_ESCAPE}, true, false, false},
        {"P with a message box", true, {Input::KEY_P, Input::KEY_PAUSE}, false, false, false},
        {"R with a message box", true, {Input::KEY_R}, false, false, false},
        {"another key", false, {Input::KEY_ESCAPE + 1}, false, false, false},
    };
    for (const Case& c : cases) {
        // Each row gets a separate game, so flags from one row never carry over. MATCH3 is the
        // only state added, so it is current and receives the keys without init.
        FreshGame fresh{D::MATCH3};
        fresh.hooks->messageCurrent = c.messageCurrent;
        Calls forwarded;
        for (int key : c.keys) {
            fresh.game.keyPressed(key, u'x');
            forwarded.push_back("MATCH3.keyPressed(" + std::to_string(key) + ")");
        }
        EXPECT_EQ(fresh.game.exit, c.exit) << c.what;
        EXPECT_EQ(fresh.game.paused, c.paused) << c.what;
        EXPECT_EQ(fresh.game.reload, c.reload) << c.what;
        EXPECT_EQ(fresh.log.calls, forwarded) << c.what;  // every key still reaches the state
    }
}

TEST_F(StateBasedGameTest, PauseAndExitInOneFrameAreHandledInTwoFrames) {
    startInMenu();
    hooks->messageCurrent = false;
    // ZONE is set so the argument of the later pause call can be checked.
    game->ZONE = D::ZONE3;
    game->keyPressed(Input::KEY_P, u'p');
    game->keyPressed(Input::KEY_ESCAPE, 0);
    log.take();
    // Both flags were raised before one frame. The update handles exit first: it calls MENU.exit
    // and clears exit, and leaves paused for the next frame.
    EXPECT_EQ(frameCalls(), (Calls{"MENU.update", "MENU.exit"}));
    EXPECT_FALSE(game->exit);
    EXPECT_TRUE(game->paused);
    // The next frame handles paused: it calls pause with the game's ZONE and clears the flag.
    EXPECT_EQ(frameCalls(), (Calls{"MENU.update", "MENU.pause(ZONE3)"}));
    EXPECT_FALSE(game->paused);
    EXPECT_EQ(frameCalls(), (Calls{"MENU.update"}));
}

TEST_F(StateBasedGameTest, EscapeOrPauseBeforeAnAcceptedChangeDoesNotReachTheNextState) {
    // A key and a click in one frame: the key comes first, then the click starts a change.
    startInMenu();
    D from = D::MENU;
    for (int key : {Input::KEY_ESCAPE, Input::KEY_P, Input::KEY_PAUSE}) {
        D to = from == D::MENU ? D::OPTIONS : D::MENU;
        game->keyPressed(key, 0);
        // Accepting the change clears the flag the key just set, so the key never acts on the
        // state entered next.
        game->enterState(to, scripted("out", 1), scripted("in", 1));
        EXPECT_FALSE(game->exit) << key;
        EXPECT_FALSE(game->paused) << key;
        log.take();
        // Both transitions take one update, so the whole change and the new state's first update
        // fit in one frame, with no exit or pause call.
        EXPECT_EQ(frameCalls(), (Calls{"out.update", from.name() + ".leave", "in.init(" + to.name() + "," + from.name() + ")",
                                       to.name() + ".enter", "in.update", to.name() + ".update"}))
            << key;
        EXPECT_EQ(frameCalls(), (Calls{to.name() + ".update"})) << key;
        // Each round goes the other way between MENU and OPTIONS, so every key meets a fresh
        // change.
        from = to;
    }
}

TEST_F(StateBasedGameTest, EscapeDuringATransitionIsIgnoredCompletely) {
    startInMenu();
    game->enterState(D::OPTIONS, scripted("out", 1), scripted("in", 2));
    log.take();
    game->keyPressed(Input::KEY_ESCAPE, 0);  // leaving phase
    EXPECT_EQ(frameCalls(), (Calls{"out.update", "MENU.leave", "in.init(OPTIONS,MENU)", "OPTIONS.enter", "in.update"}));
    game->keyPressed(Input::KEY_ESCAPE, 0);  // entering phase, in the frame in which it completes
    game->keyPressed(Input::KEY_P, 0);
    // Keys pressed while a transition runs raise no flag, even in the frame in which the entering
    // transition completes.
    EXPECT_FALSE(game->exit);
    EXPECT_FALSE(game->paused);
    EXPECT_EQ(frameCalls(), (Calls{"in.update", "OPTIONS.update"}));
    EXPECT_EQ(frameCalls(), (Calls{"OPTIONS.update"}));
}

TEST_F(StateBasedGameTest, InputReachesTheCurrentStateOnlyWhileNoTransitionRuns) {
    startInMenu();
    // Sends four kinds of input other than keyPressed, whose flag handling is tested separately,
    // and returns what reached the states.
    auto deliver = [this] {
        game->keyReleased(Input::KEY_R, u'r');
        game->mousePressed(0, 10, 20);
        game->mouseMoved(0, 0, 5, 5);
        game->controllerUpPressed(0);
        return log.take();
    };
    EXPECT_TRUE(game->isAcceptingInput());
    EXPECT_EQ(deliver(), (Calls{"MENU.keyReleased", "MENU.mousePressed", "MENU.mouseMoved", "MENU.controllerUpPressed"}));

    game->enterState(D::OPTIONS, scripted("out", 1), scripted("in", 1));
    log.take();
    // While a transition runs, the game refuses input and forwards none of it.
    EXPECT_FALSE(game->isAcceptingInput());
    EXPECT_EQ(deliver(), Calls{});
    // Both transitions take one update, so this frame finishes the change and makes OPTIONS
    // current.
    frame();
    log.take();
    auto options = std::static_pointer_cast<RecordingState>(game->getState(D::OPTIONS));
    options->accepting = false;
    // With no transition running, isAcceptingInput gives the current state's answer. The events
    // are still forwarded to OPTIONS, whatever that answer is.
    EXPECT_FALSE(game->isAcceptingInput());
    EXPECT_EQ(deliver(), (Calls{"OPTIONS.keyReleased", "OPTIONS.mousePressed", "OPTIONS.mouseMoved", "OPTIONS.controllerUpPressed"}));
}

TEST_F(StateBasedGameTest, PausedStateIsResumedWithTheZoneInsteadOfEntered) {
    startInMenu();
    game->enterState(D::MATCH3);
    frame();
    game->ZONE = D::ZONE2;
    // pauseState records MATCH3 as the state to return to and requests a change to PAUSED.
    game->pauseState(D::MATCH3, D::PAUSED, nullptr, nullptr);
    log.take();
    EXPECT_EQ(frameCalls(), (Calls{"MATCH3.leave", "PAUSED.enter", "PAUSED.update"}));

    game->resumeState(nullptr, nullptr);
    // resumeState plays the music named by the game's ZONE at once, before the change runs.
    EXPECT_EQ(log.take(), (Calls{"playMusic(ZONE2)"}));
    // The recorded state gets resume with the zone instead of enter.
    EXPECT_EQ(frameCalls(), (Calls{"PAUSED.leave", "MATCH3.resume(ZONE2)", "MATCH3.update"}));

    // The record is used once: the next change to the state enters it.
    game->enterState(D::MENU);
    frame();
    game->enterState(D::MATCH3);
    log.take();
    EXPECT_EQ(frameCalls(), (Calls{"MENU.leave", "MATCH3.enter", "MATCH3.update"}));
}

TEST_F(StateBasedGameTest, ResumeWithoutZoneOrWithFailingMusicStillChangesBack) {
    struct Case {
        D zone;
        bool musicFails;
        Calls music;
    };
    // With ZONE at NULL_, no music is played at all. With ZONE5 and failing music, the throw does
    // not stop the change. In both rows MATCH3 is resumed with the zone's name.
    const Case cases[] = {
        {D::NULL_, false, {}},
        {D::ZONE5, true, {"playMusic(ZONE5)"}},
    };
    for (const Case& c : cases) {
        FreshGame fresh{D::MATCH3, D::PAUSED};
        fresh.hooks->musicFails = c.musicFails;
        fresh.game.ZONE = c.zone;
        fresh.game.pauseState(D::MATCH3, D::PAUSED, nullptr, nullptr);
        // Without init, MATCH3 is current as the first state added; this update runs the change to
        // PAUSED.
        fresh.game.update(container, 16);
        fresh.log.take();
        fresh.game.resumeState(nullptr, nullptr);
        EXPECT_EQ(fresh.log.take(), c.music) << c.zone.name();
        fresh.game.update(container, 16);
        EXPECT_EQ(fresh.log.take(), (Calls{"PAUSED.leave", "MATCH3.resume(" + c.zone.name() + ")", "MATCH3.update"}));
    }
}

// The record is replaced even when the change itself is dropped, so a later change to that state resumes it.
TEST_F(StateBasedGameTest, PauseStateDuringAChangeStillRecordsTheReturnState) {
    startInMenu();
    game->ZONE = D::ZONE1;
    game->enterState(D::OPTIONS, scripted("out", 1), nullptr);
    // The change to OPTIONS is under way, so the change to PAUSED is dropped, but MATCH3 is still
    // recorded with ZONE1.
    game->pauseState(D::MATCH3, D::PAUSED, nullptr, nullptr);
    frame();
    EXPECT_EQ(game->getCurrentStateID(), D::OPTIONS);
    game->enterState(D::MATCH3);
    log.take();
    // The later change to MATCH3 takes the record: MATCH3 is resumed with ZONE1 instead of
    // entered.
    EXPECT_EQ(frameCalls(), (Calls{"OPTIONS.leave", "MATCH3.resume(ZONE1)", "MATCH3.update"}));
}

TEST_F(StateBasedGameTest, ThePauseRecordIsReadableAndTheZoneIsTheLevelsZone) {
    startInMenu();
    EXPECT_EQ(game->getPauseId(), D::NULL_);
    game->pauseState(D::MENU, D::PAUSED, nullptr, nullptr);
    EXPECT_EQ(game->getPauseId(), D::MENU);
    frame();
    game->resumeState(nullptr, nullptr);
    frame();
    // Once the resumed change has run, the record reads NULL_ again.
    EXPECT_EQ(game->getPauseId(), D::NULL_);
    // The world map sets the zone and the level loader reads and writes the level's: one value.
    game->ZONE = D::ZONE4;
    EXPECT_EQ(game->level.ZONE, D::ZONE4);
    game->level.ZONE = D::ZONE6;
    EXPECT_EQ(game->ZONE, D::ZONE6);
}

TEST_F(StateBasedGameTest, UnknownStateFailsAndLeavesTheMachineWorking) {
    startInMenu();
    add(D::PROFILE);  // shares its number with PROFILES, which is not registered
    try {
        game->enterState(D::PROFILES);
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        // The message names the requested id, so an id sharing its number with a registered one is
        // still not found.
        EXPECT_STREQ(e.what(), "No game state registered with the ID: PROFILES");
    }
    // The failed request leaves no change pending.
    EXPECT_FALSE(game->transitioning());
    // pauseState throws too when the state to change to is not registered.
    EXPECT_THROW(game->pauseState(D::MATCH3, D::PROFILES, nullptr, nullptr), std::runtime_error);
    log.take();
    EXPECT_EQ(frameCalls(), (Calls{"MENU.update"}));

    // Not stuck in a change, and the failed pauseState recorded nothing: MATCH3 is entered, not resumed.
    game->enterState(D::MATCH3);
    EXPECT_EQ(frameCalls(), (Calls{"MENU.leave", "MATCH3.enter", "MATCH3.update"}));
}

// Run by the container, a request for an unregistered state ends the loop with the failure logged.
TEST_F(StateBasedGameTest, UnknownStateDuringAnUpdateEndsTheContainersLoop) {
    auto splash = add(D::SPLASHSCREEN);
    // Each splash update requests MENU, which is not registered, so the first update throws inside
    // the container's loop.
    splash->onUpdate = [](StateBasedGame& g) { g.enterState(D::MENU); };
    container.setForceExit(false);
    container.setShowFPS(false);
    container.setTargetFrameRate(60);  // the sync moves the fake clock on
    // Created before start so it holds the lines logged during the run.
    kxtest::RecordingLog captured;
    container.start();
    // start returns after the failure, and the splash is still current.
    EXPECT_EQ(game->getCurrentStateID(), D::SPLASHSCREEN);
    Calls errors;
    for (const std::string& line : captured.lines()) {
        // rfind from position 0 can only match at the start, so this keeps only lines that begin
        // with "ERROR:".
        if (line.rfind("ERROR:", 0) == 0) errors.push_back(line);
    }
    EXPECT_EQ(errors, (Calls{"ERROR:No game state registered with the ID: MENU", "ERROR:Game.update() failure - check the game code."}));
}

TEST_F(StateBasedGameTest, StatesAreKeyedByTheConstant) {
    // Before any state is added, the current id is NULL_.
    EXPECT_EQ(game->getCurrentStateID(), D::NULL_);
    EXPECT_EQ(game->getStateCount(), 0);
    auto profile = add(D::PROFILE);
    auto profiles = add(D::PROFILES);
    EXPECT_EQ(game->getStateCount(), 2);
    EXPECT_EQ(game->getState(D::PROFILE), profile);
    EXPECT_EQ(game->getState(D::PROFILES), profiles);
    EXPECT_EQ(game->getState(D::MENU), nullptr);
    EXPECT_EQ(game->getCurrentState(), profile);  // the first added, without enter
    EXPECT_EQ(log.take(), Calls{});

    // Adding under an id already present replaces that state. The count stays 2 and the current
    // state is untouched.
    auto replacement = add(D::PROFILES);
    EXPECT_EQ(game->getStateCount(), 2);
    EXPECT_EQ(game->getState(D::PROFILES), replacement);
    EXPECT_EQ(game->getCurrentState(), profile);
    EXPECT_EQ(game->getTitle(), "Test");
    EXPECT_TRUE(game->closeRequested());
}

}  // namespace
}  // namespace tavix
