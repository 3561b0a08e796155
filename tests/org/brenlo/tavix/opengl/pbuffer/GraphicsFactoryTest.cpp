/*
 * Drives GraphicsFactory and the offscreen contexts FBOGraphics, PBufferGraphics and
 * PBufferUniqueGraphics through RecordingGL and FakePlatform, checking which context the factory
 * picks from the GL extensions, the frame buffer status and the platform's pbuffer capabilities,
 * and the GL and platform calls each makes. The frame buffer choice is static state that a failed
 * frame buffer turns off for the rest of the run, so the fixture turns it back on before and after
 * each test. Contexts are got through Image::getGraphics, used with draw calls and flush, and must
 * undo their GL state when destroyed or released.
 */
#include "org/brenlo/tavix/opengl/pbuffer/GraphicsFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/opengl/pbuffer/FBOGraphics.h"
#include "org/brenlo/tavix/opengl/pbuffer/PBufferGraphics.h"
#include "org/brenlo/tavix/opengl/pbuffer/PBufferUniqueGraphics.h"
#include "org/brenlo/tavix/opengl/renderer/ImmediateModeOGLRenderer.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "support/DefaultsGuard.h"
#include "support/FakePlatform.h"
#include "support/RecordingGL.h"
#include "support/RecordingLog.h"

namespace tavix {
namespace {

// The frame buffer extension listed beside another one; tests without frame buffers keep only the
// other one.
constexpr const char* FBO_EXTENSIONS = "GL_EXT_secondary_color GL_EXT_framebuffer_object";

// The recording table and the fake platform for one test; the factory starts trying frame buffers again.
class GraphicsFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every Platform call in the test reaches this fake, and its default is cleared again in
        // TearDown so no later test sees it.
        Platform::setDefault(platform);
        GraphicsFactory::setUseFBO(true);
    }
    void TearDown() override {
        Platform::setDefault(nullptr);
        GraphicsFactory::setUseFBO(true);
    }

    bool logged(const std::string& line) const {
        return std::find(log.lines().begin(), log.lines().end(), line) != log.lines().end();
    }
    // Rethrows the stored cause only to read its text; the caller expects a cause to be present.
    std::string causeOf(const TavixException& e) {
        try {
            std::rethrow_exception(e.getCause());
        } catch (const std::exception& cause) {
            return cause.what();
        }
    }

    kxtest::RecordingGL gl;
    std::shared_ptr<kxtest::FakePlatform> platform = std::make_shared<kxtest::FakePlatform>();
    kxtest::RecordingLog log;
};

