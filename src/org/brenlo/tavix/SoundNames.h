#pragma once
// The file-name tests the sound and music handles choose their loader by, and the store's loader so chosen.
#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "org/brenlo/tavix/openal/Audio.h"

namespace tavix {
class SoundStore;
}  // namespace tavix

namespace tavix::SoundNames {

inline std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

inline bool endsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

enum class Kind { OGG, WAV, AIF, MOD };

/// The loader a name's ending asks for, case ignored: ".ogg", ".wav", ".xm" or ".mod", or one of the AIFF
/// endings given (the handles take different ones); none for any other name.
inline std::optional<Kind> kindOf(const std::string& ref, std::initializer_list<const char*> aiffEndings) {
    std::string name = lower(ref);
    if (endsWith(name, ".ogg")) return Kind::OGG;
    if (endsWith(name, ".wav")) return Kind::WAV;
    if (endsWith(name, ".xm") || endsWith(name, ".mod")) return Kind::MOD;
    for (const char* ending : aiffEndings) {
        if (endsWith(name, ending)) return Kind::AIF;
    }
    return std::nullopt;
}

/// The whole sound of that kind, through the store's cache by resource name or from a stream.
std::shared_ptr<Audio> load(SoundStore& store, Kind kind, const std::string& ref);
std::shared_ptr<Audio> load(SoundStore& store, Kind kind, std::unique_ptr<std::istream> in);

}  // namespace tavix::SoundNames
