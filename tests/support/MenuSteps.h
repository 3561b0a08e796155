#pragma once
// Steps the driver tests of the menu screens share: typing a nickname, the names saved, the box that is up.
// For GL tests only.
#include <string>
#include <vector>

#include "kx/data/Config.h"
#include "kx/data/persist/profiles/Profiles.h"
#include "kx/states/messages/MessageBox.h"
#include "org/brenlo/tavix/Input.h"
#include "support/GameDriver.h"

namespace kxtest {

/// Clicks the new-profile screen's nickname field, empties it and types `name`, a frame per key.
inline void typeNickname(GameDriver& game, const std::string& name) {
    game.click(500, 535);
    game.step();
    for (int i = 0; i < 12; i++) {
        game.key(tavix::Input::KEY_BACK);
        game.step();
    }
    for (char c : name) {
        game.key(0x1E, char16_t(c));
        game.step();
    }
}

/// The names in the profiles file as it is now.
inline std::vector<std::string> savedProfileNames(const GameDriver& game) {
    kx::Profiles saved(game.userFolder().string());
    std::vector<std::string> names;
    for (const auto& p : saved.getProfiles()) names.push_back(p->name);
    return names;
}

/// The queued message the current box shows, or NULL_ when no box is up.
inline kx::D currentBoxKey() {
    auto* box = dynamic_cast<kx::MessageBox*>(kx::Config::curMsg.get());
    return box ? box->getKey() : kx::D::NULL_;
}

}  // namespace kxtest
