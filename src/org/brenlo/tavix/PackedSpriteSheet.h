#pragma once
// An atlas of named sections of one image, read from a line-oriented definition file; each section may be a grid.
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "org/brenlo/tavix/Image.h"
#include "org/brenlo/tavix/SpriteSheet.h"

namespace tavix {

class PackedSpriteSheet {
public:
    struct Section {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int tilesx = 1;
        int tilesy = 1;
        std::string name;
        bool operator==(const Section&) const = default;
    };
    /// What a definition file holds: the image file name (line 1) and the sections by name.
    struct Definitions {
        std::string imageName;
        std::map<std::string, Section> sections;
    };

    explicit PackedSpriteSheet(const std::string& def);
    PackedSpriteSheet(const std::string& def, const Color& colour);
    PackedSpriteSheet(const std::string& def, int filter);
    PackedSpriteSheet(const std::string& def, int filter, const std::optional<Color>& colour);
    virtual ~PackedSpriteSheet() = default;

    virtual std::shared_ptr<Image> getFullImage();
    /// A new sub-image of the section; fails with "Unknown sprite from packed sheet: " + name.
    virtual std::shared_ptr<Image> getSprite(const std::string& name);
    /// A new sheet over the section, its cells the section divided by its tile counts.
    virtual std::shared_ptr<SpriteSheet> getSpriteSheet(const std::string& name);

    /// Reads a definition; fails with "Failed to process definitions file - invalid format?". Needs no OpenGL.
    static Definitions read(std::istream& in);

private:
    const Section& section(const std::string& name) const;

    std::shared_ptr<Image> image;
    std::string basePath;
    std::map<std::string, Section> sections;
};

}  // namespace tavix
