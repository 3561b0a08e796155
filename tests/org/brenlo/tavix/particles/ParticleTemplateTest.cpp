#include "org/brenlo/tavix/particles/ParticleTemplate.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "org/brenlo/tavix/particles/ParticleIO.h"
#include "org/brenlo/tavix/particles/ParticleRandom.h"

namespace tavix {
namespace {

ParticleIO::Document parse(const std::string& text) {
    return ParticleIO::parseDocument(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

const std::string COLOR = R"(<color><step offset="0.0" r="0.5" g="0.25" b="1.0"/></color>)";

TEST(ParticleTemplate, IsReadWithoutDrawingAndBuildsDrawingAsAReadDocumentDid) {
    const std::string emitter =
        R"(<emitter><length enabled="true" min="0.0" max="1600.0"/><emitCount enabled="true" min="0.0" max="1600.0"/>)" +
        COLOR + "</emitter>";
    auto document = parse(R"(<system additive="true">)" + emitter + emitter + "</system>");
    int drawn = 0;
    ParticleRandom::setSource([&] { return float(drawn++) / 16.0f; });
    auto read = ParticleTemplate::read(*document);
    EXPECT_EQ(drawn, 0) << "read ahead of play, a template leaves the sequence as it was";
    auto system = read->build("ID", std::nullopt);
    ParticleRandom::setSource(nullptr);
    // Each emitter draws its count and length when made and again once set up, in document order; then the
    // system starts each one, drawing them a last time.
    EXPECT_EQ(drawn, 12);
    const auto& emitters = system->getEmitters();
    ASSERT_EQ(emitters.size(), 2u);
    EXPECT_EQ(emitters[0]->getLeftToEmit(), 800);
    EXPECT_EQ(emitters[0]->getTimeout(), 900);
    EXPECT_EQ(emitters[1]->getLeftToEmit(), 1000);
    EXPECT_EQ(emitters[1]->getTimeout(), 1100);
    EXPECT_EQ(system->getId(), "ID");
    EXPECT_EQ(system->getBlendingMode(), ParticleSystem::BLEND_ADDITIVE);
    EXPECT_EQ(system->getMaxParticlesPerEmitter(), ParticleIO::MAX_PARTICLES);
    // Systems of one template share nothing; an override names the image of every emitter of its own.
    auto again = read->build("ID", std::string("flare.png"));
    ASSERT_EQ(again->getEmitters().size(), 2u);
    EXPECT_NE(again->getEmitters()[0], emitters[0]);
    EXPECT_EQ(again->getEmitters()[1]->getImageName(), "flare.png");
    EXPECT_EQ(emitters[0]->getImageName(), std::nullopt);
}

TEST(ParticleTemplate, HeldDrawsLeaveTheSequenceAsItWas) {
    ParticleRandom::seed(9);
    const float first = ParticleRandom::next();
    const float second = ParticleRandom::next();
    ParticleRandom::seed(9);
    EXPECT_EQ(ParticleRandom::next(), first);
    {
        ParticleRandom::Hold hold;
        EXPECT_EQ(ParticleRandom::next(), 0.0f);
    }
    EXPECT_EQ(ParticleRandom::next(), second);
}

}  // namespace
}  // namespace tavix
