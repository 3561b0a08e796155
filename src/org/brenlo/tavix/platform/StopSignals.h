#pragma once
// SIGTERM and SIGINT ask the game to close, as the window's close button does: the loop reads the request
// once a frame. A loop that no longer runs (stuck in a driver, or already past its last frame) would never
// read it, so the first signal also arms a short grace time; when that runs out, or a second signal comes,
// the process ends at once with 128 plus the signal's number. Once the loop has taken the request the game
// closes its own way, and the time left becomes CLOSE_MS: a slow tear-down ends with status 0, a stuck one
// is still cut. Saves are written whole as they happen, so ending without unwinding loses nothing already
// written.
namespace tavix {

class StopSignals {
public:
    /// Time the game has to close after the first signal.
    static constexpr int GRACE_MS = 1500;
    /// Time the game has to close once the loop has taken the request.
    static constexpr int CLOSE_MS = 5000;

    /// Installs the handlers for SIGTERM and SIGINT; once per process, later calls do nothing.
    static void install();
    /// Whether a signal asked to close since the last call; the request is taken, and the game then has
    /// CLOSE_MS from now to close.
    static bool takeRequest();
};

}  // namespace tavix
