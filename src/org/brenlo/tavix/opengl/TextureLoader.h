#pragma once
// Short forms over the texture loader for a stream whose format is given: "png", "tga", or anything
// else for the general image reader. Each call is cached under a name of its own, so each reads its stream.
#include <istream>
#include <memory>
#include <string>

#include "org/brenlo/tavix/opengl/Texture.h"

namespace tavix {

class TextureLoader {
public:
    static std::shared_ptr<Texture> getTexture(const std::string& format, std::istream& in);
    static std::shared_ptr<Texture> getTexture(const std::string& format, std::istream& in, int filter);
    static std::shared_ptr<Texture> getTexture(const std::string& format, std::istream& in, bool flipped);
    static std::shared_ptr<Texture> getTexture(const std::string& format, std::istream& in, bool flipped, int filter);
};

}  // namespace tavix
