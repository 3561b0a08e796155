/*
 * Couples a texture id with the context generation current when it was taken. A move leaves the
 * source at 0, so exactly one holder deletes it. The reset method deletes only while that
 * generation is still current.
 */
#include "org/brenlo/tavix/opengl/TextureName.h"

#include <utility>

#include "org/brenlo/tavix/opengl/GLUtils.h"
#include "org/brenlo/tavix/opengl/renderer/Renderer.h"

namespace tavix {

TextureName::TextureName(int id) : id(id), generation(GLUtils::contextGeneration()) {}

TextureName::TextureName(TextureName&& other) noexcept
    : id(std::exchange(other.id, 0)), generation(other.generation) {}

TextureName& TextureName::operator=(TextureName&& other) noexcept {
    if (this != &other) {
        reset();
        id = std::exchange(other.id, 0);
        generation = other.generation;
    }
    return *this;
}

void TextureName::reset() {
    if (id == 0) return;
    const int ids[] = {std::exchange(id, 0)};
    // The id is cleared whether or not the delete runs, so a second reset does nothing.
    if (generation == GLUtils::contextGeneration()) Renderer::current().glDeleteTextures(ids);
}

}  // namespace tavix
