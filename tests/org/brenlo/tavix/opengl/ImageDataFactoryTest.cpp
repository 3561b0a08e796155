/*
 * Tests how ImageDataFactory picks a decoder from a file name, and the property that turns its own
 * PNG decoder off. The factory keeps two static flags: whether the property was already read and
 * whether its own PNG decoder is in use. The fixture resets both before and after each test and
 * clears the property afterwards, so no test sees another's choice. kinds() turns the returned
 * decoder into labels by its dynamic type and lists a composite's sources after it, so each
 * expectation covers the whole fallback chain.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "org/brenlo/tavix/opengl/CompositeImageData.h"
#include "org/brenlo/tavix/opengl/ImageDataFactory.h"
#include "org/brenlo/tavix/opengl/ImageIOImageData.h"
#include "org/brenlo/tavix/opengl/PNGImageData.h"
#include "org/brenlo/tavix/opengl/TGAImageData.h"
#include "org/brenlo/tavix/util/SystemProperties.h"
#include "support/RecordingLog.h"

namespace tavix {
namespace {

// Each test starts as a fresh process would: the property not yet read, the own decoder on.
class ImageDataFactoryTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override {
        SystemProperties::clear(ImageDataFactory::PNG_LOADER);
        reset();
    }
    static void reset() {
        // Clearing the checked flag makes the next getImageDataFor read the property again, as a
        // fresh process would.
        ImageDataFactory::pngLoaderPropertyChecked = false;
        ImageDataFactory::usePngLoader = true;
    }
    // The decoder kinds a name gets, the sources of a composite listed after "Composite".
    static std::vector<std::string> kinds(const std::string& name) {
        auto decoder = ImageDataFactory::getImageDataFor(name);
        // typeid on a reference to a polymorphic object gives its dynamic type; any type not named
        // here is labelled "Composite".
        auto kind = [](const LoadableImageData& d) -> std::string {
            if (typeid(d) == typeid(PNGImageData)) return "PNG";
            if (typeid(d) == typeid(TGAImageData)) return "TGA";
            if (typeid(d) == typeid(ImageIOImageData)) return "General";
            return "Composite";
        };
        std::vector<std::string> out{kind(*decoder)};
        // dynamic_cast gives null for decoders that are not composites, which then have no sources
        // to list.
        if (auto* composite = dynamic_cast<CompositeImageData*>(decoder.get())) {
            for (auto& source : composite->getSources()) out.push_back(kind(*source));
        }
        return out;
    }
};

TEST_F(ImageDataFactoryTest, PicksTheDecoderByTheLowerCasedExtension) {
    kxtest::RecordingLog log;
    using V = std::vector<std::string>;
    // Only the final extension counts, after lower-casing: ".PNG" is a PNG, "picture.png.bak" and
    // the bare name "png" are not.
    EXPECT_EQ(kinds("a.tga"), V{"TGA"});
    EXPECT_EQ(kinds("dir/A.TGA"), V{"TGA"});
    // A PNG gets a composite that tries the engine's PNG decoder first and the general decoder
    // after it.
    EXPECT_EQ(kinds("resources/images/x.png"), (V{"Composite", "PNG", "General"}));
    EXPECT_EQ(kinds("X.PNG"), (V{"Composite", "PNG", "General"}));
    EXPECT_EQ(kinds("picture.png.bak"), V{"General"});
    EXPECT_EQ(kinds("photo.jpg"), V{"General"});
    EXPECT_EQ(kinds("png"), V{"General"});
}

TEST_F(ImageDataFactoryTest, ThePropertySwitchesTheOwnPngDecoderOffOnlyForFalseInAnyCase) {
    using V = std::vector<std::string>;
    struct Case {
        const char* value;
        V kinds;
        const char* logged;
    };
    // Only "false", in any letter case, switches the decoder off: "no" and an unset property leave
    // it on. Each case expects one INFO line with the decision.
    const Case cases[] = {
        {"FALSE", {"Composite", "General"}, "INFO:Use the engine's own PNG loader = false"},
        {"fAlSe", {"Composite", "General"}, "INFO:Use the engine's own PNG loader = false"},
        {"no", {"Composite", "PNG", "General"}, "INFO:Use the engine's own PNG loader = true"},
        {nullptr, {"Composite", "PNG", "General"}, "INFO:Use the engine's own PNG loader = true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        // Resetting makes each case read the property anew, so every case logs its own decision
        // line.
        reset();
        if (c.value) {
            SystemProperties::set(ImageDataFactory::PNG_LOADER, c.value);
        } else {
            SystemProperties::clear(ImageDataFactory::PNG_LOADER);
        }
        kxtest::RecordingLog log;
        // The decision is logged at INFO level; verbose logging is switched on so the line is
        // among the recorded lines.
        Log::setVerbose(true);
        EXPECT_EQ(kinds("a.png"), c.kinds);
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.logged});
    }
    // Read once per process: a later change has no effect and logs nothing.
    kxtest::RecordingLog log;
    // There is no reset here: the last case already read the property, so setting "false" now
    // neither changes the chain nor logs.
    SystemProperties::set(ImageDataFactory::PNG_LOADER, "false");
    EXPECT_EQ(kinds("a.png"), (V{"Composite", "PNG", "General"}));
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace tavix
