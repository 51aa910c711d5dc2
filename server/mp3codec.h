#pragma once

#include "speechengine.h"

#include <cstdint>
#include <string>

namespace voxservice {

// Encodes mono 16-bit samples as an MP3 file in memory (libsndfile with LAME).
// Returns an empty string on failure.
std::string encodeMp3(const PcmAudio &pcm);

// What libsndfile reads from an audio file held in memory.
struct AudioInfo
{
    bool ok = false;
    int sampleRate = 0;
    int channels = 0;
    std::int64_t frames = 0;
    int format = 0; // SF_FORMAT_* of the file
    double seconds() const { return sampleRate ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// Decodes the whole file to count its frames (so VBR MP3 lengths are exact).
AudioInfo probeAudio(const std::string &bytes);

} // namespace voxservice
