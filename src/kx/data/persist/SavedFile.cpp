#include "kx/data/persist/SavedFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "kx/data/persist/ObjectStreamReader.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/util/Log.h"

namespace kx {

namespace fs = std::filesystem;

namespace {

std::string ioFailure(const std::string& file) { return file + " (" + std::strerror(errno) + ")"; }

void reportSaveFailure(const std::string& path, const std::exception& failure) {
    std::string message = failure.what();
    if (message.empty()) message = "null";
    if (message.find(path) == std::string::npos) message += " (saving " + path + ")";
    tavix::Log::error("IO Error: " + message);
}

// The file is there but may not be read, or is no regular file: not the same as a damaged one.
struct CannotOpen : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Opening never waits: a named pipe in place of a save file is refused, not read.
// Answers false when nothing is there.
bool readWhole(const std::string& path, std::vector<uint8_t>& bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return false;
        throw CannotOpen(std::strerror(errno));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0) throw CannotOpen(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) {
        throw CannotOpen(S_ISDIR(st.st_mode)    ? "a folder, not a file"
                         : S_ISFIFO(st.st_mode) ? "a named pipe, not a file"
                                                : "not a regular file");
    }
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw CannotOpen(std::strerror(errno));
        if (n == 0) break;
        if (bytes.size() + std::size_t(n) > SavedFile::MAX_FILE_BYTES) throw tavix::TavixException("too large");
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return true;
}

// Like rename, but never replaces what is at `to`.
int renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // File systems without the flag: check first.
    struct stat st;
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

// The number of a kept copy of `base`: "<base>.bad" (kept by older versions) is 0, "<base>.bad.<n>" is n.
std::optional<long> keptNumber(const std::string& name, const std::string& base) {
    const std::string prefix = base + ".bad";
    if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    if (name.size() == prefix.size()) return 0;
    std::string rest = name.substr(prefix.size());
    if (rest.size() < 2 || rest.size() > 10 || rest[0] != '.') return std::nullopt;
    if (!std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    return std::stol(rest.substr(1));
}

// Kept copies of `base` in `folder`, oldest first.
std::vector<std::pair<long, fs::path>> keptCopies(const fs::path& folder, const std::string& base) {
    std::vector<std::pair<long, fs::path>> kept;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (auto n = keptNumber(it->path().filename().string(), base)) kept.emplace_back(*n, it->path());
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

std::string temporaryName(const std::string& target, long pid, long serial) {
    return target + "." + std::to_string(pid) + "-" + std::to_string(serial) + ".tmp";
}

// The process that made a temporary name "<base>.<pid>-<n>.tmp", or 0 when the name is no such name.
long temporaryOwner(const std::string& name, const std::string& base) {
    const std::string suffix = ".tmp";
    if (name.size() <= base.size() + 1 + suffix.size() || name.compare(0, base.size() + 1, base + ".") != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return 0;
    }
    std::string middle = name.substr(base.size() + 1, name.size() - base.size() - 1 - suffix.size());
    std::size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 9 || middle.size() - dash > 10) return 0;
    auto digits = [](const std::string& s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(middle.substr(0, dash)) || !digits(middle.substr(dash + 1))) return 0;
    return std::stol(middle.substr(0, dash));
}

// Temporary files that a game killed in the middle of a save left behind; those of running games stay.
void removeStaleTemporaries(const std::string& target) {
    fs::path t(target);
    const std::string base = t.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(t.parent_path().empty() ? fs::path(".") : t.parent_path(), ec), end;
         !ec && it != end; it.increment(ec)) {
        long pid = temporaryOwner(it->path().filename().string(), base);
        if (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

}  // namespace

std::string SavedFile::followLinks(const std::string& path) {
    fs::path current(path);
    // As many steps as the system itself follows before it gives up on a loop.
    for (int step = 0; step < 40; ++step) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        std::error_code ec;
        fs::path link = fs::read_symlink(current, ec);
        if (ec) break;
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
    return current.string();
}

bool SavedFile::save(const std::function<void(ObjectStreamWriter&)>& write) {
    unsaved_ = true;
    if (leftInPlace_) return false;
    try {
        ObjectStreamWriter out;
        write(out);
        // A file the next start would refuse as too large is no save.
        if (out.bytes().size() > MAX_FILE_BYTES) {
            throw tavix::TavixException("the data takes " + std::to_string(out.bytes().size()) +
                                        " bytes, more than the game reads back (" + std::to_string(MAX_FILE_BYTES) +
                                        ")");
        }
        if (auto folder = folder_.lock()) {
            std::error_code unmade;
            const bool ready = folder->prepareSave(unmade);
            // Written into a folder that is missing, the save would only say that nothing is there.
            if (unmade)
                throw tavix::TavixException(path_ + " (its folder could not be made: " + unmade.message() + ")");
            // A refusal was said once for the whole folder.
            if (!ready) return false;
        }
        writeAtomically(path_, out.bytes(), damagedMode_);
        failing_ = unsaved_ = false;
        damagedMode_.reset();
        return true;
    } catch (const std::exception& failure) {
        // A full disk or a read-only folder fails every save alike: one line says it until one works again.
        if (!failing_) reportSaveFailure(path_, failure);
        failing_ = true;
        return false;
    }
}

void SavedFile::writeAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                                std::optional<mode_t> modeIfNew) {
    static std::atomic<long> serial{0};
    const std::string target = followLinks(path);
    // The file replaced keeps its permission bits: made with no more than those (the umask may take some
    // away) and set to them exactly once it is there. A new file gets the usual mode under the umask.
    std::optional<mode_t> kept = modeIfNew;
    struct stat old;
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) kept = old.st_mode & 0777;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = temporaryName(target, long(::getpid()), serial++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kept ? *kept : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) throw tavix::TavixException(ioFailure(temp));
    // Where the file system takes no modes the file is still no more open than the old one.
    if (kept) (void)::fchmod(fd, *kept);
    auto abandon = [&](const std::string& message) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw tavix::TavixException(message);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) abandon(ioFailure(temp));
        done += std::size_t(n);
    }
    if (::fsync(fd) != 0) abandon(ioFailure(temp));
    if (::close(fd) != 0) {
        std::string message = ioFailure(temp);
        ::unlink(temp.c_str());
        throw tavix::TavixException(message);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        std::string message = ioFailure(target);
        ::unlink(temp.c_str());
        throw tavix::TavixException(message);
    }
    // The rename itself lasts only once the folder is synced.
    std::string folder = fs::path(target).parent_path().string();
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

