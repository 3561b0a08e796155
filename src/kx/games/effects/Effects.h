#pragma once
// The one facade of the visual effects of play: the zone background (back layer), the lightning bolts and
// the running particle systems (front layer), and the events that start them with their sounds. There is
// always one in Config::effects: runs without the game's resources (tests, tools) hold none(), which shows
// and plays nothing, so no caller asks whether effects exist.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kx/data/enums/D.h"
#include "kx/games/effects/BgEffect.h"
#include "kx/games/effects/LightningBolts.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"

namespace kx {

class Block;

class Effects {
public:
    /// Where the facade gets its particle systems and plays its sounds.
    class Services {
    public:
        virtual ~Services() = default;
        /// A fresh system of the document registered under key; with an image, its emitters show that image.
        virtual std::shared_ptr<tavix::ParticleSystem> getSystem(const std::string& key,
                                                                 const std::optional<std::string>& image) = 0;
        virtual void playSound(const std::string& id) = 0;
        /// A system of the document under key built ahead of play, noted nowhere; null when there is none.
        virtual std::shared_ptr<tavix::ParticleSystem> getSystemAhead(const std::string&) { return nullptr; }
    };
    /// Makes the zone's background, with or without the heads-up frame.
    using BackgroundFactory = std::function<std::unique_ptr<BgEffect>(D zone, bool withHud)>;
    using Grid = std::array<std::shared_ptr<::kx::Block>, 260>;

    /// Where the banners of play stand.
    static constexpr float BANNER_X = 550.0f;
    static constexpr float BANNER_Y = 330.0f;

    /// The facade of the game: systems and sounds from the registered resources.
    Effects();
    explicit Effects(std::shared_ptr<Services> services, std::shared_ptr<LightningBolts> bolts = nullptr);

    /// The facade that shows and plays nothing: no systems, sounds, bolts or backgrounds, and no banner to wait
    /// for. One shared object, held by Config::effects until the game makes its own.
    static const std::shared_ptr<Effects>& none();

    /// The maker of the zone backgrounds; without one reset keeps the old background.
    static void setBackgroundFactory(BackgroundFactory factory);

    void Block(float x, float y, int n);
    void Bomb(float x, float y);
    void Bonus(float x, float y);
    std::shared_ptr<tavix::ParticleSystem> Bubble();
    void Button(float x, float y, int n);
    /// One "CLUSTER" system per listed cell but the last.
    void Cluster(const Grid& grid, const std::vector<int>& cells);
    void Dumb();
    std::shared_ptr<tavix::ParticleSystem> Fuse();
    // Bolts from (x, y) through the listed cells of the grid but the first.
    void LightningEndur(D kind, float x, float y, const Grid& grid, const std::vector<int>& cells);
    void LightningMatch3(D kind, float x, float y, const Grid& grid, const std::vector<int>& cells);
    void LightningPuzzle(D kind, float x, float y, const Grid& grid, const std::vector<int>& cells);
    /// A banner: stars and the image "l_" + image for zones 0 to 3, "h_" + image otherwise.
    void Message(D zone, const std::string& image, float x, float y);
    void Mount(float x, float y);
    void Score(const std::string& image, float x, float y);
    void Shuffle();
    void Solve();
    void Swaps();
    void Torl(float x, float y);

    /// False while a banner is still showing.
    bool isEnded() const;
    void renderBack(tavix::Graphics& g);
    /// The bolts, then the running systems; nothing while a message box is current. The first call after a
    /// reset first readies the bolts' drawing and the heap for a chain reaction (see prepareFront).
    void renderFront(tavix::Graphics& g);
    /// Drops the running systems and, for a zone, makes its background. The first reset for play (withHud)
    /// with a GL context warms the effects up first.
    void reset(D zone, bool withHud);
    /// Runs a chain reaction's worth of the systems the events start (every document) under the held particle
    /// generator and draws them outside the view and, with every write off, inside it: the software GL builds
    /// its variants for their blending, textures and points and meets that many particles, the documents are
    /// read and the pools' storage is kept for reuse, before play rather than on the frame an effect first
    /// fires. The random sequence, the services' record, the GL state and the pixels stay as they were.
    /// False, doing nothing, without a GL context or systems.
    bool warmUp();
    void updateBack(int delta);
    /// Advances the bolts and the running systems, then drops the systems that have finished; nothing while a
    /// message box is current.
    void updateFront(int delta);
    void addEffect(const std::shared_ptr<tavix::ParticleSystem>& system, float x, float y);

    /// None for the silent facade.
    std::shared_ptr<LightningBolts> lightningBolts;
    std::unique_ptr<BgEffect> eff_bg;
    std::optional<std::vector<std::shared_ptr<tavix::ParticleSystem>>> effects;
    std::vector<std::pair<int, int>> pts;

private:
    struct Silent {};
    explicit Effects(Silent);

    /// Before the level's first move: the bolts' shaders are built (LightningBolts::warmUp) and a chain
    /// reaction's room on the heap is faulted in, so its first frame takes memory the process already holds.
    void prepareFront(tavix::Graphics& g);
    void start(const std::string& key, float x, float y, const std::optional<std::string>& image = std::nullopt);
    void lightning(D kind, float x, float y, const Grid& grid, const std::vector<int>& cells);

    std::shared_ptr<Services> services;
    /// Makes no zone backgrounds.
    bool silent = false;
    bool frontPrepared = false;
    inline static BackgroundFactory backgrounds;
};

}  // namespace kx
