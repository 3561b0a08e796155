#pragma once
// A match-three level without a display: the play state registered in a small game over the fake
// container, a fresh user folder with one profile, the effects facade noting its systems and sounds, and
// boards from pictures (see BoardFixture.h). The board's sounds and tutorial pages are noted by the host;
// every gathered cell still reaches the heads-up display's bonus offer.
#include <memory>
#include <string>
#include <vector>

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"
#include "kx/data/UserData.h"
#include "kx/games/BoardFixture.h"
#include "kx/games/effects/Effects.h"
#include "kx/games/match3/Match3.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"
#include "support/DefaultsGuard.h"
#include "support/FakeContainer.h"
#include "support/RecordingEffectServices.h"

namespace kxtest {

/// The game object around the state: level loads and state changes are noted, not made.
class PlayGame : public tavix::StateBasedGame {
public:
    PlayGame() : StateBasedGame("play") {}
    void initStatesList(tavix::GameContainer&) override {}
    void loadLevel(kx::D id, bool edit) override {
        loads.push_back(id);
        this->edit = edit;
        reload = false;
    }
    void enterState(kx::D id, std::unique_ptr<tavix::Transition>, std::unique_ptr<tavix::Transition>) override {
        entered.push_back(id);
    }
    void pauseState(kx::D returnId, kx::D id, std::unique_ptr<tavix::Transition>,
                    std::unique_ptr<tavix::Transition>) override {
        pauses.push_back({returnId, id});
    }
    std::vector<kx::D> loads;
    std::vector<kx::D> entered;
    std::vector<std::pair<kx::D, kx::D>> pauses;
};

class PlayHost : public RecordingHost {
public:
    void updateSpecial(const kx::Block& cell) override {
        RecordingHost::updateSpecial(cell);
        if (state && state->hud()) state->hud()->updateSpecial(cell);
    }
    void playSound(const std::string& id) override {
        RecordingHost::playSound(id);
        if (log) log->push_back("host " + id);
    }
    void showTutor(kx::D page) override {
        RecordingHost::showTutor(page);
        if (log) log->push_back("page " + page.name());
    }
    kx::Match3* state = nullptr;
    /// When set, the host's sounds ("host X") and tutorial pages ("page X") are noted here too, so that their
    /// order among the effects' events shows.
    std::vector<std::string>* log = nullptr;
};

struct PlayFixture {
    /// rows: the board's picture; the rest of the 20 by 13 grid is wall.
    explicit PlayFixture(const std::vector<std::string>& rows, std::vector<kx::D> specials = {},
                         std::shared_ptr<kx::Random> random = kx::Random::seeded(7))
        : host(std::make_shared<PlayHost>()),
          match3(std::make_shared<kx::Match3>(std::move(random), host)),
          services(std::make_shared<RecordingEffectServices>()) {
        host->state = match3.get();
        kx::Random::setSeedSource(kx::Random::seeded(11));
        kx::Config::profiles->add("Tester", 0);
        kx::Config::MODUS = kx::D::MATCH3;
        kx::Config::effects = std::make_shared<kx::Effects>(services);
        game.addState(match3);
        kx::LevelDescriptor& level = game.level;
        level.LEVEL = kx::D::LEVEL3;
        level.TYPE = kx::D::MATCH3;
        level.ZONE = kx::D::ZONE1;
        level.BLOCKS = {kx::D::GREEN, kx::D::ORANGE, kx::D::BLUE, kx::D::WHITE};
        level.SPECIALS = std::move(specials);
        level.tiled = true;
        level.bonus = !level.SPECIALS.empty();
        auto data = layout(rows);
        for (int r = 0; r < 13; ++r) level.DATA.emplace_back(data.begin() + r * 20, data.begin() + r * 20 + 20);
    }
    ~PlayFixture() { kx::Random::setSeedSource(nullptr); }

    /// Enters the state; frames then start it (no box is current) and fly the board in.
    void enter() { match3->enter(*container.container, game); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) match3->update(*container.container, game, 16);
    }
    /// Enters and runs until the board has flown in and rests.
    void play() {
        enter();
        for (int i = 0; i < 2000 && !(board().mounted && match3->phase() == kx::Board::State::NULL_); ++i) frames();
        // The last cells still glide home; let them arrive.
        frames(60);
    }
    kx::Board& board() { return *match3->board(); }
    kx::Block& cell(int row, int col) { return *board().grid[std::size_t(at(row, col))]; }
    /// How often the effects or the host saw the event ("sound X", "system X"; host sounds as "host X").
    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : services->events) n += e == event;
        for (const auto& s : host->sounds) n += "host " + s == event;
        return n;
    }

    DefaultsGuard defaults;
    UserData data;
    FakeContainer container{1024, 768};
    PlayGame game;
    std::shared_ptr<PlayHost> host;
    std::shared_ptr<kx::Match3> match3;
    std::shared_ptr<RecordingEffectServices> services;
};

}  // namespace kxtest
