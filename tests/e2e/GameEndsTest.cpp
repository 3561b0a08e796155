// The shipped game ends whatever happens to its display, and when it is asked to by SIGTERM or SIGINT: its
// X server killed under it, its client killed (xdotool windowkill), its window destroyed (xdotool
// windowclose), and the two signals, at the main menu and in a level. Each case runs three times in a row,
// full screen and in a window, each run on an X server of its own that the test starts; the runs of different
// cases go on side by side. Every run must end the game within 5 s, and the profile it started with reads
// back whole afterwards; a signal's run must close the game the orderly way, with status 0. The game's logs
// are written to build/screens/e2e-ends/.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/GameProcess.h"
#include "e2e/Landmarks.h"
#include "e2e/XScreen.h"
#include "e2e/XServer.h"
#include "kx/data/enums/D.h"
#include "kx/data/persist/options/Options.h"
#include "kx/data/persist/profiles/Profiles.h"
#include "support/TempDir.h"

namespace {

using namespace kxe2e;
using Clock = std::chrono::steady_clock;

const std::filesystem::path LOGS = std::filesystem::path(KX_SCREENS_DIR) / "e2e-ends";
constexpr int ROUNDS = 3;
constexpr double LIMIT_S = 5.0;

enum class Blow { KillServer, WindowKill, WindowClose, Term, Int };
enum class Where { Menu, Level };

struct Case {
    const char* name;
    Blow blow;
    Where where;
};

const Case CASES[] = {
    {"server-killed-at-menu", Blow::KillServer, Where::Menu},
    {"server-killed-in-level", Blow::KillServer, Where::Level},
    {"windowkill-at-menu", Blow::WindowKill, Where::Menu},
    {"windowclose-at-menu", Blow::WindowClose, Where::Menu},
    {"sigterm-at-menu", Blow::Term, Where::Menu},
    {"sigterm-in-level", Blow::Term, Where::Level},
    {"sigint-at-menu", Blow::Int, Where::Menu},
    {"sigint-in-level", Blow::Int, Where::Level},
};

bool displayLost(Blow blow) { return blow == Blow::KillServer || blow == Blow::WindowKill || blow == Blow::WindowClose; }

// A profile that has seen the story's announcements, so that the way to a level opens no box; the window
// mode as asked.
void prepare(const std::filesystem::path& folder, bool fullscreen) {
    std::filesystem::create_directories(folder);
    kx::Options options(folder.string());
    options.saveOptions(options.getOptions().volume_sfx, options.getOptions().volume_music,
                        options.useCustomCursors(), !fullscreen);
    options.setDefaultProfile(0);
    kx::Profiles profiles(folder.string());
    profiles.add("Ada", 3);
    profiles.get(0)->games.add(kx::D::MATCH3.idx);
    profiles.get(0)->story.add(kx::D::CONV_INTRO_MATCH3.idx);
    profiles.Save();
}

// What the run left in the user folder; empty when the files read back as they were written.
std::string readBack(const std::filesystem::path& folder, bool fullscreen) {
    std::ostringstream wrong;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".bad") wrong << entry.path().filename() << " was set aside as unreadable; ";
    kx::Options options(folder.string());
    if (options.getDefaultProfile() != 0) wrong << "the current profile is " << options.getDefaultProfile() << "; ";
    if (options.isFullScreen() != fullscreen) wrong << "the window mode changed; ";
    kx::Profiles profiles(folder.string());
    const auto& list = profiles.getProfiles();
    if (list.size() != 1 || list[0]->name != "Ada" || list[0]->character != 3 ||
        !list[0]->games.contains(kx::D::MATCH3.idx) || !list[0]->lvlMatch3.contains(0))
        wrong << "the profile did not read back; ";
    return wrong.str();
}

// From the menu to the first level of the story's first zone.
std::string toLevel(const std::string& display, XScreen& x) {
    if (!modeChoiceShows(clickUntil(display, x, 500, 475, modeChoiceShows))) return "no mode choice after Play";
    if (!worldMapShows(clickUntil(display, x, 512, 245, worldMapShows))) return "no world map after Story";
    if (!zoneMapShows(clickUntil(display, x, 279, 533, zoneMapShows))) return "no zone map after zone 1";
    if (!levelShows(clickUntil(display, x, 413, 391, levelShows))) {
        if (!levelShows(waitFor(x, levelShows, 30))) return "no level after its ticket";
    }
    return "";
}

struct Attempt {
    const Case* c;
    bool fullscreen;
    int round;
    std::string failure;  // empty when the run passed
    double seconds = -1;  // from the blow to the end of the process
    int status = -1;
};

std::string slug(const Attempt& run) {
    return std::string(run.c->name) + (run.fullscreen ? "-fullscreen-" : "-window-") + std::to_string(run.round);
}

