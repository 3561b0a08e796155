// The particle documents: each follows the shipped-document facts, builds a system through the engine's
// reader, and the effects the game waits for or lays out by time finish within their time.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentFiles.h"
#include "org/brenlo/tavix/particles/ParticleEmitter.h"
#include "org/brenlo/tavix/particles/ParticleIO.h"
#include "org/brenlo/tavix/particles/ParticleRandom.h"
#include "org/brenlo/tavix/particles/ParticleSystem.h"
#include "support/FixedImage.h"

using namespace content;

namespace {

// Both document tests read this table: additive must match the root's attribute text, emitters the
// exact emitter count, and image each emitter's imageName text; run is given maxMillis as its
// limit, or 20000 ms when it is zero.
struct Fact {
    std::string id;
    bool additive;
    int emitters;
    std::string image;
    int maxMillis;      // 0: never completes
    int particles = 0;  // particles in all, where the game relies on the number
};

// A function-local static, so the table is built once on first call and shared by every test; its
// order is the order the tests walk and trace.
const std::vector<Fact>& facts() {
    static const std::vector<Fact> f = {
        {"CLUSTER", true, 1, "", 1000},          {"BOMB", true, 1, "", 1000},
        {"BLOCK", true, 1, "flare.png", 1000},   {"BONUS", true, 1, "flare.png", 500},
        {"FUSE", false, 1, "", 0},               {"BUBBLE", false, 1, "", 0},
        {"TORL", true, 5, "flare.png", 500},     {"MOUNT", true, 1, "flare.png", 1500},
        {"LIGHTNING", true, 2, "flare.png", 1000}, {"ZONE0", true, 5, "", 0},
        {"ZONE0_SMALL", false, 4, "", 0},        {"ZONE1", true, 5, "", 0},
        {"ZONE1_SMALL", true, 2, "", 0},         {"ZONE2", true, 1, "", 0},
        {"ZONE2_SMALL", true, 1, "", 0},         {"ZONE3", true, 1, "", 0},
        {"ZONE6", true, 5, "", 0},               {"ZONE6_SMALL", true, 5, "", 0},
        {"FLAME1", false, 1, "", 0},             {"FLAME2", false, 1, "", 0},
        {"FLAME3", false, 1, "", 0},             {"FLAME4", false, 1, "", 0},
        {"FLAME5", false, 1, "", 0},             {"FLAME6", false, 1, "", 0},
        {"SCORE", false, 1, "5.png", 700, 1},    {"STARS_YELLOW", false, 1, "bad.png", 1700, 30},
        {"STARS_WHITE", false, 1, "good.png", 1700, 30}, {"BUTTONS1", false, 1, "buttons1.png", 500, 20},
        {"BUTTONS2", false, 1, "buttons2.png", 500, 20}, {"MESSAGE1", false, 1, "l_txt_unstoppable.png", 1700, 1},
        {"MESSAGE2", false, 1, "l_txt_unstoppable.png", 1700, 1},
    };
    return f;
}

// The id only changes case, for example "ZONE0_SMALL" becomes "/kx/data/effects/zone0_small.xml";
// the cast to unsigned char keeps std::tolower defined for bytes above 127.
std::string path(const std::string& id) {
    std::string lower;
    for (char c : id) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "/kx/data/effects/" + lower + ".xml";
}

// Goes through the engine's parser rather than libxml directly, so the systems built from it see
// the document as the game's reader does.
tavix::ParticleIO::Document document(const std::string& id) {
    auto bytes = tavix::ResourceLoader::getResourceBytes(path(id));
    return tavix::ParticleIO::parseDocument(bytes);
}

// The particle atlas's sprites at their real sizes, without OpenGL.
class AtlasSizes {
public:
    // One blank image per particle-atlas sprite, sized from the atlas XML, so emitters asking for
    // a named image get one of the right width and height without a GL context.
    AtlasSizes() {
        for (auto& [name, r] : atlasSprites("particles")) {
            images[name] = std::make_shared<kxtest::FixedImage>(r.width, r.height, std::vector<tavix::Color>{});
        }
        // The provider captures this, so the object must outlive every system loaded while it is
        // installed; a name missing from the atlas yields nullptr.
        tavix::ParticleSystem::setImageProvider([this](const std::string& name) -> std::shared_ptr<tavix::Image> {
            auto found = images.find(name);
            return found == images.end() ? nullptr : found->second;
        });
    }
    // Clearing the provider keeps later tests from calling a lambda whose captured object is gone.
    ~AtlasSizes() { tavix::ParticleSystem::setImageProvider(nullptr); }
    std::map<std::string, std::shared_ptr<tavix::Image>> images;
};

// ranges holds elements that only have to exist; values pairs each element with the type attribute
// it must carry.
TEST(EffectContent, EveryDocumentFollowsTheShippedFacts) {
    const char* ranges[] = {"spawnInterval", "spawnCount", "initialLife", "initialSize", "xOffset",
                            "yOffset",       "initialDistance", "speed", "length", "emitCount"};
    const std::map<std::string, std::string> values = {
        {"spread", "random"},      {"angularOffset", "simple"}, {"growthFactor", "simple"}, {"gravityFactor", "simple"},
        {"windFactor", "simple"},  {"startAlpha", "simple"},    {"endAlpha", "simple"},     {"alpha", "linear"},
        {"size", "linear"},        {"velocity", "linear"},      {"scaleY", "linear"}};
    for (const Fact& f : facts()) {
        SCOPED_TRACE(f.id);
        XmlDoc d = loadXml(path(f.id));
        EXPECT_EQ(attr(d.root(), "additive"), f.additive ? "true" : "false");
        EXPECT_EQ(attr(d.root(), "points"), "false");
        std::vector<xmlNodePtr> emitters;
        collect(d.root(), "emitter", emitters);
        ASSERT_EQ(int(emitters.size()), f.emitters);
        for (xmlNodePtr e : emitters) {
            SCOPED_TRACE(attr(e, "name"));
            EXPECT_EQ(attr(e, "imageName"), f.image);
            EXPECT_EQ(attr(e, "renderType"), "inherit");
            EXPECT_EQ(attr(e, "useOriented"), "false");
            for (const char* r : ranges) EXPECT_NE(tavix::ParticleIO::getFirstNamedElement(e, r), nullptr) << r;
            for (auto& [name, type] : values) {
                const xmlNode* v = tavix::ParticleIO::getFirstNamedElement(e, name);
                // ASSERT returns from the test body on a missing element, so the type check below
                // never reads a null node.
                ASSERT_NE(v, nullptr) << name;
                EXPECT_EQ(attr(const_cast<xmlNodePtr>(v), "type"), type) << name;
            }
            // scaleY is asserted present by the loop above, so the node is not null here; attr
            // returns an empty string when "active" is absent, which also passes.
            EXPECT_NE(attr(const_cast<xmlNodePtr>(tavix::ParticleIO::getFirstNamedElement(e, "scaleY")), "active"),
                      "true");
            EXPECT_NE(tavix::ParticleIO::getFirstNamedElement(e, "color"), nullptr);
        }
    }
}


// Runs a freshly built system at 60 frames per second; returns the milliseconds until it finished (or the
// limit) and counts the particles it spawned.
struct Outcome {
    int millis = 0;
    bool finished = false;
    int spawned = 0;
};

// Steps in fixed 16 ms slices until the system reports finished or millis reaches the limit; with
// a limit of 500 that is 32 steps, ending at 512 ms.
Outcome run(tavix::ParticleSystem& system, int limit) {
    constexpr int DELTA = 16;
    Outcome r;
    while (r.millis < limit && !system.isFinnished()) {
        system.update(DELTA);
        r.millis += DELTA;
        for (auto& e : system.getEmitters()) {
            system.getPool(e.get())->eachMade([&](const tavix::Particle& p) {
                // A particle is counted in the step it was made, when its life is exactly one step
                // below its original, so each particle counts once; for example an original life
                // of 900 reads 884 right after that step.
                if (p.inUse() && p.getLife() == p.getOriginalLife() - DELTA) ++r.spawned;
            });
        }
        // Taken after every step, so the value left when the loop ends belongs to its last step.
        r.finished = system.isFinnished();
    }
    return r;
}

// Emission values are random, so each document is built afresh and run under five seeds.
TEST(EffectContent, EveryDocumentBuildsAndTheTimedOnesFinishInTime) {
    AtlasSizes sizes;
    for (const Fact& f : facts()) {
        SCOPED_TRACE(f.id);
        auto doc = document(f.id);
        for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
            tavix::ParticleRandom::seed(seed);
            auto system = tavix::ParticleIO::loadConfiguredSystem(f.id, *doc, std::nullopt);
            ASSERT_EQ(int(system->getEmitters().size()), f.emitters);
            // Effects marked as never completing get 20000 ms to show they are still running and
            // have spawned particles.
            Outcome r = run(*system, f.maxMillis ? f.maxMillis : 20000);
            if (f.maxMillis) {
                EXPECT_TRUE(r.finished) << "still running after " << f.maxMillis << " ms, seed " << seed;
            } else {
                EXPECT_FALSE(r.finished) << "an endless effect finished after " << r.millis << " ms";
                EXPECT_GT(r.spawned, 0);
            }
            // The exact count is checked only for the effects whose particle count the game relies
            // on.
            if (f.particles) {
                EXPECT_EQ(r.spawned, f.particles) << "seed " << seed;
            }
        }
    }
}

