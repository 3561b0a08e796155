#pragma once
// SIGTERM and SIGINT ask the game to close, as the window's close button does: the loop reads the request
// once a frame and the game closes its own way. A second signal ends the process at once with 128 plus the
// signal's number.
//
// A loop that no longer runs would never read the request, so the first signal also starts a watch on the
// thread that installed the handlers (the loop's thread), measured in that thread's own running time, so that
// a machine busy with other work does not count against it. The watch checks every TICK_MS; it ends the
// process, as a second signal does, when the thread ran for less than IDLE_MS in a whole tick (it waits on
// something that does not come: a stuck driver, a lost server) or when it ran for more than BUSY_MS without
// reading the request, or, once it has, without finishing its close (it spins). A slow frame or a slow
// tear-down that keeps running closes with its own status. Saves are written whole as they happen, so
// ending without unwinding loses nothing already written.
namespace tavix {

class StopSignals {
public:
    /// How often the watch checks the loop's thread after the first signal.
    static constexpr int TICK_MS = 1500;
    /// Running time below which a tick counts as the thread having stopped.
    static constexpr int IDLE_MS = 10;
    /// Running time the thread has to read the request, and again to close once it has.
    static constexpr int BUSY_MS = 5000;

    /// Installs the handlers for SIGTERM and SIGINT and takes the calling thread as the loop's; once per
    /// process, later calls do nothing.
    static void install();
    /// Whether a signal asked to close since the last call; the request is taken, and the game then has
    /// BUSY_MS of running time from now to close.
    static bool takeRequest();
    /// The game has closed its own way: the watch ends, and what is left is the process's own exit.
    static void closed();
};

}  // namespace tavix
