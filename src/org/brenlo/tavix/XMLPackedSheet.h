#pragma once
// An atlas of named rectangles of one image, read from an XML document in the packed resources.
#include <map>
#include <memory>
#include <span>
#include <string>

#include "org/brenlo/tavix/Image.h"

namespace tavix {

class XMLPackedSheet {
public:
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Area&) const = default;
    };

    /// Loads the atlas image and cuts a sub-image for every sprite of the XML document at xmlRef.
    XMLPackedSheet(const std::string& imageRef, const std::string& xmlRef, int filter);
    virtual ~XMLPackedSheet() = default;

    /// The sprite of that name, the same object on every call; null when the atlas has none.
    virtual std::shared_ptr<Image> getSprite(const std::string& name);
    /// The whole atlas, which every sprite is cut from.
    std::shared_ptr<Image> getImage() const { return image; }

    /// The rectangles of every sprite element of the document, at any depth; a later name replaces an earlier.
    /// Fails with "Failed to parse sprite sheet XML" carrying the cause, whose text starts with the document's
    /// name when one is given. Needs no OpenGL.
    static std::map<std::string, Area> parse(std::span<const unsigned char> xml, const std::string& document = {});

private:
    std::shared_ptr<Image> image;
    std::map<std::string, std::shared_ptr<Image>> sprites;
};

}  // namespace tavix
