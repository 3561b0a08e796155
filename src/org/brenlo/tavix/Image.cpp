/*
 * Wraps a shared texture as a drawable rectangle and draws it as immediate-mode quads through the
 * current renderer. Constructors only fetch a texture, from a file reference, a stream, decoded
 * pixels or an empty size. The sizes and texture rectangle are filled lazily by init() from the
 * texture, so every size query and draw calls init() first. Copies, sub-images, flipped and scaled
 * copies share the texture and change only the offsets, extents or drawn size. For sprite-sheet
 * batching, startUse() opens one quad batch, drawEmbedded() adds vertices to it, and endUse()
 * closes it; the static inUse pointer lets only one image hold a batch at a time.
 */
#include "org/brenlo/tavix/Image.h"

#include <exception>
#include <cmath>
#include <stdexcept>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"
#include "org/brenlo/tavix/opengl/pbuffer/GraphicsFactory.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"
#include "org/brenlo/tavix/util/FloatText.h"
#include "org/brenlo/tavix/util/IOException.h"
#include "org/brenlo/tavix/util/Log.h"

namespace tavix {

// The image whose quad batch is open between startUse() and endUse(), or null when none is.
Image* Image::inUse = nullptr;

namespace {

// Any value other than FILTER_LINEAR, including an unknown one, selects nearest-neighbour
// filtering.
int glFilter(int filter) { return filter == Image::FILTER_LINEAR ? SGL::GL_LINEAR : SGL::GL_NEAREST; }

// Turns a colour with 0..1 channels into 0..255 integers by truncation, so 0.5 becomes 127; no
// colour means no colour key.
TransparentColor keyOf(const std::optional<Color>& transparent) {
    if (!transparent) return std::nullopt;
    return std::array<int, 3>{static_cast<int>(transparent->r * 255), static_cast<int>(transparent->g * 255),
                              static_cast<int>(transparent->b * 255)};
}

// Identity text of images made without a resource; a serial, never reused while the process runs.
std::string nextIdentity() {
    static unsigned long long serial = 0;
    return "image@" + std::to_string(++serial);
}

}  // namespace

// Every GL call in this file goes through the renderer that is current at the time of the call.
SGL& Image::GL() {
    return Renderer::current();
}

Image::Image() = default;

// This constructor initialises at once, unlike those that load from a reference, which wait for
// the first size query or draw.
Image::Image(int width, int height) {
    ref = nextIdentity();
    try {
        texture = InternalTextureLoader::get().createTexture(width, height);
    } catch (const IOException& e) {
        Log::error(e);
        // The IOException stays nested inside the TavixException, so callers can still reach the
        // underlying cause.
        std::throw_with_nested(TavixException("Failed to create empty image " + std::to_string(width) + "x" + std::to_string(height)));
    }
    init();
}

Image::Image(const std::string& ref) : Image(ref, false) {}

Image::Image(const std::string& ref, bool flipped) : Image(ref, flipped, FILTER_LINEAR) {}

Image::Image(const std::string& ref, bool flipped, int filter) : Image(ref, flipped, filter, std::nullopt) {}

Image::Image(const std::string& ref, const Color& transparent) : Image(ref, false, FILTER_LINEAR, transparent) {}

Image::Image(const std::string& ref, bool flipped, int filter, const std::optional<Color>& transparent) {
    load(nullptr, ref, flipped, filter, transparent);
}

Image::Image(std::istream& in, const std::string& ref, bool flipped) : Image(in, ref, flipped, FILTER_LINEAR) {}

Image::Image(std::istream& in, const std::string& ref, bool flipped, int filter) {
    load(&in, ref, flipped, filter, std::nullopt);
}

Image::Image(const Image& other) : Renderable() {
    // Reading the other's size initialises it.
    Image& source = const_cast<Image&>(other);
    // Sizes come through getWidth()/getHeight(), not the fields, so that a source that was never
    // initialised is read from its texture first.
    width = source.getWidth();
    height = source.getHeight();
    texture = other.texture;
    textureWidth = other.textureWidth;
    textureHeight = other.textureHeight;
    textureOffsetX = other.textureOffsetX;
    textureOffsetY = other.textureOffsetY;
    ref = other.ref;
    // Integer division happens before the float cast, so a width of 5 puts the centre at 2.0, not
    // 2.5.
    centerX = static_cast<float>(width / 2);
    centerY = static_cast<float>(height / 2);
    inited = true;
}

Image::Image(ImageData& data) : Image(data, FILTER_LINEAR) {}

Image::Image(ImageData& data, int filter) {
    this->filter = glFilter(filter);
    try {
        // Here a failure is only logged and no exception is thrown, so the image is left without a
        // texture and the drawing methods skip it.
        texture = InternalTextureLoader::get().getTexture(data, this->filter);
        ref = texture->getTextureRef();
    } catch (const IOException& e) {
        Log::error(e);
    }
}

Image::Image(std::shared_ptr<Texture> texture) : texture(std::move(texture)) {
    ref = this->texture->getTextureRef();
    clampTexture();
}

Image::~Image() {
    // Clears the batch owner so the static pointer never refers to a deleted image.
    if (inUse == this) inUse = nullptr;
    // The factory's context keeps a reference to this image.
    if (texture) GraphicsFactory::releaseGraphicsOwnedBy(*this);
}

// Records every loading choice in fields, so setFilter() can later fetch the texture again with
// the same flip and colour key.
void Image::load(std::istream* in, const std::string& ref, bool flipped, int filter,
                 const std::optional<Color>& transparent) {
    this->filter = glFilter(filter);
    this->transparent = transparent;
    this->flipped = flipped;
    this->ref = ref;
    try {
        InternalTextureLoader& loader = InternalTextureLoader::get();
        if (in) {
            texture = loader.getTexture(*in, ref, flipped, this->filter, keyOf(transparent));
        } else {
            texture = loader.getTexture(ref, flipped, this->filter, keyOf(transparent));
        }
    } catch (const IOException& e) {
        Log::error(e);
        std::throw_with_nested(TavixException("Failed to load image from: " + ref));
    }
}

void Image::init() {
    if (inited) return;
    reinit();
}

// Unlike init(), this always runs, so a new texture replaces the earlier sizes. With no texture,
// the earlier width, height and rectangle are kept.
void Image::reinit() {
    inited = true;
    if (texture) {
        width = texture->getImageWidth();
        height = texture->getImageHeight();
        textureOffsetX = 0;
        textureOffsetY = 0;
        textureWidth = texture->getWidth();
        textureHeight = texture->getHeight();
    }
    // initImpl() runs before the centre is computed, so a subclass that changes width or height
    // gets a centre that matches.
    initImpl();
    centerX = static_cast<float>(width / 2);
    centerY = static_cast<float>(height / 2);
}

std::string Image::toString() {
    init();
    return "[Image " + ref + " " + std::to_string(width) + "x" + std::to_string(height) + "  " +
           FloatText::toString(textureOffsetX) + "," + FloatText::toString(textureOffsetY) + "," +
           FloatText::toString(textureWidth) + "," + FloatText::toString(textureHeight) + "]";
}

void Image::bind() {
    if (texture) texture->bind();
}

void Image::clampTexture() {
    SGL& gl = GL();
    int mode = gl.canTextureMirrorClamp() ? SGL::GL_MIRROR_CLAMP_TO_EDGE_EXT : SGL::GL_CLAMP;
    gl.glTexParameteri(SGL::GL_TEXTURE_2D, SGL::GL_TEXTURE_WRAP_S, mode);
    gl.glTexParameteri(SGL::GL_TEXTURE_2D, SGL::GL_TEXTURE_WRAP_T, mode);
}

std::shared_ptr<Image> Image::copy() {
    init();
    return getSubImage(0, 0, width, height);
}

// The flag is set before the texture check, so an image without a texture is still marked
// destroyed, and any later call does nothing.
void Image::destroy() {
    if (destroyed) return;
    destroyed = true;
    if (!texture) return;
    GraphicsFactory::releaseGraphicsForImage(*this);
    texture->release();
}

std::shared_ptr<Graphics> Image::getGraphics() { return GraphicsFactory::getGraphicsForImage(*this); }

// Drawing

void Image::draw() { draw(0, 0); }

void Image::draw(float x, float y) {
    init();
    draw(x, y, static_cast<float>(width), static_cast<float>(height));
}

void Image::draw(float x, float y, float scale) {
    init();
    // The scale multiplies the image's own size: a 64-pixel-wide image at scale 1.5 is drawn 96
    // wide.
    draw(x, y, width * scale, height * scale, white);
}

void Image::draw(float x, float y, float width, float height) { draw(x, y, width, height, white); }

void Image::draw(float x, float y, const Color& filter) {
    init();
    draw(x, y, static_cast<float>(width), static_cast<float>(height), filter);
}

void Image::draw(float x, float y, float scale, const Color& filter) {
    init();
    draw(x, y, width * scale, height * scale, filter);
}

void Image::bindFaded(const Color& filter) const {
    // The filter is copied before its alpha is scaled, so the caller's colour is not changed;
    // alpha 0.5 with a filter alpha of 0.8 binds 0.8 × 0.5 = 0.4.
    if (alpha != 1) {
        Color faded(filter);
        faded.a *= alpha;
        faded.bind();
    } else {
        filter.bind();
    }
}

template <typename Quad>
void Image::drawTransformed(float x, float y, Quad quad) {
    SGL& gl = GL();
    // Rotation is about the centre relative to (x, y). The steps are undone in reverse order
    // rather than by saving the matrix, so the modelview matrix ends as it started.
    gl.glTranslatef(x, y, 0);
    if (angle != 0) {
        gl.glTranslatef(centerX, centerY, 0);
        gl.glRotatef(angle, 0, 0, 1);
        gl.glTranslatef(-centerX, -centerY, 0);
    }
    gl.glBegin(SGL::GL_QUADS);
    // The quad is always emitted at the origin; the position comes only from the translation.
    quad();
    gl.glEnd();
    if (angle != 0) {
        gl.glTranslatef(centerX, centerY, 0);
        gl.glRotatef(-angle, 0, 0, 1);
        gl.glTranslatef(-centerX, -centerY, 0);
    }
    gl.glTranslatef(-x, -y, 0);
}

void Image::draw(float x, float y, float width, float height, const Color& filter) {
    init();
    // An image whose pixels could not be uploaded has nothing to draw.
    if (!texture) return;
    bindFaded(filter);
    texture->bind();
    drawTransformed(x, y, [&] { drawEmbedded(0, 0, width, height); });
}

void Image::draw(float x, float y, float srcx, float srcy, float srcx2, float srcy2) {
    init();
    // The destination is the image's full size from (x, y), so the source rectangle is stretched
    // to the image's width and height.
    draw(x, y, x + width, y + height, srcx, srcy, srcx2, srcy2);
}

void Image::draw(float x, float y, float x2, float y2, float srcx, float srcy, float srcx2, float srcy2) {
    draw(x, y, x2, y2, srcx, srcy, srcx2, srcy2, white);
}

void Image::draw(float x, float y, float x2, float y2, float srcx, float srcy, float srcx2, float srcy2,
                 const Color& filter) {
    init();
    if (!texture) return;
    bindFaded(filter);
    texture->bind();
    // The destination size is passed as the corner (x2 - x, y2 - y) because the quad starts at the
    // translated origin.
    drawTransformed(x, y, [&] { drawEmbedded(0, 0, x2 - x, y2 - y, srcx, srcy, srcx2, srcy2); });
}

void Image::drawCentered(float x, float y) {
    init();
    draw(x - width / 2, y - height / 2);
}

void Image::drawCentered(float x, float y, const Color& filter) {
    init();
    draw(x - width / 2, y - height / 2, filter);
}

void Image::drawEmbedded(float x, float y, float width, float height) {
    init();
    SGL& gl = GL();
    // With corner colours set, each vertex binds its own colour and overrides the filter bound
    // before; without them, all four vertices use the colour already bound.
    auto corner = [&](int index) {
        if (corners) (*corners)[index].bind();
    };
    // Vertices go top-left, bottom-left, bottom-right, top-right, and each texture coordinate is
    // paired with the matching corner of the texture rectangle.
    corner(TOP_LEFT);
    gl.glTexCoord2f(textureOffsetX, textureOffsetY);
    gl.glVertex3f(x, y, 0);
    corner(BOTTOM_LEFT);
    gl.glTexCoord2f(textureOffsetX, textureOffsetY + textureHeight);
    gl.glVertex3f(x, y + height, 0);
    corner(BOTTOM_RIGHT);
    gl.glTexCoord2f(textureOffsetX + textureWidth, textureOffsetY + textureHeight);
    gl.glVertex3f(x + width, y + height, 0);
    corner(TOP_RIGHT);
    gl.glTexCoord2f(textureOffsetX + textureWidth, textureOffsetY);
    gl.glVertex3f(x + width, y, 0);
}

void Image::drawEmbedded(float x, float y, float x2, float y2, float srcx, float srcy, float srcx2, float srcy2) {
    drawEmbedded(x, y, x2, y2, srcx, srcy, srcx2, srcy2, nullptr);
}

void Image::drawEmbedded(float x, float y, float x2, float y2, float srcx, float srcy, float srcx2, float srcy2,
                         const Color* filter) {
    init();
    // The filter colour is bound between glBegin and glEnd, which is allowed, so one batch can
    // tint each sprite differently.
    if (filter) filter->bind();
    float mw = x2 - x;
    float mh = y2 - y;
    // Source pixels are mapped to texture units in proportion. For a 64-wide image with
    // textureWidth 0.5 and srcx 16, tsx = offset + 16/64 × 0.5 = offset + 0.125.
    float tsx = textureOffsetX + (srcx / width) * textureWidth;
    float tsy = textureOffsetY + (srcy / height) * textureHeight;
    float tw = ((srcx2 - srcx) / width) * textureWidth;
    float th = ((srcy2 - srcy) / height) * textureHeight;
    SGL& gl = GL();
    gl.glTexCoord2f(tsx, tsy);
    gl.glVertex3f(x, y, 0);
    gl.glTexCoord2f(tsx, tsy + th);
    gl.glVertex3f(x, y + mh, 0);
    gl.glTexCoord2f(tsx + tw, tsy + th);
    gl.glVertex3f(x + mw, y + mh, 0);
    gl.glTexCoord2f(tsx + tw, tsy);
    gl.glVertex3f(x + mw, y, 0);
}

void Image::drawFlash(float x, float y) {
    init();
    drawFlash(x, y, static_cast<float>(width), static_cast<float>(height));
}

void Image::drawFlash(float x, float y, float width, float height) { drawFlash(x, y, width, height, white); }

void Image::drawFlash(float x, float y, float width, float height, const Color& color) {
    init();
    if (!texture) return;
    color.bind();
    texture->bind();
    SGL& gl = GL();
    // The secondary colour is added to the texture times the colour: every channel the colour has
    // saturates, so the picture's shape is filled with the colour and keeps its alpha.
    bool secondary = gl.canSecondaryColor();
    if (secondary) {
        gl.glEnable(SGL::GL_COLOR_SUM_EXT);
        // Channels are truncated to 0..255, so 1.0 gives 255 and fully saturates that channel.
        gl.glSecondaryColor3ubEXT(static_cast<std::uint8_t>(static_cast<int>(color.r * 255)),
                                  static_cast<std::uint8_t>(static_cast<int>(color.g * 255)),
                                  static_cast<std::uint8_t>(static_cast<int>(color.b * 255)));
    }
    gl.glTexEnvi(SGL::GL_TEXTURE_ENV, SGL::GL_TEXTURE_ENV_MODE, SGL::GL_MODULATE);
    drawTransformed(x, y, [&] { drawEmbedded(0, 0, width, height); });
    // Colour sum is turned off again so later draws are not brightened; the texture environment
    // stays at modulate.
    if (secondary) gl.glDisable(SGL::GL_COLOR_SUM_EXT);
}

void Image::drawSheared(float x, float y, float hshear, float vshear) {
    if (!texture) return;
    white.bind();
    texture->bind();
    drawTransformed(x, y, [&] {
        // init() is called inside the quad callback, after the transforms are applied, so the
        // texture rectangle and size read below are filled in.
        init();
        SGL& gl = GL();
        gl.glTexCoord2f(textureOffsetX, textureOffsetY);
        gl.glVertex3f(0, 0, 0);
        gl.glTexCoord2f(textureOffsetX, textureOffsetY + textureHeight);
        gl.glVertex3f(hshear, static_cast<float>(height), 0);
        gl.glTexCoord2f(textureOffsetX + textureWidth, textureOffsetY + textureHeight);
        gl.glVertex3f(width + hshear, height + vshear, 0);
        gl.glTexCoord2f(textureOffsetX + textureWidth, textureOffsetY);
        gl.glVertex3f(static_cast<float>(width), vshear, 0);
    });
}

// Batching

void Image::startUse() {
    // This also throws when this same image is already in use; each startUse() needs an endUse()
    // first.
    if (inUse) {
        throw std::runtime_error("Attempt to start use of a sprite sheet before ending use with another - see endUse()");
    }
    inUse = this;
    init();
    // The texture is bound before glBegin because texture binding is not allowed inside a
    // begin/end block.
    bind();
    GL().glBegin(SGL::GL_QUADS);
}

void Image::endUse() {
    // Only the image that opened the batch may close it.
    if (inUse != this) throw std::runtime_error("The sprite sheet is not currently in use");
    inUse = nullptr;
    GL().glEnd();
}

// Settings and queries

void Image::ensureInverted() {
    // Only a positive height is flipped, so calling this again does nothing. Offset 0 with height
    // 0.75 becomes offset 0.75 with height -0.75.
    if (textureHeight > 0) {
        textureOffsetY = textureOffsetY + textureHeight;
        textureHeight = -textureHeight;
    }
}

// The next getColor() reads the texture back again, which picks up anything drawn into the image
// since the last read.
void Image::flushPixelData() { pixelData.reset(); }

float Image::getCenterOfRotationX() {
    init();
    return centerX;
}

float Image::getCenterOfRotationY() {
    init();
    return centerY;
}

Color Image::getColor(int x, int y) {
    if (!texture) throw std::out_of_range("The image has no pixels");
    // The whole texture is read back only on the first call and reused afterwards until
    // flushPixelData().
    if (!pixelData) pixelData = texture->getTextureData();
    int texWidth = texture->getTextureWidth();
    int texHeight = texture->getTextureHeight();
    // Offsets are fractions of the texture, so an offset of 0.25 in a 256-wide texture starts at
    // column 64, and x = 3 reads column 67.
    int xo = static_cast<int>(textureOffsetX * texWidth);
    int yo = static_cast<int>(textureOffsetY * texHeight);
    // A negative extent runs back from the offset, which is the edge just past the first pixel.
    int column = textureWidth < 0 ? xo - 1 - x : xo + x;
    int row = textureHeight < 0 ? yo - 1 - y : yo + y;
    if (column < 0 || column >= texWidth || row < 0 || row >= texHeight) {
        throw std::out_of_range("Pixel " + std::to_string(x) + "," + std::to_string(y) + " is outside the texture");
    }
    bool hasAlpha = texture->hasAlpha();
    // Rows are packed at the full texture width, 4 bytes per pixel with alpha and 3 without.
    std::size_t offset = (static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * texWidth) * (hasAlpha ? 4 : 3);
    const std::vector<std::uint8_t>& p = *pixelData;
    // A second check against the actual buffer length, in case the read-back data is shorter than
    // the texture size implies.
    if (offset + (hasAlpha ? 4 : 3) > p.size()) {
        throw std::out_of_range("Pixel " + std::to_string(x) + "," + std::to_string(y) + " is outside the texture");
    }
    if (hasAlpha) return Color(int(p[offset]), int(p[offset + 1]), int(p[offset + 2]), int(p[offset + 3]));
    return Color(int(p[offset]), int(p[offset + 1]), int(p[offset + 2]));
}

std::shared_ptr<Image> Image::getFlippedCopy(bool flipHorizontal, bool flipVertical) {
    init();
    std::shared_ptr<Image> image = copy();
    if (flipHorizontal) {
        // The offset moves to the far edge and the extent is negated. Flipping an already flipped
        // copy adds the negative width back and restores the original rectangle.
        image->textureOffsetX = textureOffsetX + textureWidth;
        image->textureWidth = -textureWidth;
    }
    if (flipVertical) {
        image->textureOffsetY = textureOffsetY + textureHeight;
        image->textureHeight = -textureHeight;
    }
    return image;
}

int Image::getHeight() {
    init();
    return height;
}

int Image::getWidth() {
    init();
    return width;
}

std::shared_ptr<Image> Image::getScaledCopy(float scale) {
    init();
    // The scaled sizes are truncated: 10 × 0.33 gives 3.
    return getScaledCopy(static_cast<int>(width * scale), static_cast<int>(height * scale));
}

std::shared_ptr<Image> Image::getScaledCopy(int width, int height) {
    init();
    std::shared_ptr<Image> image = copy();
    // Only the drawn size changes; the texture rectangle stays the same, so the whole picture is
    // stretched to the new size.
    image->width = width;
    image->height = height;
    image->centerX = static_cast<float>(width / 2);
    image->centerY = static_cast<float>(height / 2);
    return image;
}

std::shared_ptr<Image> Image::getSubImage(int x, int y, int width, int height) {
    init();
    // Pixel positions are converted to texture units through the current rectangle, so nested
    // sub-images and flipped images keep working. For a 100-wide image with textureWidth 0.5, x =
    // 50 adds 0.25 to the offset.
    float newTextureOffsetX = ((x / static_cast<float>(this->width)) * textureWidth) + textureOffsetX;
    float newTextureOffsetY = ((y / static_cast<float>(this->height)) * textureHeight) + textureOffsetY;
    float newTextureWidth = (width / static_cast<float>(this->width)) * textureWidth;
    float newTextureHeight = (height / static_cast<float>(this->height)) * textureHeight;

    auto sub = std::make_shared<Image>();
    // The sub-image is marked initialised so a later init() does not reset its rectangle to the
    // whole texture.
    sub->inited = true;
    sub->texture = texture;
    sub->textureOffsetX = newTextureOffsetX;
    sub->textureOffsetY = newTextureOffsetY;
    sub->textureWidth = newTextureWidth;
    sub->textureHeight = newTextureHeight;
    sub->width = width;
    sub->height = height;
    sub->ref = ref;
    sub->centerX = static_cast<float>(width / 2);
    sub->centerY = static_cast<float>(height / 2);
    return sub;
}

float Image::getTextureHeight() {
    init();
    return textureHeight;
}

float Image::getTextureOffsetX() {
    init();
    return textureOffsetX;
}

float Image::getTextureOffsetY() {
    init();
    return textureOffsetY;
}

float Image::getTextureWidth() {
    init();
    return textureWidth;
}

// fmod keeps the sign: 350 + 20 gives 10, and a total of -370 gives -10.
void Image::rotate(float angle) { this->angle = std::fmod(this->angle + angle, 360.0f); }

void Image::setRotation(float angle) { this->angle = std::fmod(angle, 360.0f); }

void Image::setCenterOfRotation(float x, float y) {
    centerX = x;
    centerY = y;
}

void Image::setColor(int corner, float r, float g, float b, float a) {
    if (corner < 0 || corner > 3) throw std::out_of_range("Corner " + std::to_string(corner) + " is not 0 to 3");
    // The four corner colours are created on first use, all opaque white, so setting one corner
    // leaves the other three drawing unchanged.
    if (!corners) corners = std::vector<Color>(4, Color(1.0f, 1.0f, 1.0f, 1.0f));
    Color& c = (*corners)[static_cast<std::size_t>(corner)];
    c.r = r;
    c.g = g;
    c.b = b;
    c.a = a;
}

// The texture comes from the given reference with the recorded flip and colour key; the stored ref
// field is not updated.
void Image::setFilter(int filter, const std::string& ref) {
    this->filter = glFilter(filter);
    try {
        texture = InternalTextureLoader::get().getTexture(ref, flipped, this->filter, keyOf(transparent));
    } catch (const IOException& e) {
        Log::error(e);
        std::throw_with_nested(TavixException("Failed to load image from: " + ref));
    }
}

// reinit() is forced so that the size and rectangle follow the new texture even if the image was
// already initialised.
void Image::setTexture(std::shared_ptr<Texture> texture) {
    this->texture = std::move(texture);
    reinit();
}

}  // namespace tavix
