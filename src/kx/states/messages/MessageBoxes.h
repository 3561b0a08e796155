/*
 * Declares the single concrete factory, whose eight overrides each return a new box of the
 * matching class. Only the five boxes that can make their button at once take the container; the
 * result boxes are made from kind and what alone.
 */
#pragma once
// The maker of the game's message boxes, installed with Config::setMessageBoxFactory.
#include "kx/states/messages/MessageBoxFactory.h"

namespace kx {

class MessageBoxes : public MessageBoxFactory {
public:
    std::shared_ptr<Notification> achievementMsg(tavix::GameContainer* container, D kind, D what) override;
    std::shared_ptr<Notification> openGameMsg(tavix::GameContainer* container, D kind, D what) override;
    std::shared_ptr<Notification> storyLineMsg(tavix::GameContainer* container, D kind, D what) override;
    std::shared_ptr<Notification> tutorMsg(tavix::GameContainer* container, D kind, D what) override;
    std::shared_ptr<Notification> unlockedMsg(tavix::GameContainer* container, D kind, D what) override;
    std::shared_ptr<Notification> levelClearedMsg(D kind, D what) override;
    std::shared_ptr<Notification> gameOverEndurMsg(D kind, D what) override;
    std::shared_ptr<Notification> gameOverPuzzleMsg(D kind, D what) override;
};

}  // namespace kx