void play(Attempt& run) {
    const Case& c = *run.c;
    XServer server(1024, 768);
    if (server.display.empty()) {
        run.failure = "Xvfb did not start";
        return;
    }
    kxtest::TempDir home("e2e-ends");
    const auto folder = home.path() / "Ember&Frost";
    prepare(folder, run.fullscreen);
    const auto log = LOGS / (slug(run) + ".log");
    // Ended by its PID when the run fails, by the destructor.
    GameProcess game(KX_GAME_BINARY, server.display, home.path(), log);
    {
        // This connection must be gone before the server is killed: Xlib would end the test on it.
        XScreen x(server.display);
        if (!menuShows(waitFor(x, menuShows, 120))) {
            run.failure = "no main menu";
            return;
        }
        sleepFor(0.5);
        if (c.where == Where::Level) {
            run.failure = toLevel(server.display, x);
            if (!run.failure.empty()) return;
            sleepFor(1.0);
        }
    }
    const auto blown = Clock::now();
    switch (c.blow) {
    case Blow::KillServer: server.kill(); break;
    case Blow::WindowKill: xdo(server.display, "search --name '^Ember&Frost$' windowkill"); break;
    case Blow::WindowClose: xdo(server.display, "search --name '^Ember&Frost$' windowclose"); break;
    case Blow::Term: game.signal(SIGTERM); break;
    case Blow::Int: game.signal(SIGINT); break;
    }
    // Until it ends the game waits on its server too, where the server still runs.
    run.status = game.waitForExit(LIMIT_S, {server.pid()});
    run.seconds = std::chrono::duration<double>(Clock::now() - blown).count();
    std::ostringstream wrong;
    if (run.status < 0) {
        wrong << "still running " << LIMIT_S << " s after the blow, its threads " << game.threads() << "; ";
    } else if (displayLost(c.blow)) {
        if (run.status != 1) wrong << "status " << run.status << " instead of 1; ";
        int said = 0;
        for (const std::string& line : linesOf(log)) {
            said += line.find(" ERROR:") != std::string::npos && line.find("the game ends") != std::string::npos;
            if (line.find("X connection to") != std::string::npos) wrong << "Xlib's own handler ran: " << line << "; ";
        }
        if (said != 1) wrong << said << " lines say that the display went, not 1; ";
    } else {
        // Closed by the loop as by the window's close button, not cut by the watch on a loop that stopped,
        // which would end the process with 128 plus the signal's number and say so.
        if (run.status != 0) wrong << "status " << run.status << " instead of 0; ";
        for (const std::string& line : linesOf(log)) {
            if (line.find(" ERROR:") != std::string::npos) wrong << "an error on the way out: " << line << "; ";
            if (line.find("did not close in time") != std::string::npos)
                wrong << "not closed by the loop: " << line << "; ";
        }
    }
    if (run.status >= 0) wrong << readBack(folder, run.fullscreen);
    run.failure = wrong.str();
}

TEST(GameEnds, WhateverHappensToTheDisplayAndOnStopSignalsWithinFiveSeconds) {
    std::filesystem::remove_all(LOGS);
    std::filesystem::create_directories(LOGS);
    // Each case and mode is a sequence of rounds in a row; the sequences share the machine.
    struct Sequence {
        std::vector<Attempt> runs;
    };
    std::vector<Sequence> sequences;
    for (const Case& c : CASES)
        for (bool fullscreen : {true, false}) {
            Sequence s;
            for (int round = 1; round <= ROUNDS; ++round) s.runs.push_back(Attempt{&c, fullscreen, round, "", -1, -1});
            sequences.push_back(std::move(s));
        }
    std::atomic<std::size_t> next{0};
    std::mutex printing;
    auto worker = [&] {
        for (std::size_t i = next++; i < sequences.size(); i = next++) {
            for (Attempt& run : sequences[i].runs) {
                try {
                    play(run);
                } catch (const std::exception& e) {
                    run.failure = e.what();
                }
                std::lock_guard<std::mutex> lock(printing);
                std::cout << slug(run) << ": " << (run.failure.empty() ? "ended" : "FAILED") << ", status "
                          << run.status << ", " << run.seconds << " s after the blow" << std::endl;
            }
        }
    };
    // Each game draws with the software GL: about two cores' worth of machine per run.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency() / 2, 2u, 6u);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < workers; ++i) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();

    double slowest = 0;
    for (const Sequence& s : sequences)
        for (const Attempt& run : s.runs) {
            EXPECT_EQ(run.failure, "") << slug(run) << "; see " << LOGS / (slug(run) + ".log");
            slowest = std::max(slowest, run.seconds);
        }
    std::cout << "slowest end: " << slowest << " s after the blow" << std::endl;
}

}  // namespace
