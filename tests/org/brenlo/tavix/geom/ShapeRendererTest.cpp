/*
 * Checks ShapeRenderer against a RecordingGL that records each GL call by name and arguments. Each
 * test reads the glVertex2f calls together with the glTexCoord2f or glColor4f call sent just
 * before them. The square is 200 by 100 and is drawn as two triangles, so the filled forms send
 * six vertices. The tests cover texture coordinates from positions or from the bounds, scaled to
 * the image's share of its texture. They also cover fills that colour and move vertices, outlines
 * drawn as a line strip, and the disabling and rebinding of texturing around each call. Shapes
 * without triangles send nothing, except through the generator form.
 */
#include "org/brenlo/tavix/geom/ShapeRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/geom/Line.h"
#include "org/brenlo/tavix/geom/Polygon.h"
#include "org/brenlo/tavix/geom/ShapeFill.h"
#include "org/brenlo/tavix/geom/TexCoordGenerator.h"
#include "org/brenlo/tavix/opengl/TextureImpl.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"
#include "support/FakeTexture.h"
#include "support/RecordingGL.h"

namespace tavix {
namespace {

using kxtest::GLCall;

// Each vertex with what was sent just before it: the texture coordinate or the colour.
struct Sent {
    std::vector<double> before;
    float x, y;
    bool operator==(const Sent&) const = default;
};

// pending holds the last per-vertex call since the previous vertex and is cleared after each
// vertex, so a vertex with no such call gets an empty list.
std::vector<Sent> sentVertices(const kxtest::RecordingGL& gl, const std::string& perVertex) {
    std::vector<Sent> out;
    std::vector<double> pending;
    for (const GLCall& c : gl.calls) {
        if (c.name == perVertex) pending = c.args;
        if (c.name == "glVertex2f") {
            out.push_back({pending, float(c.args[0]), float(c.args[1])});
            pending.clear();
        }
    }
    return out;
}

// Colours each vertex by where it is asked about and moves it by a fixed offset.
class ProbeFill : public ShapeFill {
public:
    explicit ProbeFill(Vector2f offset) : offset(offset) {}
    // The colour encodes the point it is asked about: x / 100 in red and y / 100 in green, so the
    // tests can recover that point.
    Color colorAt(const Shape&, float x, float y) override { return Color(x / 100, y / 100, 0.0f); }
    Vector2f getOffsetAt(const Shape&, float, float) override { return offset; }
    Vector2f offset;
};

class ShapeRendering : public ::testing::Test {
protected:
    void SetUp() override {
        TextureImpl::bindNone();
        // alpha is set before every test because the texture is shared by the fixture.
        texture->alpha = true;
        gl.clear();
    }
    void TearDown() override { TextureImpl::bindNone(); }

