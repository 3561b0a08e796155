#pragma once
// Saves an image to a file or a stream in a format chosen by name. Every failure is a TavixException.
#include <ostream>
#include <string>
#include <vector>

namespace tavix {

class Image;

class ImageOut {
public:
    static constexpr const char* TGA = "tga";
    static constexpr const char* PNG = "png";
    static constexpr const char* JPG = "jpg";
    /// The writeAlpha of every form that does not take one.
    static constexpr bool DEFAULT_ALPHA_WRITE = false;

    static std::vector<std::string> getSupportedFormats();

    /// The format is the text after the last "." of dest; without one, "Unable to determine format from: ".
    static void write(Image& image, const std::string& dest);
    static void write(Image& image, const std::string& dest, bool writeAlpha);
    /// Creates or empties the file dest; "Unable to write to the destination: " when it cannot be opened.
    static void write(Image& image, const std::string& format, const std::string& dest);
    static void write(Image& image, const std::string& format, const char* dest) {
        write(image, format, std::string(dest));
    }
    static void write(Image& image, const std::string& format, const std::string& dest, bool writeAlpha);
    /// "Unable to write out the image in format: " when the writer fails; a format without a writer fails
    /// with the lookup's own message.
    static void write(Image& image, const std::string& format, std::ostream& output);
    static void write(Image& image, const std::string& format, std::ostream& output, bool writeAlpha);
};

}  // namespace tavix
