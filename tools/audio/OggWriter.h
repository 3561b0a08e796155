#pragma once
#include <string>

#include "Synth.h"

namespace synth {

/// Encodes a stereo buffer to Ogg Vorbis at 44.1 kHz. The stream serial is fixed so the bytes
/// depend only on the samples.
void writeOgg(const Buffer& buf, const std::string& path, float quality, int serial);

}  // namespace synth
