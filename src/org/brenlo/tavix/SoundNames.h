#pragma once
// The file-name tests the sound and music handles choose their loader by.
#include <algorithm>
#include <cctype>
#include <string>

namespace tavix::SoundNames {

inline std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

inline bool endsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace tavix::SoundNames
