#pragma once

#include <string>

namespace voxservice {

// The voice settings a speech request carries in its SoundConfig field (a JSON
// object whose values are strings; numbers are accepted too).
struct SoundConfig
{
    std::string voiceName;
    std::string language;
    double speakingRate = 1.0; // 0.25 .. 4
    double pitch = 0.0;        // semitones, -20 .. 20
    double volumeGainDb = 0.0; // -96 .. 16
    std::string profile;

    // Reads the JSON; on failure returns false and puts the reply code into code
    // (not an object / not a number: 15005; out of range: 15006). An empty
    // number text means the default; values out of range are refused, never clamped.
    static bool parse(const std::string &json, SoundConfig &out, std::string &code);
};

} // namespace voxservice
