#include "kx/games/GameBoardHost.h"

#include "kx/data/Config.h"
#include "kx/states/messages/TutorMsg.h"

namespace kx {

void GameBoardHost::playSound(const std::string& id) { Config::getInstance().playSound(id); }

void GameBoardHost::updateSpecial(const Block& cell) {
    if (onSpecial) onSpecial(cell);
}

void GameBoardHost::showTutor(D page) {
    if (Profiles* profiles = context.profiles()) profiles->showTutor(page);
}

bool GameBoardHost::closeFirstTutorPage() {
    // Held for the call: closing may be the box's last step.
    auto box = std::dynamic_pointer_cast<TutorMsg>(Config::curMsg);
    if (!box || box->getKey() != D::TUTOR_M3_0) return false;
    box->dispose();
    return true;
}

}  // namespace kx
