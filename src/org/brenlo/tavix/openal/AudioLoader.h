#pragma once
// A small front door to the sound store by format name.
#include <istream>
#include <memory>
#include <string>

#include "org/brenlo/tavix/openal/Audio.h"

namespace tavix {

class AudioLoader {
public:
    static constexpr const char* AIF = "AIF";
    static constexpr const char* WAV = "WAV";
    static constexpr const char* OGG = "OGG";
    static constexpr const char* MOD = "MOD";
    static constexpr const char* XM = "XM";

    /// Opens the sound store once.
    static void init();
    /// A decoded sound of "AIF", "WAV" or "OGG"; any other format throws IOException.
    static std::shared_ptr<Audio> getAudio(const std::string& format, std::unique_ptr<std::istream> in);
    /// Streamed "OGG" or module "MOD"/"XM" music from a resource; any other format throws IOException.
    static std::shared_ptr<Audio> getStreamingAudio(const std::string& format, const std::string& ref);
    /// Drives the current streamed or module music.
    static void update();

private:
    static bool inited;
};

}  // namespace tavix
