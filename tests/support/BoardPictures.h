#pragma once
// The shipped pictures a board draws with, loaded straight from the packed atlases the way the resource
// list registers them: the zone's tiles, the lock animation, the colour buttons, and the particle atlas as
// the particle systems' image source. Needs a GL context.
#include <memory>
#include <string>

#include "kx/data/enums/D.h"
#include "kx/games/Tiles.h"
#include "kx/games/endur/buttons/ButtonPool.h"
#include "org/brenlo/tavix/Animation.h"
#include "org/brenlo/tavix/XMLPackedSheet.h"

namespace kxtest {

class BoardPictures {
public:
    BoardPictures();
    ~BoardPictures();

    std::shared_ptr<kx::Tiles> tiles(kx::D zone);
    /// A fresh "LOCKS" animation: 9 frames of 200 ms.
    std::shared_ptr<tavix::Animation> locks();
    /// The colour button factory over "BUTTONS_ON", "BUTTONS_OFF" and "BUTTONS_LOCKS".
    std::shared_ptr<kx::endur::ButtonPool> buttons();

    std::unique_ptr<tavix::XMLPackedSheet> sprites;
    std::unique_ptr<tavix::XMLPackedSheet> particles;
};

}  // namespace kxtest