    kxtest::RecordingGL gl;
    // The picture covers half of its texture in each direction.
    std::shared_ptr<kxtest::FakeTexture> texture = std::make_shared<kxtest::FakeTexture>(32, 32, 64, 64);
    Image image{texture};
    Polygon square{0, 0, 200, 0, 200, 100, 0, 100};
};

TEST_F(ShapeRendering, TextureCoordinatesFollowPositionsOrTheBounds) {
    ShapeRenderer::texture(square, image);
    std::vector<Sent> proportional = sentVertices(gl, "glTexCoord2f");
    ASSERT_EQ(proportional.size(), 6u);
    for (const Sent& v : proportional) {
        // 0.01 per pixel over the image's half of the texture: x = 200 reaches s = 2, that is 1.0.
        ASSERT_EQ(v.before.size(), 2u);
        EXPECT_FLOAT_EQ(v.before[0], 0.5f * v.x * 0.01f);
        EXPECT_FLOAT_EQ(v.before[1], 0.5f * v.y * 0.01f);
    }
    gl.clear();
    ShapeRenderer::textureFit(square, image);
    std::vector<Sent> fit = sentVertices(gl, "glTexCoord2f");
    ASSERT_EQ(fit.size(), 6u);
    for (const Sent& v : fit) {
        // Fitting maps the bounds onto the image, so x = 200 and y = 100 both reach 0.5, the
        // image's share of the texture.
        EXPECT_FLOAT_EQ(v.before[0], v.x == 0 ? 0.0f : 0.5f) << v.x;
        EXPECT_FLOAT_EQ(v.before[1], v.y == 0 ? 0.0f : 0.5f) << v.y;
    }
    // Each of the two calls binds the texture once.
    EXPECT_EQ(texture->binds, 2);
}

TEST_F(ShapeRendering, FillColoursWithAbsolutePointsAndTextureFillMovesTwice) {
    ProbeFill probe(Vector2f(10, 0));
    ShapeRenderer::fill(square, probe);
    std::vector<Sent> coloured = sentVertices(gl, "glColor4f");
    ASSERT_EQ(coloured.size(), 6u);
    for (const Sent& v : coloured) {
        // The vertex is sent moved by the offset of 10, but the colour was asked at the unmoved
        // absolute point.
        float x = v.x - 10, y = v.y;  // moved once by the offset
        EXPECT_FLOAT_EQ(v.before[0], x / 100);
        EXPECT_FLOAT_EQ(v.before[1], y / 100);
    }
    gl.clear();
    ShapeRenderer::texture(square, image, 1.0f / 64, 1.0f / 64, probe);
    // Per vertex: the colour (asked relative to the centre (100, 50)), the texture coordinate of the point
    // moved once, then the vertex moved twice.
    std::vector<std::vector<double>> colours, coords;
    for (const GLCall& c : gl.calls) {
        if (c.name == "glColor4f") colours.push_back(c.args);
        if (c.name == "glTexCoord2f") coords.push_back(c.args);
    }
    std::vector<Sent> vertices = sentVertices(gl, "glTexCoord2f");
    ASSERT_EQ(vertices.size(), 6u);
    ASSERT_EQ(colours.size(), 6u);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // For example the corner (200, 100) is sent at x = 220, its colour is ((200 - 100) / 100,
        // (100 - 50) / 100) = (1, 0.5), and its s is 0.5 * 210 / 64.
        float x = vertices[i].x - 20, y = vertices[i].y;
        EXPECT_FLOAT_EQ(colours[i][0], (x - 100) / 100);
        EXPECT_FLOAT_EQ(colours[i][1], (y - 50) / 100);
        EXPECT_FLOAT_EQ(coords[i][0], 0.5f * (x + 10) / 64);
        EXPECT_FLOAT_EQ(coords[i][1], 0.5f * y / 64);
    }
}

TEST_F(ShapeRendering, OutlineWithAFillIsAnOwnLineStrip) {
    ProbeFill still(Vector2f(0, 0));
    ShapeRenderer::draw(square, still);
    std::vector<Sent> sent = sentVertices(gl, "glColor4f");
    std::vector<std::array<float, 2>> points;
    for (const Sent& v : sent) points.push_back({v.x, v.y});
    // The strip returns to the first point to close the outline, giving five vertices instead of
    // the six that the triangles would.
    EXPECT_EQ(points, (std::vector<std::array<float, 2>>{{0, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 0}}));
    // The vertex (200, 0) is coloured 200 / 100 = 2 in red.
    EXPECT_FLOAT_EQ(sent[1].before[0], 2.0f);
    EXPECT_EQ(gl.callsNamed("glBegin")[0].args[0], SGL::GL_LINE_STRIP);
}

TEST_F(ShapeRendering, TheTextureBoundBeforeIsBoundAgain) {
    auto previous = std::make_shared<TextureImpl>("previous.png", SGL::GL_TEXTURE_2D, 5);
    ShapeRenderer::fill(square);
    // 3553 is GL_TEXTURE_2D: texturing is disabled before drawing.
    EXPECT_EQ(gl.calls.front().toString(), "glDisable(3553)");
    std::vector<std::string> tail;
    for (std::size_t i = gl.calls.size() - 2; i < gl.calls.size(); ++i) tail.push_back(gl.calls[i].toString());
    // The fill ends by enabling texturing again and binding texture id 5, so previous stays the
    // last bind.
    EXPECT_EQ(tail, (std::vector<std::string>{"glEnable(3553)", "glBindTexture(3553,5)"}));
    EXPECT_EQ(TextureImpl::getLastBind(), previous.get());

    TextureImpl::bindNone();
    gl.clear();
    ShapeRenderer::draw(square);
    // With nothing bound before, draw ends with texturing disabled and binds nothing.
    EXPECT_EQ(gl.calls.back().toString(), "glDisable(3553)");
}

class Generator : public TexCoordGenerator {
public:
    // Swaps the axes, so each texture coordinate is (y, x).
    Vector2f getCoordFor(float x, float y) override { return Vector2f(y, x); }
};

TEST_F(ShapeRendering, ShapesWithoutTrianglesAreNotFilled) {
    auto previous = std::make_shared<TextureImpl>("previous.png", SGL::GL_TEXTURE_2D, 5);
    gl.clear();
    Line line(0, 0, 10, 10);
    Polygon flat{0, 0, 5, 0, 10, 0};  // triangulated, but into no triangles
    ProbeFill probe(Vector2f(0, 0));
    Generator generator;
    // Every one of these forms sends nothing for a line or for a polygon whose triangulation has
    // no triangles.
    for (const Shape* shape : {static_cast<const Shape*>(&line), static_cast<const Shape*>(&flat)}) {
        ShapeRenderer::fill(*shape);
        ShapeRenderer::fill(*shape, probe);
        ShapeRenderer::texture(*shape, image);
        ShapeRenderer::texture(*shape, image, 1, 1, probe);
        ShapeRenderer::textureFit(*shape, image);
    }
    ShapeRenderer::texture(line, image, generator);
    EXPECT_TRUE(gl.calls.empty());
    // Nothing was bound in between, so previous is still the last bind.
    EXPECT_EQ(TextureImpl::getLastBind(), previous.get());

    // The generator form has no such test: an empty block for a shape with a triangulator.
    ShapeRenderer::texture(flat, image, generator);
    // glBegin is called, but no vertex follows.
    EXPECT_EQ(gl.callsNamed("glBegin").size(), 1u);
    EXPECT_TRUE(gl.callsNamed("glVertex2f").empty());

    gl.clear();
    ShapeRenderer::texture(square, image, generator);
    std::vector<Sent> generated = sentVertices(gl, "glTexCoord2f");
    ASSERT_EQ(generated.size(), 6u);
    for (const Sent& v : generated) {
        // Each coordinate is the vertex with its axes swapped.
        EXPECT_EQ(v.before, (std::vector<double>{v.y, v.x}));
    }
}

}  // namespace
}  // namespace tavix
