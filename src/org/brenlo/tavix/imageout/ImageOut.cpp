/*
 * Saves an image to a file or stream through static overloads that chain into one another. A path
 * alone yields its format from the extension. A path is opened as a truncated binary file, and a
 * stream is handed to the writer the factory returns for the format. IOExceptions from opening,
 * writing or closing are reported as TavixException, with the cause attached as an exception_ptr
 * or a nested exception.
 */
#include "org/brenlo/tavix/imageout/ImageOut.h"

#include <exception>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/imageout/ImageWriterFactory.h"
#include "org/brenlo/tavix/util/IOException.h"

namespace tavix {

std::vector<std::string> ImageOut::getSupportedFormats() { return ImageWriterFactory::getSupportedFormats(); }

void ImageOut::write(Image& image, const std::string& dest) { write(image, dest, DEFAULT_ALPHA_WRITE); }

void ImageOut::write(Image& image, const std::string& dest, bool writeAlpha) {
    // The format is the text after the last dot: "shot.v2.png" gives "png". A trailing dot gives
    // an empty format, which the writer lookup then rejects.
    std::size_t dot = dest.rfind('.');
    if (dot == std::string::npos) throw TavixException("Unable to determine format from: " + dest);
    write(image, dest.substr(dot + 1), dest, writeAlpha);
}

void ImageOut::write(Image& image, const std::string& format, const std::string& dest) {
    write(image, format, dest, DEFAULT_ALPHA_WRITE);
}

void ImageOut::write(Image& image, const std::string& format, const std::string& dest, bool writeAlpha) {
    std::ofstream file(dest, std::ios::binary | std::ios::trunc);
    if (!file) {
        // errno from the failed open gives the reason, and it is attached as the cause.
        auto cause = std::make_exception_ptr(IOException(dest + ": " + std::strerror(errno)));
        throw TavixException("Unable to write to the destination: " + dest, cause);
    }
    write(image, format, file, writeAlpha);
    // The file is closed here whichever writer ran; a failing close loses data, so it is reported.
    file.close();
    // close flushes any buffered bytes, so a failed final write only shows up here.
    if (!file) {
        auto cause = std::make_exception_ptr(IOException("Failed to close " + dest));
        throw TavixException("Unable to write out the image in format: " + format, cause);
    }
}

void ImageOut::write(Image& image, const std::string& format, std::ostream& output) {
    write(image, format, output, DEFAULT_ALPHA_WRITE);
}

void ImageOut::write(Image& image, const std::string& format, std::ostream& output, bool writeAlpha) {
    // Outside the try, so an unknown format reaches the caller as the factory's own
    // TavixException, unwrapped.
    std::shared_ptr<ImageWriter> writer = ImageWriterFactory::getWriterForFormat(format);
    try {
        writer->saveImage(image, format, output, writeAlpha);
    } catch (const IOException&) {
        // throw_with_nested keeps the IOException reachable through std::rethrow_if_nested.
        std::throw_with_nested(TavixException("Unable to write out the image in format: " + format));
    }
}

}  // namespace tavix
