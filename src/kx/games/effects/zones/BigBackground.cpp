/*
 * Loads a large zone background's particle system, heads-up frame and picture from ZoneArt, and
 * draws them in the order picture, frame, subclass parts, system.
 */
#include "kx/games/effects/zones/BigBackground.h"

#include "kx/games/effects/FramePieces.h"
#include "kx/games/effects/OpaquePicture.h"

namespace kx {

BigBackground::BigBackground(int zone, bool withHud, const char* hudSprite, std::optional<System> system,
                             ZoneArt& art) {
    if (system) {
        // The art may have no system for the key; then nothing is placed, drawn or advanced.
        eff = art.system(system->key);
        if (eff) eff->setPosition(system->x, system->y);
    }
    if (withHud) hud = art.sprite("OTHER", hudSprite);
    // The path comes from the zone number: zone 2 gives resources/images/zones/background2.png.
    bg = art.picture("resources/images/zones/background" + std::to_string(zone) + ".png");
}

void BigBackground::drawBack(float dx, float dy) {
    if (bg) OpaquePicture::draw(*bg, dx, dy);
    if (hud) FramePieces::draw(*hud, dx, dy);
}

void BigBackground::drawSystem() {
    if (eff) eff->render();
}

void BigBackground::render(tavix::Graphics& g) {
    // Drawn with no offset.
    drawBack();
    drawParts(g);
    drawSystem();
}

void BigBackground::update(int delta) {
    if (eff) eff->update(delta);
}

}  // namespace kx
