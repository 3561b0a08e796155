/*
 * Loads the game's two packed sprite atlases for tests and builds board pictures from named
 * sprites: tiles and walls in 50-pixel cells, and a lock animation and button sheets from 70-pixel
 * cells. The particle atlas is installed as the global image source for particle systems for as
 * long as the object lives.
 */
#include "support/BoardPictures.h"

#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/SpriteSheet.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"

namespace kxtest {

namespace {
// Pairs an atlas image with its layout file by name, drawn with nearest filtering.
std::unique_ptr<tavix::XMLPackedSheet> atlas(const std::string& name) {
    return std::make_unique<tavix::XMLPackedSheet>("resources/images/sheets/" + name + ".png",
                                                   "/kx/data/sheets/" + name + ".xml", tavix::Image::FILTER_NEAREST);
}
}  // namespace

// The provider captures this, so the destructor must clear it before particles is freed.
BoardPictures::BoardPictures() : sprites(atlas("sprites")), particles(atlas("particles")) {
    tavix::ParticleSystem::setImageProvider(
        [this](const std::string& name) { return particles->getSprite(name); });
}

BoardPictures::~BoardPictures() { tavix::ParticleSystem::setImageProvider(nullptr); }

std::shared_ptr<kx::Tiles> BoardPictures::tiles(kx::D zone) {
    return std::make_shared<kx::Tiles>(zone, std::make_shared<tavix::SpriteSheet>(sprites->getSprite("TILES"), 50, 50),
                                       std::make_shared<tavix::SpriteSheet>(sprites->getSprite("WALLS"), 50, 50));
}

namespace {
// Takes the first 9 cells of row 0 in squares of size pixels, each shown for 200 ms.
std::shared_ptr<tavix::Animation> strip(tavix::XMLPackedSheet& sheet, const std::string& name, int size) {
    tavix::SpriteSheet cells(sheet.getSprite(name), size, size);
    auto anim = std::make_shared<tavix::Animation>(false);
    for (int frame = 0; frame < 9; ++frame) anim->addFrame(cells.getSprite(frame, 0), 200);
    return anim;
}
}  // namespace

std::shared_ptr<tavix::Animation> BoardPictures::locks() { return strip(*sprites, "LOCKS", 50); }

std::shared_ptr<kx::endur::ButtonPool> BoardPictures::buttons() {
    return std::make_shared<kx::endur::ButtonPool>(
        std::make_shared<tavix::SpriteSheet>(sprites->getSprite("BUTTONS_ON"), 70, 70),
        std::make_shared<tavix::SpriteSheet>(sprites->getSprite("BUTTONS_OFF"), 70, 70),
        strip(*sprites, "BUTTONS_LOCKS", 70));
}

}  // namespace kxtest
