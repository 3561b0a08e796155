/*
 * Creates, draws and advances a small zone's particle system, and only when the zone is unlocked.
 */
#include "kx/games/effects/zones/ParticleSmall.h"

namespace kx {

ParticleSmall::ParticleSmall(bool locked, const std::string& key, float x, float y, ZoneArt& art) : locked(locked) {
    // Returning early leaves eff empty, so a locked zone loads no system.
    if (locked) return;
    eff = art.system(key);
    if (eff) eff->setPosition(x, y);
}

void ParticleSmall::render(tavix::Graphics&) {
    if (!locked && eff) eff->render();
}

void ParticleSmall::update(int delta) {
    if (!locked && eff) eff->update(delta);
}

}  // namespace kx
