/*
 * Gives each kind of pending message its own box class, made new and returned as a shared pointer.
 * The award, story and tutor boxes receive the container. The three result boxes receive none and
 * make their button on their first update.
 */
#include "kx/states/messages/MessageBoxes.h"

#include "kx/states/messages/AwardMsg.h"
#include "kx/states/messages/ResultMsg.h"
#include "kx/states/messages/StoryLineMsg.h"
#include "kx/states/messages/TutorMsg.h"

namespace kx {

std::shared_ptr<Notification> MessageBoxes::achievementMsg(tavix::GameContainer* container, D kind, D what) {
    return std::make_shared<AchievementMsg>(container, kind, what);
}

std::shared_ptr<Notification> MessageBoxes::openGameMsg(tavix::GameContainer* container, D kind, D what) {
    return std::make_shared<OpenGameMsg>(container, kind, what);
}

std::shared_ptr<Notification> MessageBoxes::storyLineMsg(tavix::GameContainer* container, D kind, D what) {
    return std::make_shared<StoryLineMsg>(container, kind, what);
}

std::shared_ptr<Notification> MessageBoxes::tutorMsg(tavix::GameContainer* container, D kind, D what) {
    return std::make_shared<TutorMsg>(container, kind, what);
}

std::shared_ptr<Notification> MessageBoxes::unlockedMsg(tavix::GameContainer* container, D kind, D what) {
    return std::make_shared<UnlockedMsg>(container, kind, what);
}

// Whether the cleared level is laid out as a puzzle is read from the mode at the moment this box
// is made.
std::shared_ptr<Notification> MessageBoxes::levelClearedMsg(D kind, D what) {
    return std::make_shared<LevelClearedMsg>(kind, what);
}

std::shared_ptr<Notification> MessageBoxes::gameOverEndurMsg(D kind, D what) {
    return std::make_shared<GameOverEndurMsg>(kind, what);
}

std::shared_ptr<Notification> MessageBoxes::gameOverPuzzleMsg(D kind, D what) {
    return std::make_shared<GameOverPuzzleMsg>(kind, what);
}

}  // namespace kx
