#include "org/brenlo/tavix/opengl/TextureLoader.h"

#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"
#include "org/brenlo/tavix/opengl/renderer/SGL.h"

namespace tavix {

std::shared_ptr<Texture> TextureLoader::getTexture(const std::string& format, std::istream& in) {
    return getTexture(format, in, false, SGL::GL_LINEAR);
}

std::shared_ptr<Texture> TextureLoader::getTexture(const std::string& format, std::istream& in, int filter) {
    return getTexture(format, in, false, filter);
}

std::shared_ptr<Texture> TextureLoader::getTexture(const std::string& format, std::istream& in, bool flipped) {
    return getTexture(format, in, flipped, SGL::GL_LINEAR);
}

std::shared_ptr<Texture> TextureLoader::getTexture(const std::string& format, std::istream& in, bool flipped,
                                                   int filter) {
    // A stream's address can come back for a later stream; a serial cannot, so a later picture never
    // finds an earlier one's cache entry.
    static unsigned long long serial = 0;
    std::string name = "stream@" + std::to_string(++serial) + "." + format;
    return InternalTextureLoader::get().getTexture(in, name, flipped, filter);
}

}  // namespace tavix
