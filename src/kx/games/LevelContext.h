#pragma once
// What a level is played with: its record (Statistics), the effects facade, and the profiles (the progress
// the level's end folds into, the tutorial and story pages, and the queue of pending messages they fill).
// The play states, their driver and the heads-up display are handed one through their constructors and reach
// these objects only through it. The level descriptor is the game object's own (game.level) and each level's
// cell factory is made by its display (Hud::pool); both come with the calls that need them.
#include <memory>

namespace kx {

class Effects;
class Profiles;
class Statistics;

class LevelContext {
public:
    /// The running game's: the one Statistics and the fields Config::effects and Config::profiles. The two
    /// fields are read at each use, not copied: loading replaces the facade, and the profiles follow the
    /// user folder.
    static LevelContext running();

    /// stats, effects and profiles: the places the level's objects are read from; none may be null, but the
    /// profiles field may hold none (no saved files).
    LevelContext(Statistics& stats, std::shared_ptr<Effects>& effects, std::unique_ptr<Profiles>& profiles)
        : stats(&stats), effectsField(&effects), profilesField(&profiles) {}

    /// The numbers of the level in play.
    Statistics& statistics() const { return *stats; }
    /// The effects facade; never null (see Effects::none()).
    Effects& effects() const { return **effectsField; }
    /// The profiles; none without saved files.
    Profiles* profiles() const { return profilesField->get(); }

private:
    Statistics* stats;
    std::shared_ptr<Effects>* effectsField;
    std::unique_ptr<Profiles>* profilesField;
};

}  // namespace kx
