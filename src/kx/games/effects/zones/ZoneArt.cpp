/*
 * Forwards each request to the Config singleton. A test can override these virtual methods to hand
 * the zones its own art.
 */
#include "kx/games/effects/zones/ZoneArt.h"

#include "kx/data/Config.h"

namespace kx {

std::shared_ptr<tavix::Image> ZoneArt::sprite(const std::string& sheet, const std::string& name) {
    return Config::getInstance().getImage(sheet, name);
}

std::shared_ptr<tavix::Image> ZoneArt::picture(const std::string& path) {
    return Config::getInstance().getImageFromPath(path);
}

std::shared_ptr<tavix::ParticleSystem> ZoneArt::system(const std::string& key) {
    return Config::getInstance().getSystem(key);
}

std::shared_ptr<ZoneArt> ZoneArt::registered() {
    // This is a function-local static, so one shared instance is made on first use and the same
    // pointer is returned every time after that.
    static const auto art = std::make_shared<ZoneArt>();
    return art;
}

}  // namespace kx
