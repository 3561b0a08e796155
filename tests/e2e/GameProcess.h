#pragma once
// The shipped game run as a player runs it: its own process on the test run's X server, a fresh user folder,
// its standard output and error in one log file; X input through xdotool.
#include <filesystem>
#include <string>
#include <vector>

namespace kxe2e {

class GameProcess {
public:
    /// Starts `binary` in its own folder with DISPLAY `display` (none when empty) and XDG_DATA_HOME
    /// `dataHome`; both output streams go to `log`.
    GameProcess(const std::filesystem::path& binary, const std::string& display, const std::filesystem::path& dataHome,
                const std::filesystem::path& log);
    /// Stops the game if it still runs.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool running();
    /// Sends the signal to the game's process.
    void signal(int number);
    /// Waits up to `seconds` of the game's own time (kxtest::RunClock: waits for a processor on a busy machine
    /// do not count, the game's nor those of the processes it `waitsOn`) for the game to end; its exit status,
    /// or -1 when it still runs.
    int waitForExit(double seconds, std::vector<int> waitsOn = {});
    /// What each thread of the running game is doing: its state and the kernel function it waits in.
    std::string threads() const;

private:
    int pid_ = -1;
    int status_ = -1;
};

/// Runs xdotool with the arguments on `display`; throws when it fails.
void xdo(const std::string& display, const std::string& arguments);

/// The lines of a file.
std::vector<std::string> linesOf(const std::filesystem::path& file);

}  // namespace kxe2e
