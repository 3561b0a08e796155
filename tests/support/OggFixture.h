#pragma once
// Ogg Vorbis files made inside the tests with the reference encoder.
#include <string>
#include <vector>

namespace kxtest {

/// Encodes interleaved samples (-1..1) as one logical Ogg Vorbis stream with the given serial number.
std::string encodeOgg(const std::vector<float>& interleaved, int channels, int rate, int serial = 1,
                      float quality = 0.5f);

/// A sine tone, the same on every channel, interleaved.
std::vector<float> sineWave(double seconds, int rate, int channels, double frequency, float amplitude);

}  // namespace kxtest
