/*
 * Test helpers that return the game's global Config and Statistics state to a fresh start and
 * point user data at a scratch folder. clearResources empties Config's resource registries and
 * loading flags. clearGameData also clears the saved data, the mode and the statistics. UserData
 * sets XDG_DATA_HOME before it clears and loads, so that loading sees only the scratch folder.
 * readFile and writeFile move whole files as bytes.
 */
#pragma once
// A fresh user data folder for one test: XDG_DATA_HOME points at a scratch folder, Config's shared
// state is cleared and its saved files are loaded there. Everything is put back afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/games/effects/Effects.h"
#include "org/brenlo/tavix/Music.h"
#include "support/TempDir.h"

namespace kxtest {

/// Config's registries and loading state back to a fresh start.
inline void clearResources() {
    using kx::Config;
    Config::cursors.clear();
    Config::sounds.clear();
    Config::fonts.clear();
    Config::music.clear();
    Config::images.clear();
    Config::anims.clear();
    Config::spritesheets.clear();
    Config::sprites.clear();
    Config::emitters.clear();
    // All seven achievement lists are cleared in one loop over their addresses.
    for (auto* badges : {&Config::achMatch3, &Config::achPuzzle, &Config::achEndur, &Config::achGlobal,
                         &Config::achSpecMatch3, &Config::achSpecEndur, &Config::achSins}) {
        badges->clear();
    }
    Config::swap_top.reset();
    Config::swap_bottom.reset();
    Config::arr_down.reset();
    Config::arr_up.reset();
    Config::effects = kx::Effects::none();
    // Effects go back to none and the background factory is removed, so no test inherits another
    // test's effects.
    kx::Effects::setBackgroundFactory(nullptr);
    Config::isFinnished = false;
    Config::MUSIC_ID.clear();
    Config::getInstance().isInitialized = false;
    // isInitialized is set to false and m is reset, so the next initialization runs from scratch.
    Config::getInstance().m.reset();
    Config::setGameFactory(nullptr);
}

inline void clearGameData() {
    clearResources();
    kx::Config::options.reset();
    kx::Config::scores.reset();
    kx::Config::profiles.reset();
    kx::Config::folderLock.reset();
    kx::Config::UAC.reset();
    kx::Config::curMsg.reset();
    kx::Config::MODUS = kx::D::NULL_;
    kx::Config::deleteIdx = -1;
    kx::Config::setMessageBoxFactory(nullptr);
    kx::Statistics::getInstance().reset();
    // Statistics::reset keeps a running watch, as StatisticsTest shows, so the watch is dropped
    // separately.
    kx::Statistics::getInstance().stopWatch_.reset();
}

inline std::vector<uint8_t> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Reads the whole file as bytes. A file that cannot be opened gives an empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    // trunc discards any earlier content, so the file holds exactly these bytes.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class UserData {
public:
    /// With `load`, Config::loadOptions runs at once.
    explicit UserData(bool load = true) : home_("kxdata") {
        if (const char* old = std::getenv("XDG_DATA_HOME")) oldXdg_ = old;
        // The variable is set before clearing and loading, so loadOptions finds its files under
        // the scratch folder.
        setenv("XDG_DATA_HOME", (home_.path() / "share").c_str(), 1);
        clearGameData();
        if (load) kx::Config::getInstance().loadOptions();
    }
    ~UserData() {
        clearGameData();
        // State is cleared first. Then the old value is put back, or the variable is removed if
        // there was none before.
        if (oldXdg_) setenv("XDG_DATA_HOME", oldXdg_->c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }
    // Copying is deleted because two copies would each clear the state and restore the
    // environment.
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    // The folder where the saved files go, under the scratch share folder.
    std::filesystem::path folder() const { return home_.path() / "share" / "Ember&Frost"; }
    std::filesystem::path file(const std::string& name) const { return folder() / name; }
    std::vector<uint8_t> bytes(const std::string& name) const { return readFile(file(name)); }

private:
    TempDir home_;
    std::optional<std::string> oldXdg_;
};

}  // namespace kxtest
