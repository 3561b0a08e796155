#pragma once
// Makes the message box for one pending message; Config::checkNewMessages picks the box by the kind.
// The message boxes install their factory with Config::setMessageBoxFactory.
#include <memory>

#include "kx/data/enums/D.h"
#include "kx/states/messages/Notification.h"

namespace tavix {
class GameContainer;
}

namespace kx {

class MessageBoxFactory {
public:
    virtual ~MessageBoxFactory() = default;
    virtual std::shared_ptr<Notification> achievementMsg(tavix::GameContainer* container, D kind, D what) = 0;
    virtual std::shared_ptr<Notification> openGameMsg(tavix::GameContainer* container, D kind, D what) = 0;
    virtual std::shared_ptr<Notification> storyLineMsg(tavix::GameContainer* container, D kind, D what) = 0;
    virtual std::shared_ptr<Notification> tutorMsg(tavix::GameContainer* container, D kind, D what) = 0;
    virtual std::shared_ptr<Notification> unlockedMsg(tavix::GameContainer* container, D kind, D what) = 0;
    virtual std::shared_ptr<Notification> levelClearedMsg(D kind, D what) = 0;
    virtual std::shared_ptr<Notification> gameOverEndurMsg(D kind, D what) = 0;
    virtual std::shared_ptr<Notification> gameOverPuzzleMsg(D kind, D what) = 0;
};

}  // namespace kx