SavedFile::Loaded SavedFile::load(const std::function<void(const StreamRecord* top)>& read) {
    if (leftInPlace_) return Loaded::KEPT;
    // Until a save of it works, the file holds less than the owner: a profile made since would be lost.
    if (loaded_ && unsaved_) return Loaded::KEPT;
    // Nor does a folder deleted or replaced since: until a save readies it, nothing there is this run's.
    if (auto folder = folder_.lock(); loaded_ && folder && !folder->isCurrent()) return Loaded::KEPT;
    // Whatever the file holds now, the owner's state was settled by an earlier load of this run.
    const bool first = !loaded_;
    const Loaded fresh = first ? Loaded::DEFAULTS : Loaded::KEPT;
    loaded_ = true;
    const std::string target = followLinks(path_);
    if (first) removeStaleTemporaries(target);
    // Log lines name the save file, and the file it links to.
    const std::string named = target == path_ ? path_ : path_ + " (a link to " + target + ")";
    std::vector<uint8_t> bytes;
    try {
        if (!readWhole(target, bytes)) return Loaded::DEFAULTS;
    } catch (const CannotOpen& failure) {
        leftInPlace_ = true;
        tavix::Log::warn("Cannot open " + named + " (" + failure.what() + "): left it in place; running with " +
                         (fresh == Loaded::KEPT ? "what was read before" : "the defaults") +
                         " and saving nothing over it this run");
        return fresh;
    } catch (const std::exception& failure) {
        return setAside(target, named, failure.what(), first);
    }
    try {
        ObjectStreamReader reader(bytes.data(), bytes.size());
        read(reader.readTop());
        return Loaded::READ;
    } catch (const std::exception& failure) {
        return setAside(target, named, failure.what(), first);
    }
}

SavedFile::Loaded SavedFile::setAside(const std::string& target, const std::string& named, const std::string& reason,
                                      bool first) {
    const fs::path t(target);
    const fs::path folder = t.parent_path().empty() ? fs::path(".") : t.parent_path();
    const std::string base = t.filename().string();
    auto kept = keptCopies(folder, base);
    long next = kept.empty() ? 1 : std::max(1L, kept.back().first + 1);
    struct stat damaged;
    const bool known = ::stat(target.c_str(), &damaged) == 0;
    std::string copy;
    for (int attempt = 0;; ++attempt, ++next) {
        copy = (folder / (base + ".bad." + std::to_string(next))).string();
        if (renameNoReplace(target, copy) == 0) break;
        if (errno != EEXIST || attempt >= 100) {
            // Not kept, so not replaced either.
            leftInPlace_ = true;
            tavix::Log::warn("Cannot read " + named + " (" + reason + ") nor keep it aside (" + std::strerror(errno) +
                             "): left it in place; running with " + (first ? "the defaults" : "what was read before") +
                             " and saving nothing over it this run");
            return first ? Loaded::DEFAULTS : Loaded::KEPT;
        }
    }
    // The file written in its place is no more open than the damaged one: a private file stays private.
    if (known) damagedMode_ = damaged.st_mode & 0777;
    kept.emplace_back(next, copy);
    std::string removed;
    while (kept.size() > std::size_t(MAX_KEPT_COPIES)) {
        std::error_code ec;
        fs::remove(kept.front().second, ec);
        removed += (removed.empty() ? "" : ", ") + kept.front().second.filename().string();
        kept.erase(kept.begin());
    }
    tavix::Log::warn("Cannot read " + named + " (" + reason + "): kept it as " + copy +
                     (removed.empty() ? "" : " (the oldest kept copy " + removed + " went)") +
                     (first ? "; starting afresh" : "; saving what this run holds in its place"));
    // Damage found on a reload takes nothing from what this run holds.
    return first ? Loaded::DEFAULTS : Loaded::RESTORE;
}

}  // namespace kx
