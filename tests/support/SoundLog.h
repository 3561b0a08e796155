#pragma once
// Notes, in order, the name of every registered sound the game plays, and still plays it. Made after the
// game has registered its sounds (a GameDriver at the menu); puts the registered sounds back when it ends.
//
//     kxtest::SoundLog sounds;
//     ...a failed swap...
//     EXPECT_EQ(sounds.count("DUMB"), 1);
#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kx/data/Config.h"
#include "org/brenlo/tavix/Sound.h"

namespace kxtest {

class SoundLog {
public:
    SoundLog() : names(std::make_shared<std::vector<std::string>>()) {
        for (auto& [id, sound] : kx::Config::sounds) {
            originals.emplace(id, sound);
            sound = std::make_shared<Noted>(id, names);
        }
    }
    ~SoundLog() {
        for (auto& [id, sound] : originals) kx::Config::sounds.insert_or_assign(id, sound);
    }
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    /// Every sound played so far.
    const std::vector<std::string>& played() const { return *names; }
    /// How often the sound has played.
    int count(const std::string& id) const { return int(std::count(names->begin(), names->end(), id)); }
    /// The sounds played from position `from` of played() on.
    std::vector<std::string> since(std::size_t from) const {
        return {names->begin() + std::ptrdiff_t(std::min(from, names->size())), names->end()};
    }

private:
    // The same file as the registered sound (the store shares its decoded samples), noting its name.
    class Noted : public tavix::Sound {
    public:
        Noted(const std::string& id, std::shared_ptr<std::vector<std::string>> names)
            : Sound("resources/sounds/" + lower(id) + ".ogg"), id(id), names(std::move(names)) {}
        void play(float pitch, float volume) override {
            names->push_back(id);
            Sound::play(pitch, volume);
        }

    private:
        static std::string lower(std::string s) {
            for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
            return s;
        }
        std::string id;
        std::shared_ptr<std::vector<std::string>> names;
    };

    std::shared_ptr<std::vector<std::string>> names;
    std::map<std::string, std::shared_ptr<tavix::Sound>> originals;
};

}  // namespace kxtest
