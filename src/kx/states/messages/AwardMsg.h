#pragma once
// The boxes that award something: a badge won, a mode opened, a special bonus unlocked. Over a veil and a
// panel the icon pulses between two turning shines and the stars, with a title, a line and a caption.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "kx/states/layout/TextLabel.h"
#include "kx/states/messages/MessageBox.h"
#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"

namespace kx {

class Achievement;

class AwardMsg : public MessageBox {
public:
    void update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) override;
    void render(tavix::GameContainer& container, tavix::Graphics& g) override;

    float getScale() const { return scale; }
    const std::shared_ptr<tavix::Image>& getIcon() const { return icon; }
    const TextLabel& getTitle() const { return txt1; }
    const TextLabel& getLine() const { return txt2; }
    const TextLabel& getCaption() const { return txt3; }
    float getShineRotation(int which) const { return (which == 1 ? shine1 : shine2)->getRotation(); }

    /// Prefix of the badges won with special tiles, in both the match-three and the endurance registry: the
    /// data numbers them under the first four letters of their group, "SPECIALS".
    static constexpr std::string_view SPECIAL_TILE_BADGES = std::string_view("SPECIALS").substr(0, 4);
    /// The badge "<prefix><n>" of the registry, or null.
    static std::shared_ptr<Achievement> badge(const std::map<std::string, std::shared_ptr<Achievement>>& registry,
                                              std::string_view prefix, D key);

protected:
    /// A missing icon (a badge that is not registered) is simply not drawn.
    AwardMsg(tavix::GameContainer* container, D type, D key, std::shared_ptr<tavix::Image> icon,
             const std::string& title, const std::string& line, const std::string& caption);
    /// Title and caption from the badge's text id ("" and "" without a badge).
    AwardMsg(tavix::GameContainer* container, D type, D key, const std::shared_ptr<Achievement>& badge,
             const std::string& lineId);

private:
    TextLabel txt1, txt2, txt3;
    std::shared_ptr<tavix::Image> shine1, shine2;
    std::unique_ptr<tavix::ParticleSystem> stars;
    float scale = 2.0f;
    bool grow = true;
    std::shared_ptr<tavix::Image> icon;
    std::shared_ptr<tavix::Image> grid, panel;
};

/// A badge won: an achievement of a mode, a global achievement or a sin.
class AchievementMsg : public AwardMsg {
public:
    AchievementMsg(tavix::GameContainer* container, D type, D key);
};

/// A game mode opened.
class OpenGameMsg : public AwardMsg {
public:
    OpenGameMsg(tavix::GameContainer* container, D type, D key);
};

/// A special bonus unlocked in the current mode.
class UnlockedMsg : public AwardMsg {
public:
    UnlockedMsg(tavix::GameContainer* container, D type, D key);
};

}  // namespace kx
