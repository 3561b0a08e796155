#pragma once
// Endurance boards from ASCII pictures (the letters of BoardFixture.h), with colour buttons without pictures,
// a host that notes what the board asks of the play state, and a way to run frames until the board is idle.
#include <memory>
#include <string>
#include <vector>

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/games/BoardFixture.h"
#include "kx/games/effects/Effects.h"
#include "kx/games/endur/EndurBoard.h"
#include "support/RecordingEffectServices.h"

namespace kxtest {

class RecordingEndurHost : public kx::EndurHost {
public:
    void playSound(const std::string& id) override {
        sounds.push_back(id);
        if (log) log->push_back("host " + id);
    }
    void updateSpecial(const kx::Block& cell) override { specials.push_back(cell.pos); }
    void showTutor(kx::D page) override { tutors.push_back(page); }
    bool freeBonus() override { return bonusEarned; }
    void flashBonus(bool on) override { flashes.push_back(on); }
    kx::D bonusKind() override { return bonus; }
    void bonusPlaced() override {
        bonusEarned = false;
        placed++;
    }
    void levelEnded(bool gameOver) override { ended.push_back(gameOver); }

    std::vector<std::string> sounds;
    std::vector<int> specials;
    std::vector<kx::D> tutors;
    std::vector<bool> flashes;
    std::vector<bool> ended;
    bool bonusEarned = false;
    kx::D bonus = kx::D::NULL_;
    int placed = 0;
    /// When set, the sounds are noted here too ("host X"), so that their order among the effects' events shows.
    std::vector<std::string>* log = nullptr;
};

/// An endurance board over a picture, with the colours G O B W (the pool draws them in that order), flown in
/// and idle. The effects facade records its systems and sounds.
struct EndurFixture {
    explicit EndurFixture(const std::vector<std::string>& rows, std::shared_ptr<kx::Random> poolRandom = scripted(),
                          std::shared_ptr<kx::Random> boardRandom = scripted(), bool doubleTiled = false)
        : pool(std::make_shared<kx::BlockPool>(colours, nullptr, std::move(poolRandom))),
          board(host, pool, std::make_shared<kx::endur::ButtonPool>(nullptr, nullptr, nullptr), std::move(boardRandom),
                kx::D::ZONE0),
          rows(rows) {
        kx::Config::curMsg = nullptr;
        kx::Config::effects = std::make_shared<kx::Effects>(services);
        kx::Config::effects->reset(kx::D::ZONE0, true);
        board.loadEndur(layout(rows), colours, doubleTiled);
        board.started = true;
        board.core.STATE = kx::Board::State::MOUNT;
        settle();
        host.sounds.clear();
        services->events.clear();
    }
    ~EndurFixture() { kx::Config::effects = kx::Effects::none(); }
    /// A generator that always draws 0.
    static std::shared_ptr<kx::Random> scripted() { return std::make_shared<ScriptedRandom>(std::vector<int>{}); }

    /// Frames of 16 ms until the board is idle and nothing grows or glides, at most `frames`; the frames run.
    int settle(int frames = 2000) {
        int n = 0;
        for (; n < frames && !idle(); ++n) frame();
        return n;
    }
    /// One frame of the board and of the front effects, as the play state runs them.
    void frame() {
        board.update(16);
        kx::Config::effects->updateFront(16);
    }
    bool idle() const {
        if (board.core.STATE != kx::Board::State::NULL_) return false;
        for (const auto& c : board.core.grid)
            if (c->mount_() || c->moving || c->x != c->mtX || c->y != c->mtY) return false;
        return true;
    }
    /// A press in the middle of the cell.
    void click(int row, int col) { board.mousePressed(0, 14 + 50 * col + 25, 90 + 50 * row + 25); }
    /// Frames until the phase is reached, at most `frames`; whether it was.
    bool runUntil(kx::Board::State state, int frames = 2000) {
        for (int n = 0; n < frames; ++n) {
            if (board.core.STATE == state) return true;
            frame();
        }
        return board.core.STATE == state;
    }

    kx::Block& cell(int row, int col) { return *board.core.grid[std::size_t(at(row, col))]; }
    kx::endur::Button& button(kx::D colour) { return *board.buttons.at(colour.idx); }
    static int score() { return kx::Statistics::getInstance().score; }

    /// The picture's region as it stands now.
    std::vector<std::string> picture() const {
        std::vector<std::string> out;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            std::string line;
            for (std::size_t c = 0; c < rows[r].size(); ++c) line += letterOf(*board.core.grid[r * 20 + c]);
            out.push_back(line);
        }
        return out;
    }

    inline static const std::vector<kx::D> colours{kx::D::GREEN, kx::D::ORANGE, kx::D::BLUE, kx::D::WHITE};
    /// The level's record and the rest of the process's defaults, as the test found them, come back last.
    DefaultsGuard defaults;
    RecordingEndurHost host;
    std::shared_ptr<RecordingEffectServices> services = std::make_shared<RecordingEffectServices>();
    std::shared_ptr<kx::BlockPool> pool;
    kx::EndurBoard board;
    std::vector<std::string> rows;
};

}  // namespace kxtest