TEST(EffectContent, BannersShowTheImageTheGamePassesAtItsOwnSize) {
    AtlasSizes sizes;
    for (const char* id : {"MESSAGE1", "MESSAGE2"}) {
        tavix::ParticleRandom::seed(9);
        // The image name passed here replaces the one in the document, so the emitter must hold
        // the very provider object for h_txt_cleared.png, not a copy.
        auto system = tavix::ParticleIO::loadConfiguredSystem(id, *document(id), std::string("h_txt_cleared.png"));
        system->update(16);
        auto& e = system->getEmitters().at(0);
        EXPECT_EQ(e->getImage(), sizes.images.at("h_txt_cleared.png"));
        // The banner's single particle is expected in the pool's last slot after the first 16 ms
        // update.
        const tavix::Particle& p = system->getPool(e.get())->slot(tavix::ParticleIO::MAX_PARTICLES - 1);
        EXPECT_TRUE(p.inUse());
        EXPECT_TRUE(p.isTextImage()) << id;
        EXPECT_EQ(p.getX(), 0) << "the banner stands still";
    }
}

// Emitter indices follow the document's order: the first four are the jets, and the fifth is the
// core, matching the five emitters the TORL fact requires.
TEST(EffectContent, TheCrossBlastShootsFourJetsAroundACore) {
    tavix::ParticleRandom::seed(1);
    auto system = tavix::ParticleIO::loadConfiguredSystem("TORL", *document("TORL"), std::nullopt);
    const std::vector<std::pair<std::string, float>> jets = {
        {"left", 270}, {"right", 90}, {"top", 0}, {"bottom", 180}};
    const auto& emitters = system->getEmitters();
    for (std::size_t i = 0; i < jets.size(); ++i) {
        EXPECT_EQ(emitters[i]->name, jets[i].first);
        EXPECT_EQ(emitters[i]->angularOffset.getValue(0), jets[i].second);
        EXPECT_EQ(emitters[i]->spread.getValue(), 4);
    }
    EXPECT_EQ(emitters[4]->name, "core");
    EXPECT_EQ(emitters[4]->spread.getValue(), 360);
}

}  // namespace