TEST_F(GraphicsFactoryTest, ChoosesTheContextFromWhatOpenGLAndThePlatformOffer) {
    struct Case {
        bool fboExtension;
        unsigned status;
        bool useFBO;
        int caps;
        const char* kind;  // the context made, or the failure's text
        const char* capabilityLine;
    };
    // Bit 1 of caps gives PBUFFER and bit 2 gives PBUFFERRT, as the capability lines show; with no
    // frame buffer and caps 2, render-to-texture alone makes no context, and a frame buffer status
    // other than 0x8CD5 falls back to pbuffers.
    const Case cases[] = {
        {true, 0x8CD5, true, 0, "fbo", "INFO:Offscreen Buffers FBO=true PBUFFER=false PBUFFERRT=false"},
        {false, 0x8CD5, true, 0,
         "Your OpenGL card does not support offscreen buffers and hence can't handle the dynamic images required "
         "for this application.",
         nullptr},
        {false, 0x8CD5, true, 2, "Failed to create offscreen buffer even though the card reports it's possible",
         "INFO:Offscreen Buffers FBO=false PBUFFER=false PBUFFERRT=true"},
        {true, 0x8CD5, false, 3, "rtt", "INFO:Offscreen Buffers FBO=false PBUFFER=true PBUFFERRT=true"},
        {true, 0x8CD5, false, 1, "unique", "INFO:Offscreen Buffers FBO=false PBUFFER=true PBUFFERRT=false"},
        {true, 0x8CD6, true, 3, "rtt", "INFO:Offscreen Buffers FBO=true PBUFFER=true PBUFFERRT=true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        gl.extensions = c.fboExtension ? FBO_EXTENSIONS : "GL_EXT_secondary_color";
        gl.framebufferStatus = c.status;
        platform->pbufferCaps = c.caps;
        GraphicsFactory::setUseFBO(c.useFBO);
        Image image(64, 32);
        std::string kind;
        try {
            // The kind is told from the dynamic type of the context; a thrown TavixException gives
            // its text instead.
            Graphics* g = image.getGraphics().get();
            kind = dynamic_cast<FBOGraphics*>(g)           ? "fbo"
                   : dynamic_cast<PBufferGraphics*>(g)       ? "rtt"
                   : dynamic_cast<PBufferUniqueGraphics*>(g) ? "unique"
                                                             : "other";
            g->flush();
        } catch (const TavixException& e) {
            kind = e.what();
        }
        EXPECT_EQ(kind, c.kind);
        if (c.capabilityLine) {
            EXPECT_TRUE(logged(c.capabilityLine));
        }
        // usingPBuffer must hold exactly when frame buffers are not in use and the platform offers
        // bit 1.
        EXPECT_EQ(GraphicsFactory::usingPBuffer(), !GraphicsFactory::usingFBO() && (c.caps & 1));
        // Destroying the image each round gives its context back before the next case sets new
        // conditions.
        image.destroy();
    }
}

TEST_F(GraphicsFactoryTest, AFailedFrameBufferFallsBackToPbuffersForTheRestOfTheRun) {
    gl.extensions = FBO_EXTENSIONS;
    gl.framebufferStatus = 0x8CD6;
    platform->pbufferCaps = 0;
    Image first(64, 32);
    try {
        first.getGraphics();
        FAIL() << "no context can be made";
    } catch (const TavixException& e) {
        EXPECT_STREQ(e.what(), "Failed to create offscreen buffer even though the card reports it's possible");
    }
    // The failed frame buffer logs a warning and switches frame buffers off for later images.
    EXPECT_TRUE(logged("WARN:FBO failed in use, falling back to PBuffer"));
    EXPECT_FALSE(GraphicsFactory::usingFBO());
    // The frame buffer made for the attempt was given back and the window is the target again.
    ASSERT_EQ(gl.callsNamed("glDeleteFramebuffersEXT").size(), 1u);
    // The last bind names frame buffer 0, which here stands for going back to the window.
    EXPECT_EQ(gl.callsNamed("glBindFramebufferEXT").back().toString(), "glBindFramebufferEXT(36160,0)");

    gl.framebufferStatus = 0x8CD5;
    platform->pbufferCaps = 1;
    gl.clear();
    Image second(64, 32);
    EXPECT_NE(dynamic_cast<PBufferUniqueGraphics*>(second.getGraphics().get()), nullptr);
    // gl.clear() empties the record, so an empty list shows no frame buffer was generated for the
    // second image.
    EXPECT_TRUE(gl.callsNamed("glGenFramebuffersEXT").empty()) << "frame buffers are not tried again";
}

TEST_F(GraphicsFactoryTest, AnIncompleteFrameBufferNamesItsStatus) {
    gl.extensions = FBO_EXTENSIONS;
    struct Case {
        unsigned status;
        std::string text;
    };
    const Case cases[] = {
        {0x8CD6, ", has caused a GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT exception"},
        {0x8CD7, ", has caused a GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT exception"},
        {0x8CD9, ", has caused a GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT exception"},
        {0x8CDA, ", has caused a GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT exception"},
        {0x8CDB, ", has caused a GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT exception"},
        {0x8CDC, ", has caused a GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT exception"},
        {0x8CD8, "Unexpected reply from glCheckFramebufferStatusEXT: 36056"},
    };
    for (const Case& c : cases) {
        gl.framebufferStatus = c.status;
        gl.clear();
        Image image(64, 32);
        try {
            // FBOGraphics is built directly, so the status is checked without the factory falling
            // back to pbuffers.
            FBOGraphics g(image);
            FAIL() << "status " << c.status << " accepted";
        } catch (const TavixException& e) {
            EXPECT_STREQ(e.what(), "Failed to create new texture for FBO");
            // The frame buffer's name is the second argument of its first bind, which the cause
            // text quotes.
            std::string name = std::to_string(int(gl.callsNamed("glBindFramebufferEXT").front().args[1]));
            // 0x8CD8 is 36056 in decimal; this status has no named text and gives a different
            // message without the frame buffer prefix.
            std::string expected = c.status == 0x8CD8 ? c.text : "FrameBuffer: " + name + c.text;
            EXPECT_EQ(causeOf(e), expected);
        }
    }
}

TEST_F(GraphicsFactoryTest, AFrameBufferContextCopiesThePictureIntoANewTexture) {
    gl.extensions = FBO_EXTENSIONS;
    Image image(64, 32);
    std::shared_ptr<Texture> old = image.getTexture();
    gl.clear();
    std::shared_ptr<Graphics> g = image.getGraphics();
    EXPECT_NE(image.getTexture(), old);
    // The context is found again after the texture changed, so it is looked up under the new
    // texture.
    EXPECT_EQ(image.getGraphics(), g) << "the map finds the context under the new texture";
    g->flush();

    // Generate, attach the new texture, check, go back to the window, clear, then draw the old picture.
    std::vector<std::string> steps;
    // From the frame buffer on: the default font may load its texture first.
    bool started = false;
    for (const auto& call : gl.calls) {
        started = started || call.name == "glGenFramebuffersEXT";
        if (!started) continue;
        if (call.name == "glGenFramebuffersEXT" || call.name == "glFramebufferTexture2DEXT" ||
            call.name == "glCheckFramebufferStatusEXT" || call.name == "glBindFramebufferEXT" ||
            call.name == "glReadBuffer" || call.name == "glClear" || call.name == "glBegin" ||
            call.name == "glGenTextures") {
            // A bind or read-buffer call whose last argument is 0 or 1029 counts as going back to
            // the window (off); any other value as the frame buffer (on).
            steps.push_back(call.name == "glBindFramebufferEXT" || call.name == "glReadBuffer"
                                ? call.name + (call.args.back() == 0 || call.args.back() == 1029 ? " off" : " on")
                                : call.name);
        }
    }
    const std::vector<std::string> expected = {
        "glGenFramebuffersEXT", "glGenTextures", "glBindFramebufferEXT on", "glFramebufferTexture2DEXT",
        "glCheckFramebufferStatusEXT", "glBindFramebufferEXT off", "glReadBuffer off",
        // clear, then flush
        "glBindFramebufferEXT on", "glReadBuffer on", "glClear", "glBindFramebufferEXT off", "glReadBuffer off",
        // the old picture drawn into the new texture, then the caller's flush
        "glBindFramebufferEXT on", "glReadBuffer on", "glBegin", "glBindFramebufferEXT off", "glReadBuffer off"};
    EXPECT_EQ(steps, expected) << gl.dump();
    // Every attribute and matrix push made by the context is matched by a pop once flush has run.
    EXPECT_EQ(gl.callsNamed("glPushAttrib").size(), gl.callsNamed("glPopAttrib").size());
    EXPECT_EQ(gl.callsNamed("glPushMatrix").size(), gl.callsNamed("glPopMatrix").size());
    // The surface is y-up over the texture's pixels.
    EXPECT_EQ(gl.callsNamed("glOrtho").back().toString(), "glOrtho(0,64,0,32,1,-1)");

    image.destroy();
    // Destroying the image deletes the context's frame buffer once, and the context then refuses
    // to draw.
    EXPECT_EQ(gl.callsNamed("glDeleteFramebuffersEXT").size(), 1u);
    try {
        g->fillRect(0, 0, 1, 1);
        FAIL() << "a destroyed context drew";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Attempt to use a destroy()ed offscreen graphics context.");
    }
    EXPECT_EQ(gl.callsNamed("glPushAttrib").size(), gl.callsNamed("glPopAttrib").size());
}

TEST_F(GraphicsFactoryTest, ClipsAndReadsInTheOffscreenRowOrder) {
    gl.extensions = FBO_EXTENSIONS;
    Image image(64, 32);
    std::shared_ptr<Graphics> g = image.getGraphics();
    gl.clear();
    g->setClip(0, 0, 10, 10);
    g->getPixel(3, 4);
    g->flush();
    // Clip and read coordinates reach GL unchanged, since the surface already has the picture's
    // row order.
    EXPECT_EQ(gl.callsNamed("glScissor").back().toString(), "glScissor(0,0,10,10)");
    EXPECT_EQ(gl.callsNamed("glReadPixels").back().toString(), "glReadPixels(3,4,1,1,6408,5121)");
}

TEST_F(GraphicsFactoryTest, ReleasingAContextStillCurrentClosesItFirst) {
    gl.extensions = FBO_EXTENSIONS;
    auto image = std::make_unique<Image>(64, 32);
    std::shared_ptr<Graphics> g = image->getGraphics();
    g->fillRect(0, 0, 1, 1);  // leaves the context current
    // Releasing the image while its context is still current must close the context first, so
    // pushes and pops stay balanced and the frame buffer is deleted.
    image.reset();
    EXPECT_EQ(gl.callsNamed("glPushAttrib").size(), gl.callsNamed("glPopAttrib").size());
    EXPECT_EQ(gl.callsNamed("glDeleteFramebuffersEXT").size(), 1u);

    // A copy sharing the texture going away leaves the owner's context alone.
    Image owner(64, 32);
    std::shared_ptr<Graphics> kept = owner.getGraphics();
    kept->flush();
    { Image copy(owner); }
    // The copy shared the owner's texture, yet its going away did not drop the owner's context.
    EXPECT_EQ(owner.getGraphics(), kept);
}

TEST_F(GraphicsFactoryTest, RenderToTexturePbufferBindsItsBufferAsTheTextureImage) {
    platform->pbufferCaps = 3;
    GraphicsFactory::setUseFBO(false);
    Image image(64, 32);
    std::shared_ptr<Graphics> g = image.getGraphics();
    // A render-to-texture pbuffer is made at the image size, made current for set-up, released and
    // the display made current again.
    EXPECT_EQ(platform->calls, (std::vector<std::string>{"pbuffer 64x32 rtt", "current pbuffer 1", "release pbuffer 1",
                                                         "current display"}));
    platform->calls.clear();
    g->fillRect(0, 0, 10, 10);
    g->flush();
    // After drawing, the pbuffer is released and bound as the texture image before the display is
    // current again.
    EXPECT_EQ(platform->calls, (std::vector<std::string>{"current pbuffer 1", "release pbuffer 1", "bind pbuffer 1",
                                                         "current display"}));

    // Lost contents are made again before drawing.
    platform->calls.clear();
    // A pbuffer marked lost is destroyed and made again (pbuffer 2) before the draw goes on.
    platform->pbuffers[0]->lost = true;
    g->fillRect(0, 0, 10, 10);
    g->flush();
    EXPECT_EQ(platform->calls,
              (std::vector<std::string>{"destroy pbuffer 1", "pbuffer 64x32 rtt", "current pbuffer 2",
                                        "release pbuffer 2", "current display", "current pbuffer 2",
                                        "release pbuffer 2", "bind pbuffer 2", "current display"}));

    // A destroyed pbuffer context cannot be made again.
    g->destroy();
    // After destroy, the next draw tries to make the pbuffer again and fails with a runtime_error
    // and an error log line.
    try {
        g->fillRect(0, 0, 1, 1);
        FAIL() << "a destroyed pbuffer drew";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Failed to recreate the PBuffer");
    }
    EXPECT_TRUE(logged("ERROR:Failed to recreate the PBuffer"));
    EXPECT_EQ(gl.callsNamed("glPushAttrib").size(), gl.callsNamed("glPopAttrib").size());
}

TEST_F(GraphicsFactoryTest, CopyingPbufferCopiesIntoTheTextureWhenDrawingEnds) {
    platform->pbufferCaps = 1;
    GraphicsFactory::setUseFBO(false);
    Image image(64, 32);
    std::shared_ptr<Graphics> g = image.getGraphics();
    EXPECT_EQ(platform->calls,
              (std::vector<std::string>{"pbuffer 64x32", "current pbuffer 1", "current display"}));
    gl.clear();
    g->fillRect(0, 0, 10, 10);
    g->flush();
    // The copying pbuffer copies its 64 by 32 surface into the image's own texture at flush, with
    // no render-to-texture bind.
    std::string textureId = std::to_string(image.getTexture()->getTextureID());
    EXPECT_EQ(gl.callsNamed("glBindTexture").back().toString(), "glBindTexture(3553," + textureId + ")");
    EXPECT_EQ(gl.callsNamed("glCopyTexImage2D").back().toString(), "glCopyTexImage2D(3553,0,6408,0,0,64,32,0)");

    // A refused pbuffer turns into a TavixException for getGraphics and the platform's own message
    // is logged.
    platform->failPbuffers = true;
    Image other(64, 32);
    try {
        other.getGraphics();
        FAIL() << "a refused pbuffer made a context";
    } catch (const TavixException& e) {
        EXPECT_STREQ(e.what(), "Failed to create PBuffer for dynamic image. OpenGL driver failure?");
    }
    EXPECT_TRUE(logged("ERROR:pbuffer refused"));
}

// Counts the set-up calls of the image contexts that reach it, then does what the immediate back end does.
class OffscreenCalls : public ImmediateModeOGLRenderer {
public:
    // Each override counts its name, then forwards unchanged, so drawing goes on as with the plain
    // immediate back end.
    void glPushAttrib(unsigned mask) override {
        calls["glPushAttrib"]++;
        ImmediateModeOGLRenderer::glPushAttrib(mask);
    }
    void glShadeModel(int mode) override {
        calls["glShadeModel"]++;
        ImmediateModeOGLRenderer::glShadeModel(mode);
    }
    void glOrtho(double l, double r, double b, double t, double n, double f) override {
        calls["glOrtho"]++;
        ImmediateModeOGLRenderer::glOrtho(l, r, b, t, n, f);
    }
    void glBindFramebufferEXT(int target, int framebuffer) override {
        calls["glBindFramebufferEXT"]++;
        ImmediateModeOGLRenderer::glBindFramebufferEXT(target, framebuffer);
    }
    void glReadBuffer(int mode) override {
        calls["glReadBuffer"]++;
        ImmediateModeOGLRenderer::glReadBuffer(mode);
    }
    void glCopyTexImage2D(int target, int level, int format, int x, int y, int width, int height,
                          int border) override {
        calls["glCopyTexImage2D"]++;
        ImmediateModeOGLRenderer::glCopyTexImage2D(target, level, format, x, y, width, height, border);
    }
    std::map<std::string, int> calls;
};

TEST_F(GraphicsFactoryTest, ABackEndSwitchedBetweenTwoDrawsIntoAnImageServesTheSecond) {
    kxtest::DefaultsGuard defaults;
    gl.extensions = FBO_EXTENSIONS;
    struct Case {
        const char* kind;
        bool useFBO;
        int caps;
        std::vector<std::string> calls;  // each reaches the back end in every draw
    };
    const Case cases[] = {
        {"fbo", true, 0, {"glPushAttrib", "glBindFramebufferEXT", "glReadBuffer", "glShadeModel", "glOrtho"}},
        {"rtt", false, 3, {"glShadeModel", "glOrtho"}},
        {"unique", false, 1, {"glShadeModel", "glOrtho", "glCopyTexImage2D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GraphicsFactory::setUseFBO(c.useFBO);
        platform->pbufferCaps = c.caps;
        // A new back end per case keeps the counts of one case out of the next.
        auto first = std::make_shared<OffscreenCalls>();
        Renderer::setRenderer(first);
        Image image(64, 32);
        std::shared_ptr<Graphics> g = image.getGraphics();
        g->fillRect(0, 0, 4, 4);
        g->flush();
        for (const std::string& name : c.calls) EXPECT_GT(first->calls[name], 0) << name;

        // A copy of the counts taken before the switch; the first back end must not gain a single
        // call after it.
        const std::map<std::string, int> beforeSwitch = first->calls;
        auto second = std::make_shared<OffscreenCalls>();
        Renderer::setRenderer(second);
        g->fillRect(0, 0, 4, 4);
        g->flush();
        for (const std::string& name : c.calls) EXPECT_GT(second->calls[name], 0) << name;
        // The context must reach the back end set at the time of each draw, not the one current
        // when it was made.
        EXPECT_EQ(first->calls, beforeSwitch) << "the first back end was still used after the switch";
        image.destroy();
    }
}

}  // namespace
}  // namespace tavix
