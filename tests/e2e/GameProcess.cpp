/*
 * Runs the game as a child process and follows it to its end. The constructor forks and sets up
 * the child's output, environment and folder before exec, and the parent keeps only the PID.
 * running() polls without blocking and keeps the exit status once the child is reaped; signal,
 * waitForExit and the destructor all go through it. threads reads the child's /proc entries for
 * diagnostics, and xdo and linesOf drive xdotool and read logs.
 */
#include "e2e/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "support/RunClock.h"

namespace kxe2e {

GameProcess::GameProcess(const std::filesystem::path& binary, const std::string& display,
                         const std::filesystem::path& dataHome, const std::filesystem::path& log) {
    std::filesystem::create_directories(log.parent_path());
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    // Child side of the fork; everything up to execl touches only the new process.
    if (pid_ == 0) {
        // A test run that is killed (a time-out) takes the game with it, rather than leave it on the screen.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // When the log cannot be opened, the game writes to the test's own output instead.
        int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::close(fd);
        }
        if (display.empty()) {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
        } else {
            ::setenv("DISPLAY", display.c_str(), 1);
        }
        ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        // Test machines have no sound device: the game runs silent, as the README says.
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        // Exit code 126 means the folder change failed and 127 that exec failed; running() reports
        // either as the game's status.
        if (::chdir(binary.parent_path().c_str()) != 0) ::_exit(126);
        ::execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
}

GameProcess::~GameProcess() {
    if (running()) {
        ::kill(pid_, SIGTERM);
        // A polite SIGTERM gets five seconds before SIGKILL.
        if (waitForExit(5) < 0) {
            ::kill(pid_, SIGKILL);
            waitForExit(5);
        }
    }
}

void GameProcess::signal(int number) {
    if (running()) ::kill(pid_, number);
}

bool GameProcess::running() {
    // A child can be reaped only once, so the status is kept and every later call answers from it.
    if (status_ >= 0) return false;
    int status = 0;
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
        // A signal death maps to 128 plus its number: SIGTERM (15) gives 143, as a shell reports
        // it.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

int GameProcess::waitForExit(double seconds, std::vector<int> waitsOn) {
    kxtest::RunClock own(pid_, std::vector<pid_t>(waitsOn.begin(), waitsOn.end()));
    while (running()) {
        // The status stays -1 here, so a later call can still reap the process.
        if (own.past(seconds)) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status_;
}

std::string GameProcess::threads() const {
    std::string said;
    std::error_code ec;
    // The error code turns a missing task folder (a process already gone) into an empty answer
    // instead of an exception.
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/task", ec)) {
        std::string stat, wchan;
        std::getline(std::ifstream(task.path() / "stat"), stat);
        std::getline(std::ifstream(task.path() / "wchan"), wchan);
        // The state follows the command's closing parenthesis.
        const auto close = stat.rfind(')');
        said += task.path().filename().string() + ":" + (close == std::string::npos ? "?" : stat.substr(close + 2, 1)) +
                "/" + (wchan.empty() ? "-" : wchan) + " ";
    }
    return said;
}

void xdo(const std::string& display, const std::string& arguments) {
    std::string command = "DISPLAY=" + display + " xdotool " + arguments;
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace kxe2e
