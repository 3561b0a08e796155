#pragma once
// The profile screens: the list of profiles with play and delete per row, the new-profile screen with
// its avatar choice and the nickname's rules, and the confirmation before a profile is deleted.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kx/data/enums/D.h"
#include "kx/data/persist/profiles/Profile.h"
#include "kx/states/layout/ImageButton.h"
#include "kx/states/layout/TextButton.h"
#include "kx/states/layout/TextLabel.h"
#include "kx/states/menus/Question.h"
#include "kx/utils/Random.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/SpriteSheet.h"
#include "org/brenlo/tavix/gui/TextField.h"
#include "org/brenlo/tavix/state/BasicGameState.h"

namespace kx {

/// One row per profile: avatar, name, grouped score, play time and completion, with play and delete.
/// The rows are built anew from the profiles file on every entry.
class ProfilesState : public tavix::BasicGameState {
public:
    /// The list is laid out for this many rows and offers "new" only below it; further profiles in the
    /// file are not shown until one of the first is deleted.
    static constexpr int ROWS = 4;
    /// The width of a row's name box; a wider name is cut with an ellipsis, well clear of the time beside it.
    static constexpr int NAME_WIDTH = 140;
    /// The column of play time and completion: a time ("00:00.00") is 130 px wide in the rows' font, so the
    /// column starts where the name box ends and stops short of the play button at 670.
    static constexpr int TIME_X = 530;
    static constexpr int TIME_WIDTH = 130;

    ProfilesState();

    D getID() const override { return stateID; }
    void init(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    /// The cursor option; the list read again and its rows rebuilt (the old buttons leave the input).
    void enter(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    void exit(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void pause(D) override {}
    void resume(D) override {}
    void start(tavix::StateBasedGame&) override {}

    /// Whether "new" is offered: at most three profiles.
    bool offersNew() const { return profiles.size() < ROWS; }
    const std::map<int, std::unique_ptr<TextLabel>>& rowLabels() const { return lbls; }

private:
    void buildRow(tavix::GameContainer& container, tavix::StateBasedGame& game, int i);

    D stateID = D::PROFILES;
    std::unique_ptr<TextButton> bCancel, bAdd;
    std::unique_ptr<TextLabel> lTitle;
    /// The list as read on entry; a later re-read makes new objects and leaves these as they were.
    std::vector<std::shared_ptr<Profile>> profiles;
    std::map<int, std::unique_ptr<TextLabel>> lbls;
    std::map<int, std::unique_ptr<ImageButton>> btns;
    std::map<int, std::shared_ptr<tavix::Image>> chrs;
    std::shared_ptr<tavix::SpriteSheet> spr;
};

/// A new profile: one of seven avatars chosen with two arrows, and a nickname that must pass four rules.
class ProfileState : public tavix::BasicGameState {
public:
    static constexpr int AVATARS = 7;
    static constexpr int MAX_NAME = 10;

    ProfileState();

    D getID() const override { return stateID; }
    void init(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    /// The cursor option, a random avatar, and an empty field and validation line.
    void enter(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    void exit(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void pause(D) override {}
    void resume(D) override {}
    void start(tavix::StateBasedGame&) override {}

    /// Whether the typed name may become a profile; when not, the validation line says why.
    bool validate();
    /// The dictionary id of the first rule `name` breaks, or "" when it breaks none.
    static std::string brokenRule(const std::string& name);

    int getAvatar() const { return chr; }
    const TextLabel& validationLabel() const { return *lValid; }
    tavix::TextField& nickField() { return *lNick; }

private:
    D stateID = D::PROFILE;
    std::unique_ptr<TextButton> bOk, bCancel;
    std::unique_ptr<TextLabel> lTitle, lValid;
    std::unique_ptr<tavix::TextField> lNick;
    std::unique_ptr<ImageButton> bLeft, bRight;
    std::map<int, std::shared_ptr<tavix::Image>> chrs;
    std::shared_ptr<tavix::SpriteSheet> spr, arrow;
    std::shared_ptr<Random> random;
    int chr = 0;
};

/// Asks before the profile at Config::deleteIdx is deleted.
class DeleteState : public tavix::BasicGameState {
public:
    /// Chooses the profile at list index `index` for deletion and asks. The one writer of Config::deleteIdx
    /// besides Profiles::delete_, which gives it back as -1.
    static void ask(tavix::StateBasedGame& game, int index);

    D getID() const override { return stateID; }
    void init(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    /// The question names the profile to delete.
    void enter(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    /// Back to the list without transitions; cancel does the same.
    void exit(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void pause(D) override {}
    void resume(D) override {}
    void start(tavix::StateBasedGame&) override {}

    const TextLabel& messageLabel() const { return box.messageLabel(); }

private:
    void remove(tavix::StateBasedGame& game);

    D stateID = D::DELETE;
    Question box;
};

}  // namespace kx
