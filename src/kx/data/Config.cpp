#include "kx/data/Config.h"

#include <iostream>
#include <stdexcept>

#include "kx/utils/UserFolder.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/util/Log.h"

namespace kx {

Config& Config::getInstance() {
    static Config instance;
    return instance;
}

void Config::loadOptions() {
    if (auto folder = UserFolder::path()) UAC = *folder;
    if (!UAC) {
        throw tavix::TavixException(
            "No folder for the saved files: neither XDG_DATA_HOME, HOME nor the user account names a home folder");
    }
    UserFolder::prepare(*UAC);
    options = std::make_unique<Options>(*UAC);
    scores = std::make_unique<Scores>(*UAC);
    profiles = std::make_unique<Profiles>(*UAC);
    profiles->clearMessages();
}

std::string Config::FormatTime(int seconds) {
    auto twoDigits = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    int hours = seconds / 3600;
    int minutes = (seconds % 3600) / 60;
    int rest = (seconds % 3600) % 60;
    return twoDigits(hours) + ":" + twoDigits(minutes) + "." + twoDigits(rest);
}

void Config::setMessageBoxFactory(std::shared_ptr<MessageBoxFactory> factory) { messageBoxes = std::move(factory); }

void Config::checkNewMessages(tavix::GameContainer* container) {
    if (curMsg || !profiles || profiles->messagCount() == 0) return;
    const std::string entry = profiles->getMessage(0);
    std::size_t tilde = entry.find('~');
    D kind = D::NULL_;
    D what = D::NULL_;
    try {
        if (tilde == std::string::npos) throw std::invalid_argument("no ~");
        kind = D::valueOf(entry.substr(0, tilde));
        what = D::valueOf(entry.substr(tilde + 1));
    } catch (const std::invalid_argument&) {
        // Only addMessage fills the queue, so this cannot happen; show nothing rather than guess.
        tavix::Log::warn("Pending message is not of the form KIND~CONSTANT: " + entry);
        return;
    }
    if (!messageBoxes) return;
    MessageBoxFactory& make = *messageBoxes;
    std::shared_ptr<Notification> box;
    if (kind == D::ACHM || kind == D::ACHP || kind == D::GLOB || kind == D::SINS) {
        box = make.achievementMsg(container, kind, what);
    } else if (kind == D::STRY) {
        box = make.storyLineMsg(container, kind, what);
    } else if (kind == D::TUTOR) {
        box = make.tutorMsg(container, kind, what);
    } else if (kind == D::LOCK) {
        box = make.unlockedMsg(container, kind, what);
    } else if (kind == D::CLEAR) {
        box = make.levelClearedMsg(kind, what);
    } else if (kind == D::GAMES) {
        box = make.openGameMsg(container, kind, what);
    } else if (kind == D::GAME_OVER_ENDUR) {
        box = make.gameOverEndurMsg(kind, what);
    } else if (kind == D::GAME_OVER_PUZZLE) {
        box = make.gameOverPuzzleMsg(kind, what);
    }
    curMsg = box;
}

}  // namespace kx
