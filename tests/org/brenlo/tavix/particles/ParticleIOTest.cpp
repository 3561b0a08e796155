/*
 * Tests ParticleIO's reading of particle documents. parse turns a string into a Document, and load
 * builds a system named "ID" from it, with an optional image that overrides every emitter's image.
 * Documents are built with emitter() and COLOR, because an emitter without a <color> element is
 * refused. The tests check that every attribute reaches the emitter and that absent ones keep the
 * defaults. They also check which documents throw TavixException and with what message, that
 * numbers read the same in any locale, and how getFirstNamedElement searches.
 */
#include "org/brenlo/tavix/particles/ParticleIO.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/particles/ParticleRandom.h"
#include "support/Thrown.h"

using ::testing::HasSubstr;

namespace tavix {
namespace {

ParticleIO::Document parse(const std::string& text) {
    // Views the string's bytes as unsigned chars without copying, for as long as text lives.
    return ParticleIO::parseDocument(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

std::unique_ptr<ParticleSystem> load(const std::string& text, std::optional<std::string> image = std::nullopt) {
    // The parsed document is a temporary and is destroyed at the end of this statement, while the
    // returned system lives on.
    return ParticleIO::loadConfiguredSystem("ID", *parse(text), image);
}

// One step with no alpha attribute, which loads as alpha 1.0.
const std::string COLOR = R"(<color><step offset="0.0" r="0.5" g="0.25" b="1.0"/></color>)";

// The attributes are pasted in as written. An empty string gives "<emitter >", which reads as an
// emitter with every attribute absent.
std::string emitter(const std::string& attributes, const std::string& body) {
    return "<emitter " + attributes + ">" + body + "</emitter>";
}

TEST(ParticleIO, EveryRangeValueAndCurveReachesTheEmitter) {
    ParticleRandom::seed(1);
    auto system = load(R"(<system additive="true" points="true">)" +
                       emitter(R"(name="jet" imageName="flare.png" renderType="quads" useOriented="true" useAdditive="true")",
                               R"(<spawnInterval enabled="false" min="10.0" max="20.0"/>
        <spawnCount min="1.0" max="3.0"/><initialLife min="100.0" max="200.0"/><initialSize min="4.0" max="8.0"/>
        <xOffset min="-5.0" max="5.0"/><yOffset min="-6.0" max="6.0"/><initialDistance min="1.0" max="2.0"/>
        <speed min="300.0" max="400.0"/><length enabled="true" min="500.0" max="500.0"/>
        <emitCount enabled="true" min="7.0" max="7.0"/>
        <spread type="random" value="4.0"/><angularOffset type="simple" value="270.0"/>
        <growthFactor type="simple" value="-2.0"/><gravityFactor type="simple" value="0.0862069"/>
        <windFactor value="1.5"/><startAlpha type="simple" value="200.0"/><endAlpha type="simple" value="10.0"/>
        <alpha type="linear" min="0" max="255" active="true"><point x="0.0" y="0.0"/><point x="1.0" y="128.0"/></alpha>
        <size type="linear" min="-3" max="+40" active="false"><point x="0.5" y="20.0"/></size>
        <velocity type="linear" min="0" max="1" active="TRUE"></velocity>
        <scaleY type="bezier" min="x" max="y"/>
        <color><step offset="0.0" r="1.0" g="0.0" b="0.0"/><step offset="0.5" r="0.0" g="1.0" b="0.0"/></color>)") +
                       "</system>");
    EXPECT_EQ(system->getId(), "ID");
    EXPECT_EQ(system->getBlendingMode(), ParticleSystem::BLEND_ADDITIVE);
    EXPECT_TRUE(system->usePoints());
    // The system element gives no image, so the system's default image name is "particle.png" and
    // its limit is 2000 particles per emitter.
    EXPECT_EQ(system->getDefaultImageName(), "particle.png");
    EXPECT_EQ(system->getMaxParticlesPerEmitter(), 2000);
    ASSERT_EQ(system->getEmitters().size(), 1u);
    const ParticleEmitter& e = *system->getEmitters()[0];
    EXPECT_EQ(e.name, "jet");
    EXPECT_EQ(e.getImageName(), "flare.png");
    EXPECT_EQ(e.usePoints_, Particle::USE_QUADS);
    EXPECT_TRUE(e.useOriented);
    EXPECT_TRUE(e.useAdditive());
    struct RangeCase {
        const ParticleEmitter::Range& range;
        float min, max;
        bool enabled;
    };
    for (const RangeCase& c : {RangeCase{e.spawnInterval, 10, 20, false}, RangeCase{e.spawnCount, 1, 3, false},
                               RangeCase{e.initialLife, 100, 200, false}, RangeCase{e.initialSize, 4, 8, false},
                               RangeCase{e.xOffset, -5, 5, false}, RangeCase{e.yOffset, -6, 6, false},
                               RangeCase{e.initialDistance, 1, 2, false}, RangeCase{e.speed, 300, 400, false},
                               RangeCase{e.length, 500, 500, true}, RangeCase{e.emitCount, 7, 7, true}}) {
        EXPECT_EQ(c.range.getMin(), c.min);
        EXPECT_EQ(c.range.getMax(), c.max);
        EXPECT_EQ(c.range.isEnabled(), c.enabled);
    }
    EXPECT_EQ(e.getLeftToEmit(), 7) << "replayed from the loaded count";
    EXPECT_EQ(e.getTimeout(), 500);
    EXPECT_EQ(e.spread.getValue(), 4);
    // The value a constant or simple value gives at time 0.
    EXPECT_EQ(e.angularOffset.getValue(0), 270);
    EXPECT_EQ(e.growthFactor.getValue(0), -2);
    EXPECT_EQ(e.gravityFactor.getValue(0), 0.0862069f);
    EXPECT_EQ(e.windFactor.getValue(0), 1.5f) << "an absent type sets a constant";
    EXPECT_EQ(e.startAlpha.getValue(0), 200);
    EXPECT_EQ(e.endAlpha.getValue(0), 10);
    EXPECT_TRUE(e.alpha.isActive());
    // The alpha curve runs from (0, 0) to (1, 128), so at 0.5 it gives 64.
    EXPECT_EQ(e.alpha.getValue(0.5f), 64);
    EXPECT_FALSE(e.size.isActive());
    // "+40" is read as the integer 40.
    EXPECT_EQ(e.size.getMin(), -3);
    EXPECT_EQ(e.size.getMax(), 40);
    ASSERT_EQ(e.size.getCurve().size(), 1u);
    EXPECT_FALSE(e.velocity.isActive()) << "\"TRUE\" is not \"true\"";
    EXPECT_TRUE(e.velocity.getCurve().empty()) << "a curve without points is empty";
    // The bezier type is not read, so the curve keeps the emitter's default points.
    EXPECT_EQ(e.scaleY.getCurve().size(), 2u) << "an unknown type reads nothing";
    ASSERT_EQ(e.colors.size(), 2u);
    EXPECT_EQ(e.colors[1].pos, 0.5f);
    EXPECT_EQ(e.colors[1].col, Color(0.0f, 1.0f, 0.0f, 1.0f));
}

TEST(ParticleIO, DefaultsFlagsAndEmittersInDocumentOrder) {
    ParticleRandom::seed(2);
    // "TRUE" does not switch additive blending on. The root element is not <system>, and one
    // emitter sits inside <group>: emitters are found at any depth, in document order.
    auto system = load(R"(<effect additive="TRUE"><group>)" + emitter(R"(name="a" renderType="points")", COLOR) +
                       "</group>" + emitter(R"(name="b" renderType="Inherit" imageName="")", COLOR) + "</effect>");
    EXPECT_EQ(system->getBlendingMode(), ParticleSystem::BLEND_COMBINE);
    EXPECT_FALSE(system->usePoints());
    ASSERT_EQ(system->getEmitters().size(), 2u);
    const ParticleEmitter& a = *system->getEmitters()[0];
    const ParticleEmitter& b = *system->getEmitters()[1];
    EXPECT_EQ(a.name, "a");
    EXPECT_EQ(a.usePoints_, Particle::USE_POINTS);
    EXPECT_EQ(b.usePoints_, Particle::INHERIT_POINTS);
    // An empty imageName loads as no name at all.
    EXPECT_EQ(b.getImageName(), std::nullopt) << "empty means the system's sprite";
    EXPECT_EQ(b.spawnCount.getMin(), 5) << "absent elements keep the defaults";
    EXPECT_EQ(b.spread.getValue(), 360);
    ASSERT_EQ(b.colors.size(), 1u);
    EXPECT_EQ(b.colors[0].col, Color(0.5f, 0.25f, 1.0f, 1.0f));
}

TEST(ParticleIO, AnImageOverrideReplacesEveryEmittersImage) {
    // The override replaces both an emitter's own image name and an absent one.
    auto system = load("<system>" + emitter(R"(imageName="5.png")", COLOR) + emitter("", COLOR) + "</system>",
                       std::string("l_txt_go.png"));
    for (auto& e : system->getEmitters()) EXPECT_EQ(e->getImageName(), "l_txt_go.png");
}

TEST(ParticleIO, BadDocumentsFailWithAnError) {
    // Every case body follows this valid element in a single emitter. On its own, this element
    // still lacks a <color>, which is the first case.
    const std::string good = R"(<initialLife min="1.0" max="2.0"/>)";
    struct Case {
        const char* what;
        std::string body;
        const char* message;  // a part of the failure's message
    };
    const Case cases[] = {
        {"no colour", good, "An emitter has no <color> element"},
        {"a missing number", R"(<speed min="1.0"/>)" + COLOR, "Missing attribute \"max\" of <speed>"},
        {"a malformed number", R"(<speed min="1.0" max="fast"/>)" + COLOR, "Not a number in attribute \"max\" of <speed>: \"fast\""},
        {"a comma for a point", R"(<speed min="1,5" max="2.0"/>)" + COLOR, "Not a number in attribute \"min\" of <speed>: \"1,5\""},
        {"a number with trailing text", R"(<speed min="1.5x" max="2.0"/>)" + COLOR, "Not a number in attribute \"min\" of <speed>: \"1.5x\""},
        {"not finite", R"(<speed min="1.0" max="1e39"/>)" + COLOR, "Not a number in attribute \"max\" of <speed>: \"1e39\""},
        {"NaN", R"(<speed min="nan" max="1.0"/>)" + COLOR, "Not a number in attribute \"min\" of <speed>: \"nan\""},
        {"a colour step without blue", R"(<color><step offset="0.0" r="1.0" g="1.0"/></color>)", "Missing attribute \"b\" of <step>"},
        {"a point without y", R"(<alpha type="linear" min="0" max="1"><point x="0.0"/></alpha>)" + COLOR, "Missing attribute \"y\" of <point>"},
        {"a fractional curve bound", R"(<alpha type="linear" min="0.5" max="1"/>)" + COLOR, "Not an integer in attribute \"min\" of <alpha>: \"0.5\""},
        {"simple on the spread", R"(<spread type="simple" value="1.0"/>)" + COLOR, "Value type \"simple\" does not fit <spread>"},
        {"random on a constant", R"(<windFactor type="random" value="1.0"/>)" + COLOR, "Value type \"random\" does not fit <windFactor>"},
        {"linear on a constant", R"(<endAlpha type="linear" min="0" max="1"/>)" + COLOR, "Value type \"linear\" does not fit <endAlpha>"},
        {"simple on a curve", R"(<size type="simple" value="1.0"/>)" + COLOR, "Value type \"simple\" does not fit <size>"},
        {"an absurd burst", R"(<spawnCount min="1.0" max="2001.0"/>)" + COLOR, "Particle count out of range in <spawnCount>"},
    };
    // thrownMessage answers the message of the TavixException the lambda throws, or nothing when
    // none is thrown.
    for (const Case& c : cases) {
        auto message = kxtest::thrownMessage<TavixException>(
            [&] { load("<system>" + emitter("", good + c.body) + "</system>"); });
        ASSERT_TRUE(message) << c.what;
        EXPECT_THAT(*message, HasSubstr(c.message)) << c.what;
    }
    std::string many = "<system>";
    for (int i = 0; i < 65; ++i) many += emitter("", COLOR);
    // A document with 65 emitters is refused.
    EXPECT_THROW(load(many + "</system>"), TavixException) << "every emitter costs a pool";
    // A document that is not XML is named, with libxml2's reason and line as the cause.
    for (const std::string text : {"<system>\n<emitter>", "\n"}) {
        auto message = kxtest::thrownMessage<TavixException>([&] {
            ParticleIO::parseDocument(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()),
                                      "/kx/data/effects/block.xml");
        });
        ASSERT_TRUE(message) << text;
        EXPECT_THAT(*message,
                    ::testing::StartsWith("Failed to parse particle document: /kx/data/effects/block.xml <- line 2: "))
            << text;
    }
}

TEST(ParticleIO, NumbersReadTheSameInAnyLocale) {
    ParticleRandom::seed(3);
    // This locale writes decimals with a comma, so reading "-2.5" here shows that parsing does not
    // follow LC_NUMERIC. Leading space, a plus sign and an exponent are accepted.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    auto system = load("<system>" + emitter("", R"(<speed min=" -2.5" max="+1.0E2"/>)" + COLOR) + "</system>");
    // Restored right after loading, so later tests read numbers under "C".
    std::setlocale(LC_NUMERIC, "C");
    const ParticleEmitter& e = *system->getEmitters()[0];
    EXPECT_EQ(e.speed.getMin(), -2.5f);
    EXPECT_EQ(e.speed.getMax(), 100.0f);
}

TEST(ParticleIO, FirstNamedElementIsFoundAtAnyDepthInDocumentOrder) {
    auto doc = parse(R"(<a><b><c id="1"/></b><c id="2"/></a>)");
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    // The c inside b comes first in document order, ahead of its later sibling, so the search goes
    // depth-first.
    const xmlNode* c = ParticleIO::getFirstNamedElement(root, "c");
    ASSERT_NE(c, nullptr);
    // xmlGetProp returns a copy that the caller frees with xmlFree.
    xmlChar* id = xmlGetProp(c, reinterpret_cast<const xmlChar*>("id"));
    EXPECT_STREQ(reinterpret_cast<const char*>(id), "1");
    xmlFree(id);
    // The element passed in is not itself a match, only its descendants.
    EXPECT_EQ(ParticleIO::getFirstNamedElement(root, "a"), nullptr) << "only below the element";
    EXPECT_EQ(ParticleIO::getFirstNamedElement(nullptr, "c"), nullptr);
}

}  // namespace
}  // namespace tavix
